/*
 * Builds the list file and the command line for the external archiver. ArchiveListLines gathers
 * every path the skin needs, and WriteArchiveList writes them to BaseDir/zipfilelist.
 * ArchiverCommand refers to that list only as "@zipfilelist", relative to the archiver's working
 * directory. The list must therefore be written before RunArchiver starts the archiver in BaseDir.
 * CanRunArchiver tells whether a command can be made at all when adding to an existing archive.
 */
#include "pack/Archiver.h"

#include <algorithm>

#include "platform/Process.h"
#include "platform/TextFile.h"
#include "skin/TeamSkin.h"
#include "state/SafeName.h"

namespace vendrimoor {

namespace fs = std::filesystem;

fs::path ArchiveListPath(const WizardState& state) {
  return fs::path(state.BaseDir) / "zipfilelist";
}

std::vector<std::string> ArchiveListLines(const WizardState& state, bool botFlag, bool readmeFlag) {
  const std::string& skin = state.SkinName;
  // With ModelName "sarge" every model file line starts "models\players\sarge\", ending in a
  // backslash so that names are simply appended.
  const std::string modelDir = "models\\players\\" + state.ModelName + "\\";
  std::vector<std::string> lines;
  if (botFlag) {
    lines.push_back("scripts\\" + skin + ".bot");
    // These four lines and the .bot script make up the five bot lines.
    for (const char* ending : {"_w.c", "_i.c", "_t.c", "_c.c"}) {
      lines.push_back("botfiles\\bots\\" + skin + ending);
    }
  }
  for (int i = 0; i < TableSize; ++i) {
    if (state.SlotCodes[i] != FreeEntry) {
      lines.push_back(modelDir + state.SlotImages[i]);
    }
  }
  // Runs teamFiles for each team in MadeTeams order, turns its "/" separators into "\" and puts
  // each name under the model directory, so a team file in the skin's folder keeps its
  // subdirectory.
  const auto teamLines = [&](auto teamFiles) {
    for (Team team : MadeTeams(state)) {
      for (std::string name : teamFiles(team)) {
        std::replace(name.begin(), name.end(), '/', '\\');
        lines.push_back(modelDir + name);
      }
    }
  };
  teamLines([&](Team team) { return TeamImages(state, team); });
  // Shader files come after all slot images and team images, matching the order given in the
  // header.
  for (int i = 0; i < TableSize; ++i) {
    if (state.ShaderFiles[i] != FreeEntry) {
      lines.push_back("scripts\\" + state.ShaderFiles[i]);
    }
  }
  for (int i = 0; i < TableSize; ++i) {
    if (!state.PartCodes[i].empty()) {
      lines.push_back(modelDir + state.PartNames[i] + "_" + skin + ".skin");
    }
  }
  teamLines([&](Team team) {
    std::vector<std::string> names;
    // Part entries end at the first empty code here, while the loop above skips empty codes and
    // goes on.
    for (int i = 0; i < TableSize && !state.PartCodes[i].empty(); ++i) {
      names.push_back(TeamSkinFileName(state, i, team));
    }
    return names;
  });
  if (readmeFlag) {
    lines.push_back(modelDir + "readme_" + skin + ".txt");
  }
  // The wildcard is left to the archiver; ArchiveListEntries and AddWizardFiles expand it
  // themselves when they need the names.
  lines.push_back(modelDir + "icon_" + skin + ".*");
  teamLines([&](Team team) { return std::vector<std::string>{TeamIconFileName(state, team)}; });
  return lines;
}

void WriteArchiveList(const WizardState& state, bool botFlag, bool readmeFlag) {
  WriteLines(ArchiveListPath(state), ArchiveListLines(state, botFlag, readmeFlag));
}

std::string ArchiverCommandLine::Text() const {
  std::string text = Program.string();
  for (const auto& argument : Arguments) {
    text += ' ';
    text += argument;
  }
  return text;
}

ArchiverCommandLine ArchiverCommand(const WizardState& state, bool addToExisting) {
  ArchiverCommandLine command;
  command.Program = fs::path(state.ArchiverDir) / ArchiverFileName;
  const std::string archive = addToExisting
                                ? state.PackFileName
                                : "skin-" + state.ModelName + "-" + state.SkinName + ".pk3";
  // The archiver resolves the archive against BaseDir, its working directory.
  PathInside(state.BaseDir, archive);
  // "@zipfilelist" relies on WriteArchiveList having put the list in BaseDir, which is the
  // archiver's working directory.
  command.Arguments = {addToExisting ? "-arP" : "-rP", archive, "@zipfilelist"};
  return command;
}

bool CanRunArchiver(const WizardState& state, bool addToExisting) {
  return !addToExisting || !state.PackFileName.empty();
}

void RunArchiver(const WizardState& state, const ArchiverCommandLine& command) {
  // A relative program would be looked up in PATH or against the child's directory;
  // the wizard keeps relative paths relative to its start directory.
  fs::path program = FromStartDir(state, command.Program);
  // Made absolute here, since the child starts in BaseDir and would otherwise look the program up
  // there or on PATH.
  if (program.is_relative()) {
    program = fs::absolute(program);
  }
  StartDetached(program, command.Arguments, FromStartDir(state, state.BaseDir));
}

} // namespace vendrimoor
