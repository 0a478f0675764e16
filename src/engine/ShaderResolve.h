#pragma once

// How the game draws a model surface with the shader name a skin gives it:
//   - no name: the grey placeholder (the game's default shader);
//   - a shader the scripts define (the name compared without its extension): the image of
//     its first stage; the surface is not drawn when that image cannot be loaded;
//   - otherwise an image file: the name as written, then, when that cannot be loaded, the
//     same name with each of the game's image extensions in turn (.tga, .jpg, .jpeg, .png,
//     .pcx, .bmp); the surface is not drawn when none loads.

#include "engine/ImageLoad.h"
#include "engine/ShaderScripts.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendrimoor {

enum class SurfaceLook {
  Image,       // the image Image, lit
  White,       // the game's white image ($whiteimage), lit
  Placeholder, // the game's default shader: grey with white edges, unlit
  NotDrawn,    // the game draws nothing
};

struct ShaderLook {
  SurfaceLook Look = SurfaceLook::Placeholder;
  std::string Image;                // the game file drawn, when Look is Image
  const ShaderDefinition* Script = nullptr; // the script's definition, when one defines it
  std::vector<std::string> Tried;   // the image names tried, in the game's order
};

// The file names the game tries, in order, for an image name (cut to 63 characters).
std::vector<std::string> ImageCandidates(std::string_view imageName);

// The game's name of a shader: without the extension after the last "." of the last path
// part, cut to 63 characters.
std::string ShaderNameWithoutExtension(std::string_view name);

// loadable tells whether a game file of that name exists and is a picture the game reads.
ShaderLook ResolveShader(std::string_view shaderName, const ShaderIndex& scripts,
                         const std::function<bool(const std::string&)>& loadable);

// The bytes of a game file by its game path, or nullopt when the game has no such file.
// May throw when a file exists but cannot be read.
using ReadGameFile = std::function<std::optional<std::string>(const std::string& gamePath)>;

// An image file of the game as its loader loaded it.
struct GameImage {
  std::string Path; // the game path it was asked for
  LoadedImage Loaded;
};

// The game's image files, each read and loaded once, by the one loading step the view
// draws from and the check judges by.
class GameImages {
public:
  explicit GameImages(ReadGameFile read) : read_(std::move(read)) {}

  // The file loaded as the engine loads it; nullptr when the game has no such file. A file
  // that exists but cannot be read is Skipped, with the reason.
  const GameImage* load(const std::string& gamePath);

private:
  ReadGameFile read_;
  std::map<std::string, std::unique_ptr<GameImage>> loaded_; // by the engine's path key
  std::map<std::string, bool> missing_;
};

// A skin line's shader name resolved to the image the engine draws.
struct ImageResolution {
  ShaderLook Look;
  // The image the search ended at: the one drawn, or one whose loader stopped the game
  // (Drops or Quits), where nothing more is tried.
  const GameImage* Chosen = nullptr;
  std::vector<const GameImage*> Refused; // found, but their loaders load nothing
};

ImageResolution ResolveImage(std::string_view shaderName, const ShaderIndex& scripts,
                             GameImages& images);

} // namespace vendrimoor
