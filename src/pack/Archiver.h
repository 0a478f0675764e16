#pragma once

#include "state/WizardState.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vendrimoor {

// The archiver's file name in ArchiverDir.
#ifdef _WIN32
inline constexpr std::string_view ArchiverFileName = "wzzip.exe";
#else
inline constexpr std::string_view ArchiverFileName = "wzzip";
#endif

// The list file the archiver reads: BaseDir + "zipfilelist".
std::filesystem::path ArchiveListPath(const WizardState& state);

// The lines of the archive list, paths relative to BaseDir joined by "\" (the archiver's
// input format on every platform): the five bot files when botFlag is set, the image of
// every used slot, every used shader file, the .skin file of every part, the readme when
// readmeFlag is set, and the icon as "icon_" + SkinName + ".*". All 16 entries of each
// table are visited; free entries are skipped, duplicates are kept.
std::vector<std::string> ArchiveListLines(const WizardState& state, bool botFlag, bool readmeFlag);

// Creates or replaces the archive list, every line ended by CR LF. Throws FileError.
void WriteArchiveList(const WizardState& state, bool botFlag, bool readmeFlag);

// How the archiver is started: the program and its arguments, each passed as it stands.
struct ArchiverCommandLine {
  std::filesystem::path Program;
  std::vector<std::string> Arguments;

  // The command as a user would type it: the program and the arguments joined by one
  // blank each, nothing quoted. For display only; it is never handed to a shell.
  std::string Text() const;
};

// The command that makes a new archive "skin-" + ModelName + "-" + SkinName + ".pk3"
// ("-rP"), or that adds to the existing archive PackFileName ("-arP") when
// addToExisting is set; either way the list is "@zipfilelist". Throws NameOutsideDirectory
// when the archive's name would lead out of BaseDir.
ArchiverCommandLine ArchiverCommand(const WizardState& state, bool addToExisting);

// False when the archive would be added to an existing one but none was chosen
// (PackFileName is ""): then neither the list nor the archiver should be made.
bool CanRunArchiver(const WizardState& state, bool addToExisting);

// Starts the archiver detached, with BaseDir as its working directory, and returns at
// once; the wizard's own current directory stays as it is. Throws FileError naming the
// program (or BaseDir) and the reason when it cannot be started.
void RunArchiver(const WizardState& state, const ArchiverCommandLine& command);

} // namespace vendrimoor
