/*
 * Writes the bot files of a skin in two ways: it builds a file's text as lines in memory and hands
 * them to WriteLines, or it copies a template's bytes with ReadBytes and WriteBytes. WriteBotFiles
 * is the one entry point. It makes the directories, then checks each AI file with Absent against a
 * fresh listing of the bots directory before writing it, while the .bot definition is written on
 * every call. The character file repeats one skill block for levels 1, 4 and 5, all taken from the
 * same BotProfile and WizardState.
 */
#include "bot/BotFiles.h"

#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "state/AsciiCase.h"
#include "state/NumberText.h"
#include "state/SafeName.h"

#include <string>
#include <system_error>
#include <vector>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

constexpr const char* CreatedBy = "// A bot file created by vendrimoor //";

// text followed by blanks up to the given length.
std::string PadTo(std::string text, std::size_t length) {
  // Text already at or past the length comes back unchanged, never cut. For example, "#define
  // W_GRENADELAUNCHER" has 25 characters, so padding it to 32 adds 7 blanks.
  if (text.size() < length) {
    text.append(length - text.size(), ' ');
  }
  return text;
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Makes one directory level only, never its parents. An existing directory is accepted, also one
// reached through a symlink, because is_directory follows links.
void MakeDirectory(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    return;
  }
  // A file in the directory's place: the system would only say "File exists".
  if (fs::exists(fs::symlink_status(path, ec))) {
    throw FileError(path, "it is not a directory, but a directory of this name is needed here");
  }
  // create_directory returns false without an error when the directory already exists by then, so
  // only a set error code throws.
  if (!fs::create_directory(path, ec) && ec) {
    throw FileError(path, ec.message());
  }
}

// True when listing the directory finds no regular file whose stored name equals name
// exactly, letter case included. A file named differently only in case counts as absent.
bool Absent(const fs::path& directory, const std::string& name) {
  // An entry whose type cannot be read counts as not regular and is passed over. An error partway
  // through the listing ends the loop and throws, so nothing is written after a partial listing.
  std::error_code ec;
  fs::directory_iterator it(directory, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (it->path().filename().string() == name && it->is_regular_file(typeError)) {
      return false;
    }
  }
  if (ec) {
    throw FileError(directory, ec.message());
  }
  return true;
}

// Five lines. The name and the model path both use SkinName, aifile points to the character file,
// and color is the rail colour number. For example, skin Rex on model mymodel gives "model
// mymodel/Rex" and "aifile bots/Rex_c.c".
std::vector<std::string> BotDefinitionLines(const WizardState& state, const BotProfile& profile) {
  const std::string& skin = state.SkinName;
  return {
    "{",
    "name        " + skin,
    "model       " + state.ModelName + "/" + skin,
    "aifile bots/" + skin + "_c.c",
    "color       " + NumberText(profile.RailColour),
    "}",
  };
}

// The name is padded to 32 columns and the value follows. For example, W_RAILGUN at 70 gives
// "#define W_RAILGUN" (17 characters), then 15 blanks, then 70 from column 33.
std::string WeaponLine(const std::string& name, int value) {
  return PadTo("#define " + name, 32) + NumberText(value);
}

// The lines list the weapons in a different order from WeaponPositions: the shotgun comes before
// the machinegun here. Every value is a slider position already clamped to 0 to 100 by
// MakeBotProfile.
std::vector<std::string> WeaponWeightLines(const BotProfile& profile) {
  return {
    CreatedBy,
    "#include \"inv.h\"",
    "",
    WeaponLine("W_GAUNTLET", profile.Gauntlet),
    WeaponLine("W_SHOTGUN", profile.Shotgun),
    WeaponLine("W_MACHINEGUN", profile.Machinegun),
    WeaponLine("W_GRENADELAUNCHER", profile.GrenadeLauncher),
    WeaponLine("W_ROCKETLAUNCHER", profile.RocketLauncher),
    WeaponLine("W_RAILGUN", profile.RailGun),
    WeaponLine("W_BFG10K", profile.Bfg10K),
    WeaponLine("W_LIGHTNING", profile.LightningGun),
    WeaponLine("W_PLASMAGUN", profile.PlasmaGun),
    // The grapple weight is fixed, and one column further left than the others.
    PadTo("#define W_GRAPPLE", 32) + "50",
    "",
    "//",
    "#include \"fw_weap.c\"",
  };
}

// Two blanks, the key, blanks up to column 44, the value from column 45.
std::string Characteristic(const std::string& key, const std::string& value) {
  // The longest key used, CHARACTERISTIC_CHAT_ENTEREXITGAME, has 33 letters, so with its two
  // leading blanks it still gets 9 blanks of padding, and every value starts in the same column.
  return PadTo("  " + key, 44) + value;
}

void AppendSkillBlock(std::vector<std::string>& lines, int skill, const WizardState& state,
                      const BotProfile& profile) {
  // The three blocks differ only in the skill number, the trailing blank of the gender in block 1
  // and the separator in block 4. The profile supplies the texts made by MakeBotProfile; every
  // other characteristic is a fixed number.
  const std::string& skin = state.SkinName;
  // Block 1 ends the gender line with a blank and block 4 has two blanks as the separator
  // before the item weights; the game's parser reads past both.
  const std::string gender = Quoted(profile.botsex) + (skill == 1 ? " " : "");
  // In blocks 1 and 5 the separator is empty, so a plain empty line stands in its place.
  const std::string separator = skill == 4 ? "  " : "";
  // CHAT_NAME is the skin name lowered by AsciiLower, while NAME and the three file paths keep the
  // skin's letter case.
  const std::vector<std::string> block = {
    "skill " + std::to_string(skill),
    "{",
    Characteristic("CHARACTERISTIC_NAME", Quoted(skin)),
    Characteristic("CHARACTERISTIC_GENDER", gender),
    Characteristic("CHARACTERISTIC_ATTACK_SKILL", profile.AttackSkill),
    Characteristic("CHARACTERISTIC_WEAPONWEIGHTS", Quoted("bots/" + skin + "_w.c")),
    Characteristic("CHARACTERISTIC_AIM_SKILL", profile.AimSkill),
    Characteristic("CHARACTERISTIC_AIM_ACCURACY", profile.AimAccuracy),
    Characteristic("CHARACTERISTIC_VIEW_FACTOR", "0.25"),
    Characteristic("CHARACTERISTIC_VIEW_MAXCHANGE", "180"),
    Characteristic("CHARACTERISTIC_REACTIONTIME", profile.ReactionTime),
    "",
    Characteristic("CHARACTERISTIC_CHAT_FILE", Quoted("bots/" + skin + "_t.c")),
    Characteristic("CHARACTERISTIC_CHAT_NAME", Quoted(AsciiLower(skin))),
    Characteristic("CHARACTERISTIC_CHAT_CPM", "400"),
    Characteristic("CHARACTERISTIC_CHAT_INSULT", "0.375"),
    Characteristic("CHARACTERISTIC_CHAT_MISC", "0.5"),
    Characteristic("CHARACTERISTIC_CHAT_STARTENDLEVEL", "0.5"),
    Characteristic("CHARACTERISTIC_CHAT_ENTEREXITGAME", "0.5"),
    Characteristic("CHARACTERISTIC_CHAT_KILL", "0.5"),
    Characteristic("CHARACTERISTIC_CHAT_DEATH", "0.5"),
    Characteristic("CHARACTERISTIC_CHAT_ENEMYSUICIDE", "0.5"),
    Characteristic("CHARACTERISTIC_CHAT_HITTALKING", "0.15"),
    Characteristic("CHARACTERISTIC_CHAT_HITNODEATH", "0.5"),
    Characteristic("CHARACTERISTIC_CHAT_HITNOKILL", "0.5"),
    Characteristic("CHARACTERISTIC_CHAT_RANDOM", "0.5"),
    Characteristic("CHARACTERISTIC_CHAT_REPLY", "0.3"),
    "",
    Characteristic("CHARACTERISTIC_CROUCHER", profile.Croucher),
    Characteristic("CHARACTERISTIC_JUMPER", profile.Jumper),
    Characteristic("CHARACTERISTIC_WEAPONJUMPING", profile.WeaponJumping),
    Characteristic("CHARACTERISTIC_GRAPPLE_USER", profile.GrappleUser),
    separator,
    Characteristic("CHARACTERISTIC_ITEMWEIGHTS", Quoted("bots/" + skin + "_i.c")),
    Characteristic("CHARACTERISTIC_AGGRESSION", profile.Aggression),
    Characteristic("CHARACTERISTIC_SELFPRESERVATION", "0.5"),
    Characteristic("CHARACTERISTIC_VENGEFULNESS", "0.5"),
    Characteristic("CHARACTERISTIC_CAMPER", "0.5"),
    "",
    Characteristic("CHARACTERISTIC_EASY_FRAGGER", "0.5"),
    Characteristic("CHARACTERISTIC_ALERTNESS", profile.Alertness),
    "}",
  };
  // The block is added to the end, so the call order in CharacterLines decides the order of the
  // skill levels in the file.
  lines.insert(lines.end(), block.begin(), block.end());
}

std::vector<std::string> CharacterLines(const WizardState& state, const BotProfile& profile) {
  // The file starts with the CreatedBy mark, the chars.h include and an empty line. An empty line
  // then separates each pair of blocks, and none follows the last.
  std::vector<std::string> lines = {CreatedBy, "#include \"chars.h\"", ""};
  AppendSkillBlock(lines, 1, state, profile);
  lines.emplace_back();
  AppendSkillBlock(lines, 4, state, profile);
  lines.emplace_back();
  AppendSkillBlock(lines, 5, state, profile);
  return lines;
}

} // namespace

bool CanNameBot(const std::string& skinName) {
  // Only the space character is tested. A tab passes, and so does an empty name.
  return skinName.find(' ') == std::string::npos;
}

fs::path BotFilesDirectory(const WizardState& state) {
  return fs::path(state.BaseDir) / "botfiles" / "bots";
}

fs::path BotDefinitionPath(const WizardState& state) {
  return PathInside(fs::path(state.BaseDir) / "scripts", state.SkinName + ".bot");
}

void WriteBotFiles(const WizardState& state, const BotProfile& profile) {
  const fs::path bots = BotFilesDirectory(state);
  // Templates are read from the program's start directory, not from BaseDir, so a missing aifiles
  // folder there fails the call at the first copy.
  const fs::path templates = fs::path(state.StartDir) / "aifiles";
  const std::string& skin = state.SkinName;

  std::error_code ec;
  // When the bots directory already exists, nothing is made. Otherwise botfiles is made before
  // bots, because MakeDirectory makes only one level.
  if (!fs::is_directory(bots, ec)) {
    MakeDirectory(bots.parent_path());
    MakeDirectory(bots);
  }

  if (Absent(bots, skin + "_i.c")) {
    // The item weights are copied byte for byte from the template; the profile does not change
    // them.
    WriteBytes(PathInside(bots, skin + "_i.c"), ReadBytes(templates / "default_i.c"));
  }

  MakeDirectory(BotDefinitionPath(state).parent_path());
  // Written even when the AI files already exist, so the model and rail colour follow the latest
  // choice while an older _w.c and _c.c keep their earlier values.
  WriteLines(BotDefinitionPath(state), BotDefinitionLines(state, profile));

  if (Absent(bots, skin + "_w.c")) {
    WriteLines(PathInside(bots, skin + "_w.c"), WeaponWeightLines(profile));
  }

  if (Absent(bots, skin + "_t.c")) {
    const fs::path chatmain = bots / "chatmain";
    const fs::path chathead = bots / "chathead";
    // chatmain receives the template and chathead the "chat" line, and both are overwritten on
    // every chat write. Joining head first, skin Rex gives a file that starts with chat "Rex" and
    // continues with the template's opening brace.
    WriteBytes(chatmain, ReadBytes(templates / "default_t.c"));
    WriteLines(chathead, {"chat " + Quoted(skin)});
    WriteBytes(PathInside(bots, skin + "_t.c"), ReadBytes(chathead) + ReadBytes(chatmain));
  }

  if (Absent(bots, skin + "_c.c")) {
    // Written last, so if an earlier step throws, the character file is left as it was.
    WriteLines(PathInside(bots, skin + "_c.c"), CharacterLines(state, profile));
  }
}

} // namespace vendrimoor
