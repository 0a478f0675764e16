/*
 * Keeps, for each shader in the added scripts, its name, its script and the image of its first
 * stage that names one. add checks a script's structure first and drops it whole on failure; find
 * builds a lower-case map lazily, where scripts added later take precedence.
 */
#include "model/ShaderScripts.h"

#include "model/TextParser.h"

namespace vendrimoor {

namespace {

// Lowers ASCII letters only and leaves every other byte unchanged.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lower;
}

// The image a stage's keyword names, "" when the token names none.
std::string StageImage(const std::string& keyword, TextParser& parser) {
  const std::string key = Lower(keyword);
  if (key == "map" || key == "clampmap") {
    const std::string image = parser.next(false);
    const std::string lower = Lower(image);
    if (lower == "$whiteimage" || lower == "$lightmap") {
      return "*white";
    }
    return image;
  }
  if (key == "animmap") {
    parser.next(false); // the frequency
    // Only the first frame is returned; the rest are read back as stage tokens.
    return parser.next(false);
  }
  return {};
}

// The first stage image of the shader whose opening brace has been read; leaves the parser
// after its closing brace.
std::string FirstStageImage(TextParser& parser) {
  // This stays "" until a stage token names an image; after that, tokens are only counted for
  // braces.
  std::string first;
  int depth = 1;
  while (depth > 0) {
    const std::string token = parser.next();
    if (token.empty()) {
      break;
    }
    if (token == "{") {
      ++depth;
    } else if (token == "}") {
      --depth;
    } else if (depth == 2 && first.empty()) {
      first = StageImage(token, parser);
    }
  }
  return first;
}

} // namespace

void ShaderIndex::add(const std::string& scriptName, std::string_view text) {
  text = text.substr(0, text.find('\0'));
  // The game first checks the whole script's structure and drops the script when it fails.
  {
    TextParser check(text);
    while (true) {
      const std::string name = check.next();
      if (name.empty()) {
        break;
      }
      // A name not followed by "{" drops the whole script, with a warning and nothing added.
      if (check.next() != "{") {
        warnings_.push_back(scriptName + ": shader \"" + name + "\" on line " +
                            std::to_string(check.line()) +
                            " has no opening brace; the game ignores the whole script");
        return;
      }
      if (!check.skipBlock()) {
        warnings_.push_back(scriptName + ": shader \"" + name +
                            "\" has no closing brace; the game ignores the whole script");
        return;
      }
    }
  }
  std::vector<ShaderDefinition> definitions;
  TextParser parser(text);
  while (true) {
    std::string name = parser.next();
    if (name.empty()) {
      break;
    }
    parser.next(); // "{"
    std::string image = FirstStageImage(parser);
    // Aggregate order is Name, Script, FirstImage.
    definitions.push_back({std::move(name), scriptName, std::move(image)});
  }
  scripts_.push_back(std::move(definitions));
  // Forces find to rebuild the map with this script included.
  indexed_ = false;
}

const ShaderDefinition* ShaderIndex::find(std::string_view name) const {
  if (!indexed_) {
    byName_.clear();
    for (auto script = scripts_.rbegin(); script != scripts_.rend(); ++script) {
      for (const ShaderDefinition& definition : *script) {
        // try_emplace keeps the first pointer for a name, and the reverse walk makes the
        // last-added script's first definition win.
        byName_.try_emplace(Lower(definition.Name), &definition);
      }
    }
    indexed_ = true;
  }
  const auto found = byName_.find(Lower(name));
  return found == byName_.end() ? nullptr : found->second;
}

} // namespace vendrimoor
