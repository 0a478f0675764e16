#pragma once

// How the game draws a model surface with the shader name a skin gives it:
//   - no name: the grey placeholder (the game's default shader);
//   - a shader the scripts define (the name compared without its extension): the image of
//     its first stage; the surface is not drawn when that image cannot be loaded;
//   - otherwise an image file: the name as written, then, when that cannot be loaded, the
//     same name with each of the game's image extensions in turn (.tga, .jpg, .jpeg, .png,
//     .pcx, .bmp); the surface is not drawn when none loads.

#include "engine/ShaderScripts.h"

#include <functional>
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

} // namespace vendrimoor
