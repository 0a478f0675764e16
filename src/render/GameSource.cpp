#include "render/GameSource.h"

#include "platform/TextFile.h"

#include <algorithm>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

// A game path that stays inside the game directory.
bool SafeGamePath(const std::string& gamePath) {
  const fs::path path(gamePath);
  if (gamePath.empty() || path.is_absolute() || path.has_root_name()) {
    return false;
  }
  return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

} // namespace

GameSource OpenGameSource(const fs::path& gameDir) {
  GameSource source;
  source.Read = [gameDir](const std::string& gamePath) -> std::optional<std::string> {
    if (!SafeGamePath(gamePath) || !IsFile(gameDir / gamePath)) {
      return std::nullopt;
    }
    return ReadBytes(gameDir / gamePath);
  };
  source.List = [gameDir](const std::string& directory, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(gameDir / directory, ec)) {
      if (entry.is_regular_file(ec) && entry.path().extension() == extension) {
        names.push_back(directory + "/" + entry.path().filename().string());
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  return source;
}

} // namespace vendrimoor
