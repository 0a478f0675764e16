/*
 * Builds a PlayerScene from the shader index, the player's models and a material for every surface
 * of each part under the given skins. ApplySkins can be rerun on an existing scene; it rebuilds
 * Problems, NotShown, Images and Materials from scratch while keeping the loaded Files. Each
 * surface's skin line goes through ResolveImage with one GameImages cache per pass, and images are
 * stored once in Images and referenced by index. Whatever the game would show differently adds a
 * sentence to Problems, while NotShown keeps only the first reason the whole player would not be
 * shown.
 */
#include "engine/PlayerScene.h"

#include "state/AsciiCase.h"

#include <algorithm>
#include <map>

namespace vendrimoor {

namespace {

// Fixes the order in which parts are resolved, which decides which part's reason reaches NotShown
// first.
constexpr std::array<PlayerPart, PlayerPartCount> Parts{PlayerPart::Legs, PlayerPart::Torso,
                                                        PlayerPart::Head};

// Joins with ", ", and an empty vector gives an empty string.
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
  // A listing failure is recorded and leaves no scripts, so the index comes back empty instead of
  // throwing.
  try {
    scripts = list("scripts", ".shader");
  } catch (const std::exception& error) {
    problems.push_back(std::string("scripts: ") + error.what());
  }
  for (const std::string& path : scripts) {
    try {
      // Scripts the reader reports as absent are passed over without a note, only thrown errors
      // are recorded, and scripts are added in listing order.
      if (const auto text = read(path)) {
        index.add(path, *text);
      }
    } catch (const std::exception& error) {
      problems.push_back(path + ": " + error.what());
    }
  }
  // The index's own warnings follow the read problems.
  for (const std::string& warning : index.warnings()) {
    problems.push_back(warning);
  }
  return index;
}

PlayerScene LoadPlayerScene(const ReadGameFile& read, const ShaderIndex& scripts,
                            const std::string& model, const PartSkins& skins) {
  PlayerScene scene;
  scene.Model = model;
  // LoadPlayer throws ModelError for a bad model before any skin is applied.
  scene.Files = LoadPlayer(read, model);
  ApplySkins(scene, read, scripts, skins);
  return scene;
}

void ApplySkins(PlayerScene& scene, const ReadGameFile& read, const ShaderIndex& scripts,
                const PartSkins& skins) {
  scene.Problems.clear();
  scene.NotShown.clear();
  // The first reason wins and later calls leave NotShown unchanged. So the animation.cfg reason
  // outranks any skin reason, and the legs' reasons outrank the torso's.
  const auto notShown = [&](std::string why) {
    if (scene.NotShown.empty()) {
      scene.NotShown = std::move(why);
    }
  };
  if (!scene.Files.AnimationProblem.empty()) {
    notShown(scene.Files.AnimationProblem +
             "; the game cannot load the player and shows its default model instead");
    scene.Problems.push_back(scene.Files.AnimationProblem +
                             "; the game shows its default model instead (shown here at its "
                             "first frames)");
  }
  // Images are read afresh, so a picture painted since the last pass shows; within one pass
  // each name is read once.
  scene.Images.clear();
  GameImages images(read);
  // Maps each cached image to its index in scene.Images, so an image shared by several surfaces is
  // stored once. The pointers stay valid while images lives, which is to the end of this call.
  std::map<const GameImage*, int> drawn;

  for (PlayerPart part : Parts) {
    const Md3Model& md3 = scene.Files.Models.part(part);
    const std::optional<Skin>& skin = skins[static_cast<std::size_t>(part)];
    const std::string partName(PartFileStem(part));
    auto& materials = scene.Materials[static_cast<std::size_t>(part)];
    // Every surface starts as a placeholder with Image -1, so a part skipped below shows all grey.
    materials.assign(md3.Surfaces.size(), SurfaceMaterial{});
    if (!skin) {
      notShown(partName + ": there is no skin file; the game rejects the whole skin and shows its "
                          "default model instead");
      scene.Problems.push_back(partName + ": there is no skin file; the game shows its default "
                                          "model instead (shown here grey)");
      continue;
    }
    // There is no continue here: with an empty skin every surface below finds no line and is
    // reported one by one.
    if (skin->Surfaces.empty()) {
      notShown(partName + ": the skin names no surface; the game rejects the whole skin and "
                          "shows its default model instead");
      scene.Problems.push_back(partName + ": the skin names no surface; the game shows its "
                                          "default model instead (shown here grey)");
    }
    std::vector<const SkinSurface*> used;
    for (std::size_t i = 0; i < md3.Surfaces.size(); ++i) {
      const std::string& surface = md3.Surfaces[i].Name;
      SurfaceMaterial& material = materials[i];
      const SkinSurface* entry = skin->find(surface);
      // used keeps the matched line, or nullptr, for each surface, so the later pass can tell
      // which skin lines no surface took.
      used.push_back(entry);
      if (!entry) {
        scene.Problems.push_back(partName + ": the skin has no line for surface " + surface +
                                 "; the game shows it grey");
        continue;
      }
      material.InSkin = true;
      material.Shader = entry->Shader;
      const ImageResolution resolution = ResolveImage(entry->Shader, scripts, images);
      const ShaderLook& look = resolution.Look;
      material.Look = look.Look;
      // Drawing settings are copied only when a script defines the shader; otherwise the
      // SurfaceMaterial defaults hold.
      if (look.Script) {
        material.Cull = look.Script->Cull;
        material.Stage = look.Script->FirstStage;
        material.Lit = look.Script->FirstStageLit;
        material.Clamp = look.Script->FirstStageClamped;
      }
      const GameImage* chosen = resolution.Chosen;
      // ResolveImage never chooses a Skipped image, so a chosen image that does not load is one
      // whose loader stops the game.
      if (look.Look == SurfaceLook::Image && chosen != nullptr &&
          chosen->Loaded.Judged.Load != ImageLoad::Loads) {
        // The loader stops the game: nothing of the player is drawn in it.
        const std::string stops = GameStopSentence(chosen->Loaded.Judged);
        notShown(chosen->Path + ": " + stops);
        scene.Problems.push_back(partName + ": " + chosen->Path + " of surface " + surface + ": " + stops);
        material.Look = SurfaceLook::NotDrawn;
        continue;
      }
      if (look.Look == SurfaceLook::Image && chosen != nullptr) {
        // The index is the size of Images before the push, so it names the entry added next; a
        // repeat image reuses its earlier index.
        auto [at, added] = drawn.try_emplace(chosen, static_cast<int>(scene.Images.size()));
        if (added) {
          scene.Images.push_back({chosen->Path, chosen->Loaded.Picture});
        }
        material.Image = at->second;
        if (chosen->Loaded.Judged.TopDown) {
          scene.Problems.push_back(partName + ": " + chosen->Path + " is marked top row first; "
                                   "the game ignores the mark and draws it upside down");
        }
      } else if (look.Look == SurfaceLook::NotDrawn) {
        // A script with no image in its first stage makes ResolveShader return NotDrawn before
        // trying any file, leaving Tried empty. Otherwise candidates were tried and none loaded.
        if (look.Script && look.Tried.empty()) {
          scene.Problems.push_back(partName + ": shader " + look.Script->Name + " (" +
                                   look.Script->Script + ") of surface " + surface +
                                   " has no stage with an image; the game does not draw it");
        } else {
          const std::string what = look.Script ? "the image of shader " + look.Script->Name
                                               : std::string("the image");
          std::string sentence = partName + ": " + what + " for surface " + surface +
                                 " cannot be found (tried " + Join(look.Tried) + ")";
          // Refused images exist but their loader read no picture, and each is named with its
          // reason.
          for (const GameImage* refused : resolution.Refused) {
            sentence += "; " + refused->Path + " is there but the game's loader reads no picture (" +
                        refused->Loaded.Judged.Reason + ")";
          }
          scene.Problems.push_back(sentence + "; the game does not draw it");
        }
      } else if (look.Look == SurfaceLook::Placeholder) {
        scene.Problems.push_back(partName + ": the skin names no image for surface " + surface +
                                 "; the game shows it grey");
      }
    }
    // The game loads the image of every line of a skin file, surfaces the model lacks
    // included: a picture its loader stops on stops the game there too.
    for (const SkinSurface& entry : skin->Surfaces) {
      // Lines with an empty shader and lines a surface already took are skipped. The match is by
      // address, so only the exact line that find returned counts as used.
      if (entry.Shader.empty() || std::find(used.begin(), used.end(), &entry) != used.end()) {
        continue;
      }
      const GameImage* chosen = ResolveImage(entry.Shader, scripts, images).Chosen;
      // Only images that stop the game matter here; a missing or skipped image leaves the scene
      // unchanged.
      if (chosen != nullptr && StopsTheGame(chosen->Loaded.Judged)) {
        const std::string stops = GameStopSentence(chosen->Loaded.Judged);
        notShown(chosen->Path + ": " + stops);
        scene.Problems.push_back(partName + ": " + chosen->Path + " of " + entry.Surface +
                                 ", a surface the model lacks: " + stops);
      }
    }
  }
}

} // namespace vendrimoor
