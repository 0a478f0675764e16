/*
 * Builds a GameSource around one GameFiles view that the Read and List callbacks share by pointer,
 * so the view and its open archives live as long as any copy of the source or of its callbacks.
 */
#include "engine/GameSource.h"

#include "engine/GameFiles.h"
#include "engine/GameLocation.h"

namespace vendrimoor {

GameSource OpenGameSource(const std::filesystem::path& gameDir) {
  return OpenGameSource(LocateGame(gameDir));
}

GameSource OpenGameSource(const GameLocation& location) {
  GameSource source;
  auto files = std::make_shared<const GameFiles>(location);
  // Each problem becomes one line of the form "archive: reason".
  for (const ArchiveProblem& problem : files->problems()) {
    source.Problems.push_back(problem.Archive.string() + ": " + problem.Reason);
  }
  source.Files = files;
  source.Read = [files](const std::string& gamePath) { return files->readFile(gamePath); };
  source.List = [files](const std::string& directory, const std::string& extension) {
    return files->listInEngineOrder(directory, extension);
  };
  return source;
}

} // namespace vendrimoor
