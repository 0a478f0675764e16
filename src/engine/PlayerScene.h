#pragma once

// What the game draws: a player model from the game's files wearing one skin per part,
// each surface resolved as the game resolves it (an image, the white image, the grey
// placeholder, or nothing), with the images loaded by the engine's loaders. The 3D view and
// vendrimoor-render draw it; the skin check judges the same files through the same steps.

#include "engine/PlayerFiles.h"
#include "engine/ShaderResolve.h"
#include "engine/Skin.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vendrimoor {

// Lists the game's files of one directory with one extension ("scripts", ".shader") in
// the order the engine lists them, as game paths.
using ListGameFiles = std::function<std::vector<std::string>(const std::string& directory,
                                                              const std::string& extension)>;

// The game's shader scripts, read through the game's files in the engine's order. A script
// that cannot be read is noted in problems and passed over.
ShaderIndex LoadShaderScripts(const ListGameFiles& list, const ReadGameFile& read,
                              std::vector<std::string>& problems);

struct SurfaceMaterial {
  SurfaceLook Look = SurfaceLook::Placeholder;
  int Image = -1;     // index into PlayerScene::Images when Look is Image
  bool InSkin = false; // the skin has a line for the surface
  std::string Shader; // the line's shader name
  // From the shader script that defines it; an image without a script is opaque and
  // shows its front only.
  CullMode Cull = CullMode::Front;
  StageLook Stage;
  bool Lit = true;    // lit by the game's model light; a script's stage without rgbGen is not
  bool Clamp = false; // the stage's clampMap: the picture is not repeated
};

struct SceneImage {
  std::string GamePath;
  EnginePicture Picture; // as the engine loaded it
};

struct PlayerScene {
  std::string Model;
  PlayerFiles Files;
  // Per part (legs, torso, head), one material per surface of the part's model.
  std::array<std::vector<SurfaceMaterial>, PlayerPartCount> Materials;
  std::vector<SceneImage> Images;
  std::vector<std::string> Problems; // what the game would not show as the painter meant
  // The game would not show this player at all: it shows its default model instead, drops
  // to the menu or quits. Says what and why; empty when the player is shown.
  std::string NotShown;

  const std::vector<SurfaceMaterial>& materials(PlayerPart part) const {
    return Materials[static_cast<std::size_t>(part)];
  }
};

// The skin of each part; a part without one (nullopt) is shown as the game shows a model
// without a skin file: every surface the placeholder.
using PartSkins = std::array<std::optional<Skin>, PlayerPartCount>;

// Reads the player and resolves every surface under the skins. Throws ModelError when a
// model file is missing or broken.
PlayerScene LoadPlayerScene(const ReadGameFile& read, const ShaderIndex& scripts,
                            const std::string& model, const PartSkins& skins);

// Resolves the surfaces again under other skins, reading their images afresh.
void ApplySkins(PlayerScene& scene, const ReadGameFile& read, const ShaderIndex& scripts,
                const PartSkins& skins);

} // namespace vendrimoor
