#include "render/GameSource.h"

#include "engine/GameFiles.h"
#include "engine/GameLocation.h"
#include "state/AsciiCase.h"

namespace vendrimoor {

GameSource OpenGameSource(const std::filesystem::path& gameDir) {
  return OpenGameSource(LocateGame(gameDir));
}

GameSource OpenGameSource(const GameLocation& location) {
  GameSource source;
  auto files = std::make_shared<const GameFiles>(location);
  for (const ArchiveProblem& problem : files->problems()) {
    source.Problems.push_back(problem.Archive.string() + ": " + problem.Reason);
  }
  source.Files = files;
  source.Read = [files](const std::string& gamePath) { return files->readFile(gamePath); };
  // The engine lists a directory's files once each; a name defined by two scripts is
  // decided by their order (see ShaderIndex), here the names' order.
  source.List = [files](const std::string& directory, const std::string& extension) {
    std::vector<std::string> names;
    for (const GameEntry& entry : files->list(directory)) {
      if (entry.Type == GameEntry::Kind::File && EndsWithIgnoringAsciiCase(entry.Name, extension)) {
        names.push_back(directory + "/" + entry.Name);
      }
    }
    return names;
  };
  return source;
}

} // namespace vendrimoor
