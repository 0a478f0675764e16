#pragma once

// A .skin file as the game reads it: pairs of a surface name and a shader (or image) name,
// separated by commas and blanks. Surface names are compared in lower case; a name that
// contains "tag_" is a tag line and names no shader.

#include <string>
#include <string_view>
#include <vector>

namespace vendrimoor {

// The game keeps at most this many surfaces of one skin and passes over the rest.
inline constexpr int MaxSkinSurfaces = 256;

struct SkinSurface {
  std::string Surface; // in lower case, at most 63 characters, as the game keeps it
  std::string Shader;  // as written; "" when the line names none
  int Line = 0;        // the line of the file the surface name is on (from 1)
  int ShaderLine = 0;  // the line the shader name starts on; 0 when there is none
};

struct Skin {
  std::vector<SkinSurface> Surfaces;
  int Dropped = 0; // surfaces past MaxSkinSurfaces

  // The skin's entry for a surface of a model (its stored name), the first line that names
  // it; nullptr when the skin has none, where the game shows its grey placeholder.
  const SkinSurface* find(std::string_view storedSurfaceName) const;
};

Skin ParseSkin(std::string_view text);

} // namespace vendrimoor
