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

// For each image the scene draws on a surface, writes the template beside the image in
// gameDir: <image name without extension>_template.png. A template is only ever created
// where nothing is, so a file of that name holding another picture (it may be a painter's
// own work, also one saved while the templates are written) is never replaced: the template
// then takes the first free name of <name>_template-2.png, -3 and so on. A file holding the
// same picture counts as the template, unchanged. An image whose path
// would lead outside gameDir gets no template. Throws FileError naming the file that
// cannot be written; templates written before stay.
std::vector<TemplateFile> ExportPaintTemplates(const PlayerScene& scene,
                                               const std::filesystem::path& gameDir);

} // namespace vendrimoor
