/*
 * Draws a player's three model parts with one GLSL program. The constructor loads the OpenGL
 * functions, builds the program, looks up its uniforms and makes the buffers and two fallback
 * textures. setScene uploads the scene's images and builds one shared index buffer, recording
 * where each surface starts. render then refills one shared vertex buffer with every surface's
 * interpolated vertices on each call and draws in two passes. renderImage wraps render in a
 * framebuffer of its own and reads the pixels back. setScene must come before drawing, and calling
 * it again replaces the textures and offsets.
 */
#include "render/PlayerRenderer.h"

#include <array>
#include <cstdint>

namespace vendrimoor {

namespace {

// setScene's offsets and render's vertex writes both walk the parts in this order, so the offsets
// match the data.
constexpr std::array<PlayerPart, PlayerPartCount> Parts{PlayerPart::Legs, PlayerPart::Torso,
                                                        PlayerPart::Head};

// Position (3), normal (3), texture coordinates (2).
constexpr int FloatsPerVertex = 8;

// diffuse is ambient plus directed times the clamped cosine, capped at 1: with ambient 0.3 and
// directed 0.8, a cosine of 0.5 gives 0.7 and a cosine of 1 gives 1.1, capped to 1.0. lit mixes
// between full brightness at 0 and that diffuse value at 1.
const char* const VertexShader = R"(
attribute vec3 position;
attribute vec3 normal;
attribute vec2 texcoord;
uniform mat4 mvp;
uniform mat3 normalMatrix;
uniform vec3 lightDirection;
uniform float ambient;
uniform float directed;
uniform float lit;
varying vec2 st;
varying float light;
void main() {
  gl_Position = mvp * vec4(position, 1.0);
  vec3 n = normalize(normalMatrix * normal);
  float diffuse = min(ambient + directed * max(dot(n, lightDirection), 0.0), 1.0);
  light = mix(1.0, diffuse, lit);
  st = texcoord;
}
)";

// alphaTest: 0 none, 1 alpha > 0, 2 alpha < 0.5, 3 alpha >= 0.5, as the game's alphaFunc.
// An opaque stage writes full alpha, so a picture's background stays where nothing covers it.
const char* const FragmentShader = R"(
uniform sampler2D image;
uniform int alphaTest;
uniform float opaque;
varying vec2 st;
varying float light;
void main() {
  vec4 texel = texture2D(image, st);
  if ((alphaTest == 1 && texel.a <= 0.0) || (alphaTest == 2 && texel.a >= 0.5) ||
      (alphaTest == 3 && texel.a < 0.5)) {
    discard;
  }
  gl_FragColor = vec4(texel.rgb * light, max(texel.a, opaque));
}
)";

// A value outside the switch falls back to GL_ONE.
GLenum GlFactor(BlendFactor factor) {
  switch (factor) {
  case BlendFactor::Zero:
    return GL_ZERO;
  case BlendFactor::One:
    return GL_ONE;
  case BlendFactor::SrcColor:
    return GL_SRC_COLOR;
  case BlendFactor::OneMinusSrcColor:
    return GL_ONE_MINUS_SRC_COLOR;
  case BlendFactor::DstColor:
    return GL_DST_COLOR;
  case BlendFactor::OneMinusDstColor:
    return GL_ONE_MINUS_DST_COLOR;
  case BlendFactor::SrcAlpha:
    return GL_SRC_ALPHA;
  case BlendFactor::OneMinusSrcAlpha:
    return GL_ONE_MINUS_SRC_ALPHA;
  case BlendFactor::DstAlpha:
    return GL_DST_ALPHA;
  case BlendFactor::OneMinusDstAlpha:
    return GL_ONE_MINUS_DST_ALPHA;
  case BlendFactor::SrcAlphaSaturate:
    return GL_SRC_ALPHA_SATURATE;
  }
  return GL_ONE;
}

// The codes match the branches of the fragment shader's alphaTest; a value outside the switch
// gives 0, which means no test.
int AlphaTestCode(AlphaTest test) {
  switch (test) {
  case AlphaTest::None:
    return 0;
  case AlphaTest::Gt0:
    return 1;
  case AlphaTest::Lt128:
    return 2;
  case AlphaTest::Ge128:
    return 3;
  }
  return 0;
}

// The game's default image: dark grey with a white edge, so the texture's mapping shows.
EnginePicture PlaceholderPicture() {
  // Every byte starts at 255, so the picture is opaque white. The 14 by 14 interior is then set to
  // grey 32, which leaves a one-pixel white border, and alpha stays 255.
  constexpr int Side = 16;
  EnginePicture picture{Side, Side, std::vector<std::uint8_t>(Side * Side * 4, 255)};
  for (int y = 1; y < Side - 1; ++y) {
    for (int x = 1; x < Side - 1; ++x) {
      // Each pixel takes four bytes, row by row: x 1, y 1 starts at byte (1*16+1)*4 = 68.
      std::uint8_t* pixel = &picture.Rgba[std::size_t((y * Side + x) * 4)];
      pixel[0] = pixel[1] = pixel[2] = 32;
    }
  }
  return picture;
}

// Each axis becomes a column and the origin the translation column. QMatrix4x4 takes its values
// row by row, so a point p maps to Origin + p.x*a[0] + p.y*a[1] + p.z*a[2].
QMatrix4x4 PlaceMatrix(const Orientation& o) {
  const Axes& a = o.Axis;
  return QMatrix4x4(a[0].x, a[1].x, a[2].x, o.Origin.x, //
                    a[0].y, a[1].y, a[2].y, o.Origin.y, //
                    a[0].z, a[1].z, a[2].z, o.Origin.z, //
                    0, 0, 0, 1);
}

} // namespace

PlayerRenderer::PlayerRenderer(const GlResolver& resolve) {
  std::string missing;
  // loaded_ stays false, so the destructor deletes nothing, and the non-empty error_ makes ok()
  // false.
  if (!gl_.load(resolve, missing)) {
    error_ = "OpenGL 2 is not available (" + missing + " is missing)";
    return;
  }
  loaded_ = true;
  // Returns the shader even when it fails to compile. A later failure overwrites an earlier
  // message in error_.
  const auto compile = [&](GLenum type, const char* source) -> GLuint {
    const GLuint shader = gl_.CreateShader(type);
    gl_.ShaderSource(shader, 1, &source, nullptr);
    gl_.CompileShader(shader);
    GLint status = 0;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (!status) {
      char log[1024] = {};
      gl_.GetShaderInfoLog(shader, sizeof log, nullptr, log);
      error_ = std::string("the shader does not compile: ") + log;
    }
    return shader;
  };
  const GLuint vertex = compile(GL_VERTEX_SHADER, VertexShader);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, FragmentShader);
  program_ = gl_.CreateProgram();
  gl_.AttachShader(program_, vertex);
  gl_.AttachShader(program_, fragment);
  // These bindings take effect only at link time. Indexes 0, 1 and 2 are the ones render enables
  // and points at the vertex data.
  gl_.BindAttribLocation(program_, 0, "position");
  gl_.BindAttribLocation(program_, 1, "normal");
  gl_.BindAttribLocation(program_, 2, "texcoord");
  gl_.LinkProgram(program_);
  // Attached shaders are only flagged for deletion here; OpenGL frees them with the program.
  gl_.DeleteShader(vertex);
  gl_.DeleteShader(fragment);
  GLint linked = 0;
  gl_.GetProgramiv(program_, GL_LINK_STATUS, &linked);
  // When compiling already failed, the compile log is kept rather than replaced by the link log.
  if (!linked && error_.empty()) {
    char log[1024] = {};
    gl_.GetProgramInfoLog(program_, sizeof log, nullptr, log);
    error_ = std::string("the shader does not link: ") + log;
  }
  // A location is -1 when the program lacks that uniform, and OpenGL ignores uniform calls at -1.
  mvp_ = gl_.GetUniformLocation(program_, "mvp");
  normalMatrix_ = gl_.GetUniformLocation(program_, "normalMatrix");
  lightDirection_ = gl_.GetUniformLocation(program_, "lightDirection");
  ambient_ = gl_.GetUniformLocation(program_, "ambient");
  directed_ = gl_.GetUniformLocation(program_, "directed");
  lit_ = gl_.GetUniformLocation(program_, "lit");
  image_ = gl_.GetUniformLocation(program_, "image");
  alphaTest_ = gl_.GetUniformLocation(program_, "alphaTest");
  opaque_ = gl_.GetUniformLocation(program_, "opaque");
  gl_.GenBuffers(1, &vertexBuffer_);
  gl_.GenBuffers(1, &indexBuffer_);
  // The placeholder has mipmaps; the white texture has only one level and linear filtering.
  placeholder_ = uploadTexture(PlaceholderPicture(), true);
  white_ = uploadTexture(EnginePicture{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)}, false);
}

PlayerRenderer::~PlayerRenderer() {
  // Once the functions have loaded, these objects were created even if the shaders failed, so they
  // are deleted.
  if (!loaded_) {
    return;
  }
  releaseTextures();
  gl_.DeleteTextures(1, &placeholder_);
  gl_.DeleteTextures(1, &white_);
  gl_.DeleteBuffers(1, &vertexBuffer_);
  gl_.DeleteBuffers(1, &indexBuffer_);
  gl_.DeleteProgram(program_);
}

// Frees only the scene's textures; the placeholder and white textures live until destruction.
void PlayerRenderer::releaseTextures() {
  if (!textures_.empty()) {
    gl_.DeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
  }
  textures_.clear();
}

GLuint PlayerRenderer::uploadTexture(EnginePicture picture, bool mipmaps) {
  GLint maxSize = 0;
  gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  // Calls HalvedPicture until neither side exceeds the limit. A limit of 0, which the query gives
  // if it fails, skips the loop.
  while (maxSize > 0 && (picture.Width > maxSize || picture.Height > maxSize)) {
    picture = HalvedPicture(picture);
  }
  GLuint texture = 0;
  gl_.GenTextures(1, &texture);
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  // Four-byte rows hold whole RGBA pixels at any width, so 4 matches the picture's tightly packed
  // rows.
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Rows go up top row first, so the texture's t runs down the picture as the game's does.
  // The smaller levels are made here as the game makes them: on the CPU, which is also
  // much quicker on a software renderer than glGenerateMipmap, whose first call compiles
  // the renderer's blit shaders.
  for (int level = 0;; ++level) {
    gl_.TexImage2D(GL_TEXTURE_2D, level, GL_RGBA, picture.Width, picture.Height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, picture.Rgba.data());
    // Without mipmaps only level 0 is made; with them, each level is halved from the last until a
    // 1 by 1 level has been uploaded.
    if (!mipmaps || (picture.Width == 1 && picture.Height == 1)) {
      break;
    }
    picture = HalvedPicture(picture);
  }
  // Repeat is the default; drawSurface switches image textures to clamping when their material
  // asks for it.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The game's default filter with mipmaps.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  return texture;
}

void PlayerRenderer::setScene(const PlayerScene* scene) {
  // When not ok, the scene is not even stored.
  if (!ok()) {
    return;
  }
  scene_ = scene;
  releaseTextures();
  // One empty offset list per part, so a null scene leaves nothing to draw and render only clears.
  firstVertex_.assign(PlayerPartCount, {});
  firstIndex_.assign(PlayerPartCount, {});
  if (!scene) {
    return;
  }
  // textures_ uses the same order as scene->Images, which is the order the materials' Image
  // numbers refer to.
  for (const SceneImage& image : scene->Images) {
    // As the engine uploads it: sides rounded down to powers of two, resampled its way.
    textures_.push_back(uploadTexture(UploadedPicture(image.Picture), true));
  }
  std::vector<std::uint32_t> indexes;
  std::size_t vertexCount = 0;
  for (PlayerPart part : Parts) {
    const auto p = static_cast<std::size_t>(part);
    // All surfaces share one buffer, so each triangle corner is moved by the count of vertices
    // before its surface. If the first legs surface has 100 vertices, corner 5 of the next surface
    // becomes index 105.
    for (const Md3Surface& surface : scene->Files.Models.part(part).Surfaces) {
      firstVertex_[p].push_back(vertexCount);
      firstIndex_[p].push_back(indexes.size());
      for (const auto& triangle : surface.Triangles) {
        for (int corner : triangle) {
          const std::size_t vertex = vertexCount + static_cast<std::size_t>(corner);
          indexes.push_back(static_cast<std::uint32_t>(vertex));
        }
      }
      vertexCount += static_cast<std::size_t>(surface.VertexCount);
    }
  }
  // Sized here and filled on each render.
  vertices_.assign(vertexCount * FloatsPerVertex, 0.0f);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  // Indexes change only with the scene, so they go up once as static data, while vertices are
  // streamed per frame.
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexes.size() * sizeof(std::uint32_t)), indexes.data(),
                 GL_STATIC_DRAW);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void PlayerRenderer::render(const PlayerPose& pose, const ViewSetup& view, QSize size) {
  if (!ok()) {
    return;
  }
  gl_.Viewport(0, 0, size.width(), size.height());
  gl_.ClearColor(view.Background.redF(), view.Background.greenF(), view.Background.blueF(),
                 view.Background.alphaF());
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The clear comes first, so a null scene still gives the background.
  if (!scene_) {
    return;
  }
  // Interpolate every surface's vertices into the shared buffer.
  SurfaceMesh mesh;
  for (PlayerPart part : Parts) {
    const auto p = static_cast<std::size_t>(part);
    const Md3Model& model = scene_->Files.Models.part(part);
    const FramePose drawn = DrawnFrames(model, pose.part(part).Frames);
    for (std::size_t s = 0; s < model.Surfaces.size(); ++s) {
      const Md3Surface& surface = model.Surfaces[s];
      LerpSurface(surface, drawn, mesh);
      // A surface whose first vertex is 100 starts at float 800, because each vertex takes eight
      // floats.
      float* out = vertices_.data() + firstVertex_[p][s] * FloatsPerVertex;
      for (std::size_t v = 0; v < mesh.Positions.size(); ++v) {
        const Vec3 position = mesh.Positions[v];
        const Vec3 normal = mesh.Normals[v];
        const auto& st = surface.TexCoords[v];
        *out++ = position.x;
        *out++ = position.y;
        *out++ = position.z;
        *out++ = normal.x;
        *out++ = normal.y;
        *out++ = normal.z;
        *out++ = st[0];
        *out++ = st[1];
      }
    }
  }
  gl_.Enable(GL_DEPTH_TEST);
  // LEQUAL lets a blended surface that lies exactly on an opaque one still draw over it.
  gl_.DepthFunc(GL_LEQUAL);
  gl_.UseProgram(program_);
  gl_.ActiveTexture(GL_TEXTURE0);
  // The sampler reads texture unit 0, the unit drawSurface binds to.
  gl_.Uniform1i(image_, 0);
  gl_.Uniform3f(lightDirection_, view.LightDirection.x, view.LightDirection.y,
                view.LightDirection.z);
  gl_.Uniform1f(ambient_, view.Ambient);
  gl_.Uniform1f(directed_, view.Directed);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The whole vertex buffer is uploaded again on each call, since every frame moves the vertices.
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  // Eight floats make a 32-byte stride; the normal starts at byte 12 and the texture coordinates
  // at byte 24.
  const auto stride = static_cast<GLsizei>(FloatsPerVertex * sizeof(float));
  gl_.EnableVertexAttribArray(0);
  gl_.EnableVertexAttribArray(1);
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
  gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
  const QMatrix4x4 viewProjection = view.Projection * view.View;
  // As the game sorts them: opaque surfaces first, then the blended ones over them.
  for (const bool blendedPass : {false, true}) {
    for (PlayerPart part : Parts) {
      const auto p = static_cast<std::size_t>(part);
      const Md3Model& model = scene_->Files.Models.part(part);
      const QMatrix4x4 place = PlaceMatrix(pose.part(part).Place);
      const QMatrix4x4 mvp = viewProjection * place;
      gl_.UniformMatrix4fv(mvp_, 1, GL_FALSE, mvp.constData());
      // normalMatrix is the inverse transpose of the upper 3 by 3, which keeps normals
      // perpendicular even when the tag's axes are not orthonormal.
      gl_.UniformMatrix3fv(normalMatrix_, 1, GL_FALSE, place.normalMatrix().constData());
      const auto& materials = scene_->materials(part);
      for (std::size_t s = 0; s < model.Surfaces.size(); ++s) {
        const SurfaceMaterial& material = materials[s];
        // Each triangle draws three indexes.
        if (material.Look == SurfaceLook::NotDrawn || material.Stage.Blended != blendedPass) {
          continue;
        }
        drawSurface(material, static_cast<GLsizei>(model.Surfaces[s].Triangles.size() * 3),
                    firstIndex_[p][s]);
      }
    }
  }
  // Restores the state drawSurface changes, so the next frame or other drawing starts from writes
  // to depth, no blending and no culling.
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  gl_.DisableVertexAttribArray(0);
  gl_.DisableVertexAttribArray(1);
  gl_.DisableVertexAttribArray(2);
  gl_.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  gl_.UseProgram(0);
  gl_.Disable(GL_CULL_FACE);
  gl_.Disable(GL_DEPTH_TEST);
}

void PlayerRenderer::drawSurface(const SurfaceMaterial& material, GLsizei indexCount,
                                 std::size_t firstIndex) {
  // An image look uses its scene texture, a white look the white texture, and every other look the
  // placeholder.
  GLuint texture = placeholder_;
  if (material.Look == SurfaceLook::Image) {
    texture = textures_[static_cast<std::size_t>(material.Image)];
  } else if (material.Look == SurfaceLook::White) {
    texture = white_;
  }
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  // A lit value of 0 makes the shader's light 1, so the placeholder and unlit materials show the
  // texture at full brightness.
  gl_.Uniform1f(lit_, material.Look == SurfaceLook::Placeholder || !material.Lit ? 0.0f : 1.0f);
  if (material.Look == SurfaceLook::Image) {
    // clampMap stops the picture at its edges; everything else repeats.
    const GLint wrap = material.Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }
  const StageLook& stage = material.Stage;
  gl_.Uniform1i(alphaTest_, AlphaTestCode(stage.Test));
  // 1 forces full alpha for opaque stages through the shader's max; 0 keeps the texel's alpha.
  gl_.Uniform1f(opaque_, stage.Blended ? 0.0f : 1.0f);
  if (stage.Blended) {
    gl_.Enable(GL_BLEND);
    // The picture's alpha gathers coverage, so a transparent background stays usable.
    gl_.BlendFuncSeparate(GlFactor(stage.Source), GlFactor(stage.Dest), GL_ONE,
                          GL_ONE_MINUS_SRC_ALPHA);
  } else {
    gl_.Disable(GL_BLEND);
  }
  gl_.DepthMask(stage.DepthWrite ? GL_TRUE : GL_FALSE);
  // The game's models wind their front faces clockwise on the screen; the game hides the
  // counter-clockwise ones unless the shader says otherwise.
  if (material.Cull == CullMode::None) {
    gl_.Disable(GL_CULL_FACE);
  } else {
    gl_.Enable(GL_CULL_FACE);
    // Front culls front faces, and any other mode besides None culls back faces.
    gl_.CullFace(material.Cull == CullMode::Front ? GL_FRONT : GL_BACK);
  }
  // The offset is in bytes: index 300 starts at byte 1200.
  gl_.DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
}

QImage PlayerRenderer::renderImage(const PlayerPose& pose, const ViewSetup& view, QSize size) {
  // An empty size or a renderer that is not ok gives a null image without touching OpenGL.
  if (!ok() || size.isEmpty()) {
    return {};
  }
  GLint previous = 0;
  gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  GLuint framebuffer = 0, color = 0, depth = 0;
  gl_.GenFramebuffers(1, &framebuffer);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl_.GenRenderbuffers(1, &color);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, color);
  // A colour buffer of RGBA8 and a 24-bit depth buffer, both the requested size.
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width(), size.height());
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  gl_.GenRenderbuffers(1, &depth);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, depth);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width(), size.height());
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  QImage image;
  // When the framebuffer is incomplete, the image stays null, but the objects are still freed
  // below.
  if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    render(pose, view, size);
    image = QImage(size, QImage::Format_RGBA8888);
    // RGBA8888 rows are whole 4-byte pixels, so alignment 4 lets the pixels go straight into the
    // image's memory.
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_.ReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // OpenGL reads the bottom row first.
    image = image.mirrored();
  }
  // The earlier framebuffer is bound again before its replacement is deleted.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
  gl_.DeleteRenderbuffers(1, &color);
  gl_.DeleteRenderbuffers(1, &depth);
  gl_.DeleteFramebuffers(1, &framebuffer);
  return image;
}

} // namespace vendrimoor
