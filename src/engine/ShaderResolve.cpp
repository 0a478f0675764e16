/*
 * Resolves a skin line's shader name to what the game draws for it. Names are normalised by
 * cutting the extension and the length, and ImageCandidates lists the files to try in order.
 * ResolveShader consults the shader scripts and then walks that list with the caller's loadable
 * test. GameImages caches each read and load by the engine's path key, found or missing, and
 * ResolveImage joins the two, sorting images into the chosen one and the refused ones.
 */
#include "engine/ShaderResolve.h"

#include "engine/GameFiles.h"

#include "state/AsciiCase.h"

#include <algorithm>
#include <array>

namespace vendrimoor {

namespace {

// The game keeps names of at most MAX_QPATH - 1 characters.
constexpr std::size_t MaxName = 63;

// The game's image loaders in its order of preference.
constexpr std::array<std::string_view, 6> ImageExtensions{"tga", "jpg", "jpeg", "png", "pcx",
                                                          "bmp"};

// The extension after the last "." of the last path part, "" when there is none.
std::string_view Extension(std::string_view name) {
  // "a/b.TGA" gives "TGA" and "a.b/c" gives "" because the slash follows the dot; "a/b." also
  // gives "".
  const auto dot = name.rfind('.');
  const auto slash = name.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot)) {
    return {};
  }
  return name.substr(dot + 1);
}

} // namespace

std::string ShaderNameWithoutExtension(std::string_view name) {
  const std::string_view extension = Extension(name);
  // A trailing dot is dropped even though its extension is empty, so "a." becomes "a" and
  // "a/b.tga" becomes "a/b".
  if (!extension.empty() || (!name.empty() && name.back() == '.')) {
    name = name.substr(0, name.size() - extension.size() - 1);
  }
  return std::string(name.substr(0, MaxName));
}

std::vector<std::string> ImageCandidates(std::string_view imageName) {
  // The name is cut before its extension is read, while base is cut from the full name, and both
  // end up at most 63 characters.
  const std::string name(imageName.substr(0, MaxName));
  std::vector<std::string> candidates;
  std::string base = name;
  int written = -1; // the loader of the name's own extension, tried first
  const std::string_view extension = Extension(name);
  // An extension that is not one of the six stays part of the base: "a/b.x" yields "a/b.x.tga"
  // first, and the name itself is not tried.
  if (!extension.empty()) {
    for (std::size_t i = 0; i < ImageExtensions.size(); ++i) {
      if (EqualsIgnoringAsciiCase(extension, ImageExtensions[i])) {
        written = static_cast<int>(i);
        // A known extension, matched ignoring case, is tried first and skipped in the loop below.
        // "a/b.JPG" gives a/b.JPG, then a/b.tga, a/b.jpeg, a/b.png, a/b.pcx and a/b.bmp.
        candidates.push_back(name);
        base = ShaderNameWithoutExtension(imageName);
        break;
      }
    }
  }
  for (std::size_t i = 0; i < ImageExtensions.size(); ++i) {
    if (static_cast<int>(i) != written) {
      candidates.push_back(base + "." + std::string(ImageExtensions[i]));
    }
  }
  return candidates;
}

ShaderLook ResolveShader(std::string_view shaderName, const ShaderIndex& scripts,
                         const std::function<bool(const std::string&)>& loadable) {
  ShaderLook look;
  if (shaderName.empty()) {
    look.Look = SurfaceLook::Placeholder;
    return look;
  }
  std::string image(shaderName);
  // Scripts are looked up by the name without its extension, and a definition found stays in
  // look.Script even if its image later fails.
  if (const ShaderDefinition* script = scripts.find(ShaderNameWithoutExtension(shaderName))) {
    look.Script = script;
    if (script->FirstImage == "*white") {
      look.Look = SurfaceLook::White;
      return look;
    }
    if (script->FirstImage.empty()) {
      look.Look = SurfaceLook::NotDrawn;
      return look;
    }
    image = script->FirstImage;
  }
  for (std::string& candidate : ImageCandidates(image)) {
    // Each candidate is recorded before it is tested, so Tried ends with the one that loaded, or
    // lists every candidate when none did.
    look.Tried.push_back(candidate);
    if (loadable(candidate)) {
      look.Look = SurfaceLook::Image;
      look.Image = std::move(candidate);
      return look;
    }
  }
  look.Look = SurfaceLook::NotDrawn;
  return look;
}

const GameImage* GameImages::load(const std::string& gamePath) {
  const std::string key = GamePathKey(gamePath);
  // Two spellings with the same key share one entry, which keeps the path first asked for.
  if (const auto known = loaded_.find(key); known != loaded_.end()) {
    return known->second.get();
  }
  if (missing_.count(key)) {
    return nullptr;
  }
  auto image = std::make_unique<GameImage>();
  image->Path = gamePath;
  try {
    const std::optional<std::string> bytes = read_(gamePath);
    if (!bytes) {
      // A missing file is remembered so it is not read again.
      missing_.emplace(key, true);
      return nullptr;
    }
    image->Loaded = LoadImage(gamePath, *bytes);
  } catch (const std::exception& error) {
    // A read failure is cached as a Skipped image, so it is not retried by this cache.
    image->Loaded.Judged.Load = ImageLoad::Skipped;
    image->Loaded.Judged.Reason = std::string("it cannot be read: ") + error.what();
  }
  return loaded_.emplace(key, std::move(image)).first->second.get();
}

ImageResolution ResolveImage(std::string_view shaderName, const ShaderIndex& scripts,
                             GameImages& images) {
  ImageResolution resolution;
  resolution.Look = ResolveShader(shaderName, scripts, [&](const std::string& candidate) {
    const GameImage* image = images.load(candidate);
    if (image == nullptr) {
      return false;
    }
    if (image->Loaded.Judged.Load == ImageLoad::Skipped) {
      resolution.Refused.push_back(image);
      return false;
    }
    // Loaded, or the loader stopped the game: either way the search ends here.
    resolution.Chosen = image;
    return true;
  });
  return resolution;
}

} // namespace vendrimoor
