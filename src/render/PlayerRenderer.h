#pragma once

// Draws a player scene with OpenGL 2: each part's surfaces at their interpolated frames,
// placed at the tags; an image surface lit by an ambient and a directed light per vertex
// as the game lights models, the placeholder unlit; faces culled, pixels alpha-tested and
// blended as the surface's shader script says for its first stage. Needs the context it
// was made in to be current for every call.

#include "render/Camera.h"
#include "render/GlFunctions.h"
#include "engine/PlayerScene.h"

#include <QImage>
#include <QSize>

#include <string>
#include <vector>

namespace vendrimoor {

class PlayerRenderer {
public:
  // Resolves the functions and builds the shader program; check ok() and error().
  explicit PlayerRenderer(const GlResolver& resolve);
  ~PlayerRenderer();
  PlayerRenderer(const PlayerRenderer&) = delete;
  PlayerRenderer& operator=(const PlayerRenderer&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // The scene to draw; its images are uploaded now. The scene must outlive its use here;
  // nullptr draws nothing but the background.
  void setScene(const PlayerScene* scene);

  // Draws into the framebuffer bound now, over the whole viewport of that size.
  void render(const PlayerPose& pose, const ViewSetup& view, QSize size);

  // Draws into a framebuffer of its own and reads the picture back; the framebuffer bound
  // before is bound again. A null image when the framebuffer cannot be made.
  QImage renderImage(const PlayerPose& pose, const ViewSetup& view, QSize size);

  GlFunctions& gl() { return gl_; }

private:
  struct Part;
  void releaseTextures();
  GLuint uploadTexture(EnginePicture picture, bool mipmaps);
  void drawSurface(const SurfaceMaterial& material, GLsizei indexCount, std::size_t firstIndex);

  GlFunctions gl_;
  bool loaded_ = false;
  std::string error_;
  GLuint program_ = 0;
  GLint mvp_ = -1, normalMatrix_ = -1, lightDirection_ = -1, ambient_ = -1, directed_ = -1,
        lit_ = -1, image_ = -1, alphaTest_ = -1, opaque_ = -1;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint placeholder_ = 0;
  GLuint white_ = 0;
  std::vector<GLuint> textures_;
  const PlayerScene* scene_ = nullptr;
  // Where each surface's vertices and indexes start in the shared buffers.
  std::vector<std::vector<std::size_t>> firstVertex_;
  std::vector<std::vector<std::size_t>> firstIndex_;
  std::vector<float> vertices_;
};

} // namespace vendrimoor
