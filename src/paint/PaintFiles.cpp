#include "paint/PaintFiles.h"

#include "platform/FileError.h"
#include "platform/NewFile.h"
#include "platform/TextFile.h"
#include "state/SafeName.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <QPainter>

#include <array>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

constexpr std::array<PlayerPart, PlayerPartCount> Parts{PlayerPart::Legs, PlayerPart::Torso,
                                                        PlayerPart::Head};

std::string EncodePng(const QImage& image, const fs::path& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "PNG");
  if (!writer.write(image)) {
    throw FileError(path, "the picture cannot be encoded: " + writer.errorString().toStdString());
  }
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The template's file, without "_template.png", for an image's game path: the image's name in
// the model's own directory, wherever the image lies (a skin may take another model's
// pictures, and that model's directory is not the painter's). Empty when the image's path is
// not a plain path inside the game directory.
fs::path TemplateBase(const fs::path& modelDir, const std::string& gamePath) {
  const fs::path relative = fs::path(gamePath).lexically_normal();
  if (relative.empty() || relative.is_absolute() || relative.has_root_name() ||
      !relative.has_stem()) {
    return {};
  }
  for (const auto& part : relative) {
    if (part == "..") {
      return {};
    }
  }
  return modelDir / relative.stem();
}

// An uncompressed true-colour TGA (type 2) of the picture, bottom row first, blue, green,
// red and, at 32 bits, alpha. The engine ignores the top-down flag, so rows are always
// stored bottom first. The bytes are set in place in a buffer of the final size: a
// 2048x2048 picture is 16 MB.
std::string EncodeTga(const QImage& source, int bitsPerPixel) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int width = image.width();
  const int height = image.height();
  const std::size_t pixelBytes = bitsPerPixel == 32 ? 4 : 3;
  std::string bytes(18 + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                             pixelBytes,
                    '\0');
  bytes[2] = 2; // uncompressed true colour
  bytes[12] = static_cast<char>(width & 0xFF);
  bytes[13] = static_cast<char>((width >> 8) & 0xFF);
  bytes[14] = static_cast<char>(height & 0xFF);
  bytes[15] = static_cast<char>((height >> 8) & 0xFF);
  bytes[16] = static_cast<char>(bitsPerPixel);
  bytes[17] = bitsPerPixel == 32 ? 8 : 0; // bits of alpha; bottom row first
  char* out = bytes.data() + 18;
  for (int y = height - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      out[0] = static_cast<char>(qBlue(row[x]));
      out[1] = static_cast<char>(qGreen(row[x]));
      out[2] = static_cast<char>(qRed(row[x]));
      if (pixelBytes == 4) {
        out[3] = static_cast<char>(qAlpha(row[x]));
      }
      out += pixelBytes;
    }
  }
  return bytes;
}

} // namespace

std::string EncodeTga32(const QImage& image) {
  return EncodeTga(image, 32);
}

std::string EncodeTga24(const QImage& image) {
  return EncodeTga(image, 24);
}

void WriteIcon(const fs::path& path, const QImage& image) {
  WriteBytes(path, EncodeTga32(image));
}

bool WriteNewIcon(const fs::path& path, const QImage& image) {
  return WriteNewFile(path, EncodeTga32(image));
}

QImage DrawPaintTemplate(QSize imageSize, const std::vector<const Md3Surface*>& surfaces) {
  QImage picture(imageSize, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(QPen(Qt::black, 0));
  const double w = imageSize.width();
  const double h = imageSize.height();
  for (const Md3Surface* surface : surfaces) {
    for (const auto& triangle : surface->Triangles) {
      QPointF corners[3];
      for (int i = 0; i < 3; ++i) {
        const auto& st = surface->TexCoords[static_cast<std::size_t>(triangle[i])];
        // A line at x falls on pixel floor(x); the image's far edge (1.0) on its last pixel.
        const auto pixel = [](float c, double size) {
          const double x = c * size;
          return x == size ? size - 0.01 : x;
        };
        corners[i] = QPointF(pixel(st[0], w), pixel(st[1], h));
      }
      painter.drawPolygon(corners, 3);
    }
  }
  painter.end();
  return picture;
}

std::vector<const Md3Surface*> SurfacesDrawnWith(const PlayerScene& scene, int image) {
  std::vector<const Md3Surface*> surfaces;
  for (PlayerPart part : Parts) {
    const auto& model = scene.Files.Models.part(part);
    const auto& materials = scene.materials(part);
    for (std::size_t s = 0; s < materials.size() && s < model.Surfaces.size(); ++s) {
      if (materials[s].Look == SurfaceLook::Image && materials[s].Image == image) {
        surfaces.push_back(&model.Surfaces[s]);
      }
    }
  }
  return surfaces;
}

QImage SceneTemplate(const PlayerScene& scene, int image) {
  const EnginePicture& picture = scene.Images.at(static_cast<std::size_t>(image)).Picture;
  return DrawPaintTemplate(QSize(picture.Width, picture.Height), SurfacesDrawnWith(scene, image));
}

TemplateFile WritePaintTemplate(const fs::path& base, const QImage& picture) {
  const fs::path first = base.string() + "_template.png";
  const std::string bytes = EncodePng(picture, first);
  TemplateFile file{{}, first, false};
  std::error_code ec;
  fs::create_directories(first.parent_path(), ec);
  // Each name is created only where nothing is, so a file that appears meanwhile (a
  // painter saving their work) is never replaced: the template moves on to the next name.
  for (int n = 2; !WriteNewFile(file.File, bytes); ++n) {
    if (IsFile(file.File) && ReadBytes(file.File) == bytes) {
      file.Unchanged = true;
      break;
    }
    file.File = base.string() + "_template-" + std::to_string(n) + ".png";
  }
  return file;
}

std::vector<TemplateFile> ExportPaintTemplates(const PlayerScene& scene, const fs::path& gameDir) {
  const fs::path modelDir = PathInside(gameDir, "models/players/" + scene.Model);
  std::vector<TemplateFile> written;
  for (std::size_t image = 0; image < scene.Images.size(); ++image) {
    const SceneImage& source = scene.Images[image];
    const fs::path base = TemplateBase(modelDir, source.GamePath);
    if (base.empty() || SurfacesDrawnWith(scene, static_cast<int>(image)).empty()) {
      continue;
    }
    TemplateFile file = WritePaintTemplate(base, SceneTemplate(scene, static_cast<int>(image)));
    file.Image = source.GamePath;
    written.push_back(std::move(file));
  }
  return written;
}

} // namespace vendrimoor
