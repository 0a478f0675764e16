#pragma once

// "Create PK3" makes the archive skin-<model>-<skin>.pk3 anew, holding exactly the skin's
// files. When an archive of that name exists already, the files of it that the new one
// would not hold (a bot, a readme or a team skin packed earlier) are named before they go.

#include "pack/Archiver.h"
#include "state/WizardState.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vendrimoor {

// "skin-" + ModelName + "-" + SkinName + ".pk3", the archive "Create PK3" makes in BaseDir.
std::string NewArchiveName(const WizardState& state);

// The entry names the archiver stores for the archive list, in "/" form: each listed file
// that exists below BaseDir, and for the icon line every file of the model directory whose
// name begins with "icon_" + SkinName + "." (letter case counting, so that on a file system
// that ignores case a file is rather reported as dropped than dropped unreported).
std::vector<std::string> ArchiveListEntries(const WizardState& state, bool botFlag,
                                            bool readmeFlag);

// The existing archive NewArchiveName and what making it anew would drop.
struct ExistingArchive {
  bool Exists = false;
  std::filesystem::path Path;
  std::vector<std::string> Dropped; // its entries the new archive lacks, in stored order
  std::string Unreadable;           // why it cannot be read as an archive; "" when it can
};

// Looks at the archive "Create PK3" would replace. An entry counts as kept when the new
// archive holds a file of the same game path (letter case aside, as the game finds it).
ExistingArchive LookAtExistingArchive(const WizardState& state, bool botFlag, bool readmeFlag);

// The command that adds the skin's files to the existing archive NewArchiveName and keeps
// its other entries: "-arP" in place of "-rP".
ArchiverCommandLine KeepEntriesCommand(const WizardState& state);

} // namespace vendrimoor
