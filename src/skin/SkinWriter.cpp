/*
 * Builds each part's .skin contents from the description's skin lines and writes them. PartLines
 * picks out the part's lines and passes "--" text through unchanged; each slot line goes to a
 * callback. SkinLines fills slot lines with the chosen images, and SkinLinesSoFar falls back to
 * the default skin's line for slots not yet chosen. WriteSkin builds every path before writing and
 * then writes one file per part.
 */
#include "skin/SkinWriter.h"

#include "engine/Skin.h"
#include "platform/TextFile.h"
#include "skin/SlotSequence.h"
#include "state/SafeName.h"

namespace vendrimoor {

namespace fs = std::filesystem;

fs::path SkinFilePath(const WizardState& state, int part) {
  return PathInside(ModelDirectory(state), state.PartNames[part] + "_" + state.SkinName + ".skin");
}

namespace {

// The lines of one part, in the description's order: a "--" line as it stands, and for
// every other line of the part what slotLine adds, given the line's slot code and its text.
template <typename SlotLine>
std::vector<std::string> PartLines(const WizardState& state,
                                   const std::vector<std::string>& description, int part,
                                   SlotLine slotLine) {
  const std::string& partCode = state.PartCodes[part];
  std::vector<std::string> lines;
  for (const auto& line : description) {
    // A four-character line passes and gives empty text; an empty part code never matches two
    // characters.
    if (line.size() <= 3 || line.compare(0, 2, partCode) != 0) {
      continue;
    }
    const std::string code = line.substr(2, 2);
    const std::string text = line.substr(4);
    if (code == "--") {
      lines.push_back(text);
    } else {
      // The callback may add several lines or none.
      slotLine(code, text, lines);
    }
  }
  return lines;
}

} // namespace

std::vector<std::string> SkinLines(const WizardState& state,
                                   const std::vector<std::string>& description, int part) {
  const auto slotLine = [&](const std::string& code, const std::string& text,
                            std::vector<std::string>& lines) {
    // A code used by several slots gives one line per slot, in slot order; a code matching no slot
    // gives nothing.
    for (int slot = 0; slot < TableSize && state.SlotCodes[slot] != FreeEntry; ++slot) {
      if (state.SlotCodes[slot] == code) {
        lines.push_back(text + state.SlotImages[slot]);
      }
    }
  };
  return PartLines(state, description, part, slotLine);
}

std::vector<std::string> SkinLinesSoFar(const WizardState& state,
                                        const std::vector<std::string>& description, int part,
                                        const std::vector<std::string>& defaultSkin) {
  // The default skin is parsed once per call, not once per line.
  const Skin own = ParseSkin(JoinLines(defaultSkin));
  const auto slotLine = [&](const std::string& code, const std::string& text,
                            std::vector<std::string>& lines) {
    // One unchosen slot with the code is enough for the default line. For slots 2 and 5 with the
    // same code where only 2 is chosen, the output is the text plus image 2, then the default
    // skin's line.
    bool ownLine = false;
    for (int slot = 0; slot < TableSize && state.SlotCodes[slot] != FreeEntry; ++slot) {
      if (state.SlotCodes[slot] != code) {
        continue;
      }
      if (SlotChosen(state, slot)) {
        lines.push_back(text + state.SlotImages[slot]);
      } else {
        ownLine = true;
      }
    }
    const Skin surface = ParseSkin(text);
    if (ownLine && !surface.Surfaces.empty()) {
      if (const SkinSurface* entry = own.find(surface.Surfaces[0].Surface)) {
        // The default skin's own spelling of surface and shader is written, not the description's
        // text.
        lines.push_back(entry->Surface + "," + entry->Shader);
      }
    }
  };
  return PartLines(state, description, part, slotLine);
}

void WriteSkin(const WizardState& state) {
  // Every file name is checked before the first file is written.
  std::vector<fs::path> files;
  // Building all paths first means a part or skin name that leads outside the model directory
  // throws before any file is touched.
  for (int part = 0; part < TableSize && !state.PartCodes[part].empty(); ++part) {
    files.push_back(SkinFilePath(state, part));
  }
  const auto description = ReadLines(FromStartDir(state, state.ModelConfigPath));
  for (std::size_t part = 0; part < files.size(); ++part) {
    // files[part] and part index i line up, because both loops stop at the same first empty code.
    WriteLines(files[part], SkinLines(state, description, static_cast<int>(part)));
  }
}

} // namespace vendrimoor
