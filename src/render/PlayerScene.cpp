/*
 * Gathers what a player scene needs from game files. It indexes the shader scripts, decodes images
 * by their extension, and gives each model surface a material from its skin line and shader.
 * Failures along the way become text in a problems list instead of stopping the load.
 * LoadPlayerScene reads the player's files and then runs ApplySkins. ApplySkins can run again on
 * the same scene with other skins; it rebuilds the images, materials and problems each time.
 */
#include "render/PlayerScene.h"

#include "platform/PictureDecoder.h"
#include "state/AsciiCase.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <map>

namespace vendrimoor {

namespace {

constexpr std::array<PlayerPart, PlayerPartCount> Parts{PlayerPart::Legs, PlayerPart::Torso,
                                                        PlayerPart::Head};

// A dot only counts in the last path segment: "models/a.b/skin" gives "", and "x/head.TGA" gives
// "tga".
std::string LowerExtension(const std::string& path) {
  const auto dot = path.rfind('.');
  const auto slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) {
    return {};
  }
  return AsciiLower(std::string_view(path).substr(dot + 1));
}

// Joins names with commas, as "a, b, c"; an empty list gives "".
std::string Join(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) {
    text += (text.empty() ? "" : ", ") + name;
  }
  return text;
}

} // namespace

ShaderIndex LoadShaderScripts(const ListGameFiles& list, const ReadGameFile& read,
                              std::vector<std::string>& problems) {
  ShaderIndex index;
  std::vector<std::string> scripts;
  // When listing fails, the problem is recorded and the load goes on with no scripts.
  try {
    scripts = list("scripts", ".shader");
  } catch (const std::exception& error) {
    problems.push_back(std::string("scripts: ") + error.what());
  }
  for (const std::string& path : scripts) {
    try {
      // A file that reads as empty std::optional is skipped without a problem; one whose read
      // throws is recorded and skipped.
      if (const auto text = read(path)) {
        index.add(path, *text);
      }
    } catch (const std::exception& error) {
      problems.push_back(path + ": " + error.what());
    }
  }
  for (const std::string& warning : index.warnings()) {
    problems.push_back(warning);
  }
  return index;
}

QImage DecodeGameImage(const std::string& gamePath, const std::string& bytes) {
  const std::string extension = LowerExtension(gamePath);
  QImage image;
  // TGA and JPEG go to the game's decoder, PNG and BMP to Qt's readers, and any other extension
  // gives a null image.
  if (extension == "tga" || extension == "jpg" || extension == "jpeg") {
    Picture picture = DecodePicture(bytes);
    if (picture.ok()) {
      image = std::move(picture.Image);
    }
  } else if ((extension == "png" || extension == "bmp") &&
             bytes.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    // The data is not copied, so bytes must outlive the reader; both live until this function
    // returns.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, extension == "png" ? "PNG" : "BMP");
    // Pictures over the decoder's bound are refused before their pixels are read.
    const QSize size = reader.size();
    // The header's size is checked before any pixels are decoded; an unreadable size gives a null
    // image.
    if (size.isValid() && std::int64_t{size.width()} * size.height() <= MaxPicturePixels) {
      image = reader.read();
    }
  }
  // A null image is returned as it is; anything else is converted to RGBA8888, the format the
  // renderer uploads.
  return image.isNull() ? image : image.convertToFormat(QImage::Format_RGBA8888);
}

PlayerScene LoadPlayerScene(const ReadGameFile& read, const ShaderIndex& scripts,
                            const std::string& model, const PartSkins& skins) {
  PlayerScene scene;
  scene.Model = model;
  scene.Files = LoadPlayer(read, model);
  ApplySkins(scene, read, scripts, skins);
  return scene;
}

void ApplySkins(PlayerScene& scene, const ReadGameFile& read, const ShaderIndex& scripts,
                const PartSkins& skins) {
  scene.Problems.clear();
  if (!scene.Files.AnimationProblem.empty()) {
    scene.Problems.push_back(scene.Files.AnimationProblem +
                             "; the player is shown at its first frames");
  }
  // Images are read afresh, so a picture painted since the last pass shows; within one pass
  // each name is read once.
  scene.Images.clear();
  // byPath maps a loaded path to its index in scene.Images; failed marks paths already found
  // unusable.
  std::map<std::string, int> byPath;
  std::map<std::string, bool> failed;
  // ResolveShader uses this to check whether an image path gives a usable picture. It caches the
  // answer in both directions, so each path is read at most once per pass.
  const auto loadable = [&](const std::string& path) {
    if (byPath.count(path)) {
      return true;
    }
    if (failed.count(path)) {
      return false;
    }
    std::optional<std::string> bytes;
    try {
      // A throwing read is recorded here and leaves bytes empty, so the path is marked failed
      // without a second message; a missing file is marked failed silently.
      bytes = read(path);
    } catch (const std::exception& error) {
      scene.Problems.push_back(path + ": " + error.what());
    }
    QImage image = bytes ? DecodeGameImage(path, *bytes) : QImage();
    if (image.isNull()) {
      if (bytes) {
        scene.Problems.push_back(path + ": the game's image loaders cannot read it");
      }
      failed.emplace(path, true);
      return false;
    }
    // The index is taken before the push, so it equals the image's position.
    byPath.emplace(path, static_cast<int>(scene.Images.size()));
    scene.Images.push_back({path, std::move(image)});
    return true;
  };

  for (PlayerPart part : Parts) {
    const Md3Model& md3 = scene.Files.Models.part(part);
    const std::optional<Skin>& skin = skins[static_cast<std::size_t>(part)];
    const std::string partName(PartFileStem(part));
    auto& materials = scene.Materials[static_cast<std::size_t>(part)];
    // Every surface starts from a default material, which parts without a skin keep.
    materials.assign(md3.Surfaces.size(), SurfaceMaterial{});
    if (!skin) {
      scene.Problems.push_back(partName + ": there is no skin; the game shows every surface "
                                          "grey");
      continue;
    }
    // Processing goes on, so every surface then also gets a "no line" problem.
    if (skin->Surfaces.empty()) {
      scene.Problems.push_back(partName + ": the skin names no surface; the game does not "
                                          "load a skin without one");
    }
    for (std::size_t i = 0; i < md3.Surfaces.size(); ++i) {
      const std::string& surface = md3.Surfaces[i].Name;
      SurfaceMaterial& material = materials[i];
      const SkinSurface* entry = skin->find(surface);
      if (!entry) {
        scene.Problems.push_back(partName + ": the skin has no line for surface " + surface +
                                 "; the game shows it grey");
        continue;
      }
      material.InSkin = true;
      material.Shader = entry->Shader;
      const ShaderLook look = ResolveShader(entry->Shader, scripts, loadable);
      material.Look = look.Look;
      if (look.Script) {
        material.Cull = look.Script->Cull;
        material.Stage = look.Script->FirstStage;
      }
      if (look.Look == SurfaceLook::Image) {
        // Turns the resolved image path into its scene image index, which the renderer uses to
        // pick from its textures.
        material.Image = byPath.at(look.Image);
      } else if (look.Look == SurfaceLook::NotDrawn) {
        // A script where nothing was tried has no stage with an image; otherwise the tried paths
        // are listed as not found.
        if (look.Script && look.Tried.empty()) {
          scene.Problems.push_back(partName + ": shader " + look.Script->Name + " (" +
                                   look.Script->Script + ") of surface " + surface +
                                   " has no stage with an image; the game does not draw it");
        } else {
          const std::string what = look.Script ? "the image of shader " + look.Script->Name
                                               : std::string("the image");
          scene.Problems.push_back(partName + ": " + what + " for surface " + surface +
                                   " cannot be found (tried " + Join(look.Tried) +
                                   "); the game does not draw it");
        }
      } else if (look.Look == SurfaceLook::Placeholder) {
        scene.Problems.push_back(partName + ": the skin names no image for surface " + surface +
                                 "; the game shows it grey");
      }
    }
  }
}

} // namespace vendrimoor
