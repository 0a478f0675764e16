#pragma once

// Files made from the view for painters: the skin's icon (a 64x64 uncompressed 32-bit
// TGA) and paint templates (each image's texture-space triangles as lines, the wireframe
// painters paint over).

#include "engine/PlayerScene.h"

#include <QImage>
#include <QSize>

#include <filesystem>
#include <string>
#include <vector>

namespace vendrimoor {

inline constexpr int IconSide = 64;

// An uncompressed 32-bit TGA (type 2, bottom row first, 8 bits of alpha) of the picture.
std::string EncodeTga32(const QImage& image);

// The same at 24 bits, without alpha (type 2, bottom row first, no alpha bits).
std::string EncodeTga24(const QImage& image);

// Writes the picture as an icon TGA, replacing the file atomically. A read-only file is
// refused. Throws FileError naming the file.
void WriteIcon(const std::filesystem::path& path, const QImage& image);

// Writes the picture as an icon TGA only where nothing is at path: false, with nothing
// written, when something is. Throws FileError naming the file.
bool WriteNewIcon(const std::filesystem::path& path, const QImage& image);

// The triangles of the surfaces in texture space, as one-pixel black lines on a
// transparent picture of the image's size.
QImage DrawPaintTemplate(QSize imageSize, const std::vector<const Md3Surface*>& surfaces);

struct TemplateFile {
  std::string Image;                 // the image's game path
  std::filesystem::path File;        // the template's file
  bool Unchanged = false;            // a file with the same picture was there already
};

// The surfaces of the scene drawn with its image (an index into Images).
std::vector<const Md3Surface*> SurfacesDrawnWith(const PlayerScene& scene, int image);

// The paint template of the scene's image: every surface drawn with it, at its size.
QImage SceneTemplate(const PlayerScene& scene, int image);

// Writes a template picture at base + "_template.png", created only where nothing is, so a
// file of that name holding another picture (it may be a painter's own work, also one saved
// while the template is written) is never replaced: the template then takes the first free
// name of <base>_template-2.png, -3 and so on. A file holding the same picture counts as the
// template, unchanged. Throws FileError naming the file that cannot be written.
TemplateFile WritePaintTemplate(const std::filesystem::path& base, const QImage& picture);

// For each image the scene draws on a surface, writes its template (WritePaintTemplate) in
// the model's own directory below gameDir, models/players/<model>/<image name without
// extension>_template.png, also for an image that lies in another model's directory: the
// painter paints in the model's directory. An image whose path is not a plain path inside
// the game directory gets no template. Throws FileError naming the file that cannot be
// written (templates written before stay), or NameOutsideDirectory for a model name that
// leads out of the players directory.
std::vector<TemplateFile> ExportPaintTemplates(const PlayerScene& scene,
                                               const std::filesystem::path& gameDir);

} // namespace vendrimoor
