/*
 * Builds a paint description for each player model from its *_default.skin files, and checks
 * existing descriptions against those skins. DescribeGame walks the game's players directory,
 * loose or archived, reads each model's default skins, turns them into lines with DescribeModel
 * and writes model.cfg into the output directory. CheckGame reads those .cfg files back and runs
 * CheckDescription on each. A description holds part lines (":" + code + name), then slot lines
 * ("#" + two digits + label), then one line for each skin line. Both entry points collect messages
 * in a DescribeReport, so one model's failure does not stop the others.
 */
#include "skin/Describer.h"

#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "state/AsciiCase.h"
#include "state/SafeName.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

constexpr int MaxEntries = 16; // the wizard's part and slot tables hold 16 entries each
constexpr std::string_view DefaultSuffix = "_default.skin";
constexpr std::string_view Blanks = " \t";

// Returns a view into text. Only spaces and tabs count as blanks.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(Blanks);
  return text.substr(first, last - first + 1);
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The surface of a skin line: the text before the first ",", without blanks.
std::string_view SurfaceOf(std::string_view line) {
  // With no comma, find gives npos and substr takes the whole line, so a line without a comma is
  // all surface.
  return Trim(line.substr(0, line.find(',')));
}

// A skin line "surface,reference" whose reference names an image file.
struct ImageReference {
  std::size_t Start = 0;  // where the reference starts in the line
  std::string Reference;  // as written, without surrounding blanks
  std::string FileName;   // the reference's last path component
};

// Only the trimmed text after the first comma is tested, lower-cased, against the four extensions.
// At least one character must come before the extension, so ",.png" is no image. Start is the
// first non-blank after the comma, where the trimmed reference begins, so line.substr(0, Start)
// keeps the surface, the comma and the spacing as written.
std::optional<ImageReference> FindImage(std::string_view line) {
  const auto comma = line.find(',');
  if (comma == std::string_view::npos) {
    return std::nullopt;
  }
  const auto reference = Trim(line.substr(comma + 1));
  const auto lower = AsciiLower(reference);
  static constexpr std::array<std::string_view, 4> Extensions = {".tga", ".jpg", ".jpeg", ".png"};
  const bool image = std::any_of(Extensions.begin(), Extensions.end(), [&](std::string_view ext) {
    return lower.size() > ext.size() && EndsWith(lower, ext);
  });
  if (!image) {
    return std::nullopt;
  }
  ImageReference found;
  found.Start = line.find_first_not_of(Blanks, comma + 1);
  found.Reference = std::string(reference);
  // Both slash kinds split, so "models\players\x\a.tga" gives the file name a.tga.
  const auto slash = reference.find_last_of("/\\");
  found.FileName = std::string(slash == std::string_view::npos ? reference : reference.substr(slash + 1));
  return found;
}

// Head, upper and lower first, top to bottom as a painter sees the model; then by name.
int PartRank(const std::string& name) {
  static constexpr std::array<std::string_view, 3> Known = {"head", "upper", "lower"};
  const auto it = std::find(Known.begin(), Known.end(), name);
  // Unknown names all get rank 3, after head (0), upper (1) and lower (2). The caller breaks ties
  // by name.
  return static_cast<int>(it - Known.begin());
}

std::string PartPhrase(const std::string& name) {
  if (name == "upper") {
    return "upper body";
  }
  if (name == "lower") {
    return "lower body";
  }
  return name;
}

// Example: head, upper body and lower body join as "head, upper body and lower body". One phrase
// stays as it is, and none gives an empty string.
std::string JoinPhrases(const std::vector<std::string>& phrases) {
  std::string joined;
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    if (i > 0) {
      joined += i + 1 == phrases.size() ? " and " : ", ";
    }
    joined += phrases[i];
  }
  return joined;
}

// Part codes from the part name ("up" for upper) where its first two characters are
// letters or digits and still free, else "p0", "p1", ... Codes never start with ":" or
// "#", which would turn a skin line into a part or slot line.
std::vector<std::string> PartCodesFor(const std::vector<DefaultSkin>& skins) {
  std::vector<std::string> codes;
  std::set<std::string> used;
  for (const auto& skin : skins) {
    std::string code = AsciiLower(skin.PartName.substr(0, 2));
    // A name shorter than two characters, a non-alphanumeric first pair or a code already taken
    // goes to the fallback. For example, parts "upper" and "uppertail" get "up" and "p0".
    const bool usable = code.size() == 2 && std::isalnum(static_cast<unsigned char>(code[0])) &&
                        std::isalnum(static_cast<unsigned char>(code[1])) && !used.contains(code);
    if (!usable) {
      // The fallback tries p0 to p9, then pa to pz. DescribeModel allows at most 16 parts, so at
      // most 15 codes are taken and a free one is always found among the 36.
      static constexpr std::string_view Digits = "0123456789abcdefghijklmnopqrstuvwxyz";
      for (char c : Digits) {
        code = std::string("p") + c;
        if (!used.contains(code)) {
          break;
        }
      }
    }
    used.insert(code);
    codes.push_back(code);
  }
  return codes;
}

// Slot codes "01" to "16": never "##" (end of list) or "--" (no image).
std::string SlotCode(std::size_t index) {
  const auto number = index + 1;
  // Index 0 gives "01" and index 15 gives "16". The index must stay below 99 to fit two digits,
  // and the 16-slot limit keeps it at 15 or less.
  return std::string{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

// One distinct image reference, compared exactly as written, with the parts and surfaces that use
// it. SeenSurfaces drops repeats that differ only in case, while Surfaces keeps the first
// spelling.
struct Slot {
  std::string Reference;
  std::string FileName;
  std::vector<std::string> Parts;    // part phrases, in part order
  std::vector<std::string> Surfaces; // as written, each once
  std::set<std::string> SeenSurfaces; // lower case
};

// The default image as the label names it: its file name when it lies in the model's own
// directory, else its path below models/players (sarge's default borrows
// grism/enkiskin.tga), so that the painter knows which picture to paint over.
std::string DefaultImageName(const std::string& modelName, const Slot& slot) {
  const std::string players = "models/players/";
  std::string reference = slot.Reference;
  std::replace(reference.begin(), reference.end(), '\\', '/');
  const std::string lower = AsciiLower(reference);
  // With model sarge, "models\players\sarge\skin.tga" gives skin.tga. The match ignores case after
  // backslashes become slashes.
  if (lower == AsciiLower(players + modelName + "/" + slot.FileName)) {
    return slot.FileName;
  }
  // "Models/Players/grism/x.tga" gives grism/x.tga, in the reference's own case. A reference
  // outside models/players is kept whole.
  return lower.starts_with(players) ? reference.substr(players.size()) : reference;
}

std::string SlotLabel(const std::string& modelName, const Slot& slot) {
  std::string label = JoinPhrases(slot.Parts);
  std::string surfaces;
  for (const auto& surface : slot.Surfaces) {
    surfaces += (surfaces.empty() ? "" : ", ") + surface;
  }
  if (!surfaces.empty()) {
    label += " (" + surfaces + ")";
  }
  // Example: parts upper body and lower body with surfaces u_torso and l_legs give "upper body and
  // lower body (u_torso, l_legs), like skin.tga".
  return label + ", like " + DefaultImageName(modelName, slot);
}

std::string CountText(std::size_t count, const char* what) {
  return std::to_string(count) + " " + what;
}

void Add(DescribeReport& report, DescribeMessage::Kind type, std::string text) {
  report.Messages.push_back({type, std::move(text)});
}

constexpr std::string_view PlayersDir = "models/players";

// The game's players directory as messages name it: below the user's game directory.
fs::path PlayersPath(const GameFiles& game) {
  return game.location().User / "models" / "players";
}

// Archives of the game that cannot be read, as warnings: the rest of the game still counts.
void WarnAboutArchives(const GameFiles& game, DescribeReport& report) {
  for (const auto& problem : game.problems()) {
    Add(report, DescribeMessage::Kind::Warning, problem.Archive.string() + ": " + problem.Reason);
  }
}

// False, with the problem reported, when the game has no players directory at all, loose
// or in an archive.
bool HasPlayers(const GameFiles& game, DescribeReport& report) {
  std::error_code ec;
  // ec is set only when the check itself fails. A plainly missing directory leaves ec clear, so
  // the message gives "No such file or directory" instead.
  if (fs::is_directory(PlayersPath(game), ec) || game.archivesHold(PlayersDir)) {
    return true;
  }
  Add(report, DescribeMessage::Kind::Problem,
      PlayersPath(game).string() + ": cannot read the directory: " +
          (ec ? ec.message() : std::string("No such file or directory")));
  report.Unreadable = true;
  return false;
}

// The model names to visit: those asked for, or every directory below the players
// directory. A players directory that cannot be read is reported as such also when models
// are asked for; a directory entry that cannot be looked at is reported.
std::optional<std::vector<std::string>> ModelNames(const GameFiles& game,
                                                   const DescribeOptions& options,
                                                   DescribeReport& report) {
  std::vector<GameEntry> entries;
  // The listing runs even when models are named, so an unreadable players directory stops the run
  // in both cases.
  try {
    entries = game.list(PlayersDir);
  } catch (const FileError& error) {
    Add(report, DescribeMessage::Kind::Problem, error.what());
    report.Unreadable = true;
    return std::nullopt;
  }
  if (!options.Models.empty()) {
    // Named models are returned as given, unsorted. PlainName filters them later.
    return options.Models;
  }
  std::vector<std::string> names;
  for (const auto& entry : entries) {
    if (entry.Type == GameEntry::Kind::Unreadable) {
      Add(report, DescribeMessage::Kind::Problem,
          (PlayersPath(game) / entry.Name).string() + ": cannot read the directory: " +
              entry.Reason);
    } else if (entry.Type == GameEntry::Kind::Directory) {
      names.push_back(entry.Name);
    }
  }
  // Models are visited and reported in name order, whatever order the listing gives.
  std::sort(names.begin(), names.end());
  return names;
}

// A model name must name one directory below models/players, so that neither it nor its
// description file leads anywhere else, and it goes into the description's lines, which a
// control character would break.
bool PlainName(const std::string& name) {
  // "." and ".." are refused by value. All other characters are judged by ForbiddenNameCharacter.
  return !name.empty() && name != "." && name != ".." && !ForbiddenNameCharacter(name);
}

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Control characters are the bytes below 0x20 and DEL. Bytes of multi-byte UTF-8 are 0x80 or
    // above and pass.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
}

// Refuses names that the description cannot carry: a part name becomes a .skin file name
// and the text of a part line, and the model name and every image name go into lines of
// the description, where a CR or LF would split a line and start another part or slot.
void CheckNames(const std::string& modelName, const std::vector<DefaultSkin>& skins) {
  // Only the model name, the part names and the image references are checked here.
  if (HasControlCharacter(modelName)) {
    throw DescribeError("the model name holds a control character, which a description "
                        "cannot carry");
  }
  for (const auto& skin : skins) {
    const std::string file = skin.PartName + std::string(DefaultSuffix);
    if (const auto c = ForbiddenNameCharacter(skin.PartName)) {
      throw DescribeError("the part name of " + file + " holds " + CharacterText(*c) +
                          ", which cannot be part of a .skin file name");
    }
    for (std::size_t i = 0; i < skin.Lines.size(); ++i) {
      const auto image = FindImage(skin.Lines[i]);
      if (image && HasControlCharacter(image->Reference)) {
        throw DescribeError(file + " line " + std::to_string(i + 1) +
                            ": the image name holds a control character, which a "
                            "description cannot carry");
      }
    }
  }
}

} // namespace

int DescribeReport::Count(DescribeMessage::Kind type) const {
  return static_cast<int>(std::count_if(Messages.begin(), Messages.end(),
                                        [&](const DescribeMessage& m) { return m.Type == type; }));
}

std::vector<std::string> DescribeModel(const std::string& modelName,
                                       std::vector<DefaultSkin> skins) {
  // Names are checked before the counts, so a bad part name is reported even in a model with too
  // many parts.
  CheckNames(modelName, skins);
  if (skins.size() > MaxEntries) {
    throw DescribeError(CountText(skins.size(), "default skins (parts)") +
                        ", more than the 16 a description can hold");
  }
  // Example: lower, head, torso and upper sort to head, upper, lower, torso.
  std::stable_sort(skins.begin(), skins.end(), [](const DefaultSkin& a, const DefaultSkin& b) {
    const int rankA = PartRank(a.PartName);
    const int rankB = PartRank(b.PartName);
    return rankA != rankB ? rankA < rankB : a.PartName < b.PartName;
  });
  // Codes are given after the sort, so parts earlier in description order get first claim on their
  // two-letter codes.
  const auto partCodes = PartCodesFor(skins);

  // Each line's slot (an index into slots) or none.
  std::vector<Slot> slots;
  // lineSlots[part][i] runs parallel to skins[part].Lines[i], so the write loop below pairs each
  // line with its slot without searching again.
  std::vector<std::vector<std::optional<std::size_t>>> lineSlots(skins.size());
  for (std::size_t part = 0; part < skins.size(); ++part) {
    for (const auto& line : skins[part].Lines) {
      const auto image = FindImage(line);
      if (!image) {
        lineSlots[part].push_back(std::nullopt);
        continue;
      }
      // Slots match on the reference text exactly, so "Skin.tga" and "skin.tga", or different
      // slashes, make two slots. Slot numbers follow first appearance in sorted part order.
      auto slot = std::find_if(slots.begin(), slots.end(),
                               [&](const Slot& s) { return s.Reference == image->Reference; });
      if (slot == slots.end()) {
        slots.push_back({image->Reference, image->FileName, {}, {}, {}});
        slot = slots.end() - 1;
      }
      const auto phrase = PartPhrase(skins[part].PartName);
      if (std::find(slot->Parts.begin(), slot->Parts.end(), phrase) == slot->Parts.end()) {
        slot->Parts.push_back(phrase);
      }
      const auto surface = std::string(SurfaceOf(line));
      // u_torso and U_TORSO are listed once, under the first spelling. An empty surface, from a
      // line that starts with a comma, is not listed.
      if (!surface.empty() && slot->SeenSurfaces.insert(AsciiLower(surface)).second) {
        slot->Surfaces.push_back(surface);
      }
      // An index is stored rather than the iterator because a later push_back may reallocate
      // slots.
      lineSlots[part].push_back(static_cast<std::size_t>(slot - slots.begin()));
    }
  }
  // This is counted only after every line is grouped, because several lines can share one image.
  // Seventeen distinct references fail even when the part count is within limits.
  if (slots.size() > MaxEntries) {
    throw DescribeError(CountText(slots.size(), "distinct images in the default skins") +
                        ", more than the 16 a description can hold");
  }
  if (slots.empty()) {
    throw DescribeError("the default skins name no image file (.tga, .jpg, .jpeg, .png), "
                        "so there is nothing to paint");
  }

  std::vector<std::string> description;
  for (std::size_t part = 0; part < skins.size(); ++part) {
    // Example: ":upupper". CheckDescription reads the code back from characters 1 and 2 and the
    // name from character 3 on.
    description.push_back(":" + partCodes[part] + skins[part].PartName);
  }
  for (std::size_t slot = 0; slot < slots.size(); ++slot) {
    description.push_back("#" + SlotCode(slot) + SlotLabel(modelName, slots[slot]));
  }
  const std::string modelPath = "models/players/" + modelName + "/";
  for (std::size_t part = 0; part < skins.size(); ++part) {
    const auto& lines = skins[part].Lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const auto& slot = lineSlots[part][i];
      if (slot) {
        const auto start = FindImage(lines[i])->Start;
        // Example: "u_torso, models/players/grism/skin.tga" in part up and slot 02 of model sarge
        // gives "up02u_torso, models/players/sarge/". The blanks after the comma survive, the
        // image path becomes the model's own directory, and the slot code names the image.
        description.push_back(partCodes[part] + SlotCode(*slot) + lines[i].substr(0, start) +
                              modelPath);
      } else {
        // A line without an image keeps its whole text after the part code and "--", as in
        // "he--tag_head,".
        description.push_back(partCodes[part] + "--" + lines[i]);
      }
    }
  }
  return description;
}

// Reads part codes back from the ":" lines, then checks each skin line's surface against the
// default skin of every part sharing that line's code, ignoring case. A multimap lets a code
// shared by several part lines check against each of them. A code with no part line checks
// nothing. A part with no default skin is reported once, through reportedParts.
std::vector<std::string> CheckDescription(const std::vector<std::string>& description,
                                          const std::vector<DefaultSkin>& skins) {
  std::vector<std::string> problems;
  std::multimap<std::string, std::string> partsByCode; // code -> part name
  for (const auto& line : description) {
    if (line.size() >= 3 && line[0] == ':') {
      partsByCode.emplace(line.substr(1, 2), line.substr(3));
    }
  }
  std::map<std::string, std::set<std::string>> surfacesByPart;
  for (const auto& skin : skins) {
    auto& surfaces = surfacesByPart[skin.PartName];
    for (const auto& line : skin.Lines) {
      const auto surface = SurfaceOf(line);
      if (!surface.empty()) {
        surfaces.insert(AsciiLower(surface));
      }
    }
  }
  std::set<std::string> reportedParts;
  for (std::size_t i = 0; i < description.size(); ++i) {
    const auto& line = description[i];
    // A skin line needs a part code, a slot code and at least one more character, so it has at
    // least five characters. The surface starts at character 4.
    if (line.size() < 5 || line[0] == ':' || line[0] == '#') {
      continue;
    }
    const auto surface = SurfaceOf(std::string_view(line).substr(4));
    if (surface.empty()) {
      continue;
    }
    const auto [first, last] = partsByCode.equal_range(line.substr(0, 2));
    for (auto part = first; part != last; ++part) {
      const auto& partName = part->second;
      const std::string skinName = partName + std::string(DefaultSuffix);
      const auto known = surfacesByPart.find(partName);
      if (known == surfacesByPart.end()) {
        if (reportedParts.insert(partName).second) {
          problems.push_back("part " + partName + ": the model has no " + skinName);
        }
      } else if (!known->second.contains(AsciiLower(surface))) {
        problems.push_back("line " + std::to_string(i + 1) + ": surface " + std::string(surface) +
                           " is not in " + skinName);
      }
    }
  }
  return problems;
}

// Lists the model's directory in the game, keeps entries whose name is longer than the suffix and
// ends with it (case-sensitive), sorts them by name and reads each one. The part name is the name
// without the suffix, so upper_default.skin gives upper. A bare "_default.skin" is skipped because
// its part name would be empty.
std::vector<DefaultSkin> ReadDefaultSkins(const GameFiles& game, const std::string& model) {
  const std::string directory = std::string(PlayersDir) + "/" + model;
  std::vector<GameEntry> files;
  for (auto& entry : game.list(directory)) {
    if (entry.Name.size() > DefaultSuffix.size() && EndsWith(entry.Name, DefaultSuffix)) {
      files.push_back(std::move(entry));
    }
  }
  std::sort(files.begin(), files.end(),
            [](const GameEntry& a, const GameEntry& b) { return a.Name < b.Name; });
  std::vector<DefaultSkin> skins;
  for (const auto& file : files) {
    // A directory or unreadable entry with the suffix throws for the whole model, so that model
    // gets no partial description.
    if (file.Type == GameEntry::Kind::Directory) {
      throw FileError(file.Origin.Path, "is a directory");
    }
    if (file.Type == GameEntry::Kind::Unreadable) {
      throw FileError(file.Origin.Path, file.Reason);
    }
    const auto bytes = game.read({directory + "/" + file.Name, file.Size, file.Origin});
    skins.push_back({file.Name.substr(0, file.Name.size() - DefaultSuffix.size()), SplitLines(bytes)});
  }
  return skins;
}

// Order of work: archive warnings; a stop if there is no players directory or it cannot be listed;
// creation of the output directory; then each model on its own. A model's FileError or
// DescribeError becomes a Problem, and the loop moves on.
DescribeReport DescribeGame(const GameFiles& game, const DescribeOptions& options) {
  using Kind = DescribeMessage::Kind;
  DescribeReport report;
  WarnAboutArchives(game, report);
  if (!HasPlayers(game, report)) {
    return report;
  }
  const auto playersDir = PlayersPath(game);
  const auto names = ModelNames(game, options, report);
  if (!names) {
    return report;
  }
  std::error_code ec;
  fs::create_directories(options.OutDir, ec);
  if (ec) {
    Add(report, Kind::Problem, options.OutDir.string() + ": cannot create the directory: " +
                                   ec.message());
    report.Unreadable = true;
    return report;
  }
  for (const auto& model : *names) {
    if (!PlainName(model)) {
      Add(report, Kind::Problem, model + ": not a model name (a directory name below " +
                                     playersDir.string() + " is expected)");
      continue;
    }
    const auto modelDir = PathInside(playersDir, model);
    try {
      const auto skins = ReadDefaultSkins(game, model);
      if (skins.empty()) {
        // Directories without default skins (texture folders shared by several models)
        // are no models; only a model asked for by name is worth a word.
        if (!options.Models.empty()) {
          Add(report, Kind::Problem,
              modelDir.string() + ": no default skins (*_default.skin); " + model +
                  " not described");
        }
        continue;
      }
      // Missing standard parts are warnings only. The model is still described with the parts it
      // has.
      for (const std::string part : {"head", "upper", "lower"}) {
        const bool present = std::any_of(skins.begin(), skins.end(),
                                         [&](const DefaultSkin& s) { return s.PartName == part; });
        if (!present) {
          Add(report, Kind::Warning,
              (modelDir / (part + std::string(DefaultSuffix))).string() + ": missing; " + model +
                  " is described without a " + part + " part");
        }
      }
      const auto description = DescribeModel(model, skins);
      const auto target = PathInside(options.OutDir, model + ".cfg");
      // symlink_status also counts a link whose target is missing as existing, so such a link
      // blocks the write unless Force is set.
      if (!options.Force && fs::exists(fs::symlink_status(target, ec))) {
        Add(report, Kind::Problem,
            target.string() + ": exists and was left as it is (--force replaces it)");
        continue;
      }
      WriteLines(target, description);
      // Counts come from the written lines: ":" lines are parts and "#" lines are slots. Every
      // description line has a prefix, so l[0] is valid, and part codes never start with ":" or
      // "#".
      const auto parts = static_cast<std::size_t>(std::count_if(
          description.begin(), description.end(), [](const std::string& l) { return l[0] == ':'; }));
      const auto slots = static_cast<std::size_t>(std::count_if(
          description.begin(), description.end(), [](const std::string& l) { return l[0] == '#'; }));
      Add(report, Kind::Done,
          "wrote " + target.string() + ": " + CountText(parts, parts == 1 ? "part" : "parts") +
              ", " + CountText(slots, slots == 1 ? "image slot" : "image slots"));
    } catch (const FileError& error) {
      Add(report, Kind::Problem, std::string(error.what()) + "; " + model + " not described");
    } catch (const DescribeError& error) {
      Add(report, Kind::Problem,
          modelDir.string() + ": " + error.what() + "; " + model + " not described");
    }
  }
  return report;
}

DescribeReport DescribeGame(const fs::path& gameDir, const DescribeOptions& options) {
  return DescribeGame(GameFiles(LocateGame(gameDir)), options);
}

// With no models named, the models are the stems of the *.cfg files in the output directory,
// sorted, and an error while listing them stops the check. A missing .cfg is a FileError Problem
// for that model. A model with no default skins only gets a warning. A Done message comes only
// when CheckDescription finds nothing.
DescribeReport CheckGame(const GameFiles& game, const DescribeOptions& options) {
  using Kind = DescribeMessage::Kind;
  DescribeReport report;
  WarnAboutArchives(game, report);
  if (!HasPlayers(game, report)) {
    return report;
  }
  const auto playersDir = PlayersPath(game);
  std::error_code ec;

  std::vector<std::string> models = options.Models;
  if (models.empty()) {
    fs::directory_iterator it(options.OutDir, ec);
    // increment(ec) is used instead of ++, so a failure partway through sets ec and ends the loop
    // instead of throwing.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      // The extension match is case-sensitive, and stem drops only the last extension, so
      // "a.b.cfg" gives the model "a.b".
      if (it->path().extension() == ".cfg") {
        models.push_back(it->path().stem().string());
      }
    }
    if (ec) {
      Add(report, Kind::Problem,
          options.OutDir.string() + ": cannot read the directory: " + ec.message());
      report.Unreadable = true;
      return report;
    }
    std::sort(models.begin(), models.end());
  }

  for (const auto& model : models) {
    if (!PlainName(model)) {
      Add(report, Kind::Problem, model + ": not a model name");
      continue;
    }
    const auto cfg = PathInside(options.OutDir, model + ".cfg");
    try {
      const auto description = ReadLines(cfg);
      const auto modelDir = PathInside(playersDir, model);
      const auto skins = ReadDefaultSkins(game, model);
      if (skins.empty()) {
        Add(report, Kind::Warning,
            cfg.string() + ": not checked, " + modelDir.string() + " holds no default skins");
        continue;
      }
      const auto problems = CheckDescription(description, skins);
      for (const auto& problem : problems) {
        Add(report, Kind::Problem, cfg.string() + ": " + problem);
      }
      if (problems.empty()) {
        Add(report, Kind::Done, "checked " + cfg.string() + ": every surface is in the default skins");
      }
    } catch (const FileError& error) {
      Add(report, Kind::Problem, error.what());
    }
  }
  return report;
}

DescribeReport CheckGame(const fs::path& gameDir, const DescribeOptions& options) {
  return CheckGame(GameFiles(LocateGame(gameDir)), options);
}

} // namespace vendrimoor
