// A .skin file and a shader script as the game reads them, and each skin line's shader
// resolved against the script; the input holds the two, split at the first NUL byte.

#include "FuzzSupport.h"
#include "engine/Md3.h"
#include "engine/ShaderResolve.h"
#include "engine/Skin.h"

namespace fuzz = vendrimoor::fuzz;
using namespace vendrimoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::Split(fuzz::Bytes(data, size), std::string_view("\0", 1), 2);
  const Skin skin = ParseSkin(parts[0]);
  ShaderIndex scripts;
  scripts.add("scripts/fuzz.shader", parts.size() > 1 ? parts[1] : std::string_view());
  fuzz::Check(skin.Surfaces.size() <= std::size_t(MaxSkinSurfaces), "too many surfaces kept");
  for (const SkinSurface& surface : skin.Surfaces) {
    fuzz::Check(surface.Surface.size() <= 63, "a surface name longer than the game keeps");
    for (char c : surface.Surface) {
      fuzz::Check(!(c >= 'A' && c <= 'Z'), "a surface name not in lower case");
    }
    // Every other name counts as a loadable image.
    const auto loadable = [](const std::string& name) { return name.size() % 2 == 0; };
    const ShaderLook look = ResolveShader(surface.Shader, scripts, loadable);
    fuzz::Check(look.Look != SurfaceLook::Image || !look.Image.empty(),
                "an image look without an image");
    // A name ending in "_" and one character matches no model surface, as in the game.
    if (SkinSurfaceName(surface.Surface) == surface.Surface) {
      fuzz::Check(skin.find(surface.Surface) != nullptr, "a kept surface is not found again");
    }
  }
  return 0;
}
