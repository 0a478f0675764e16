/*
 * Parses a .skin file into surface and shader pairs with a tokenizer that also ends tokens at
 * commas, and looks up a model surface's entry. ParseSkin reads a surface name, skips one comma
 * directly after it, skips tag lines, then reads the shader name. It keeps the first
 * MaxSkinSurfaces entries and counts the rest in Dropped.
 */
#include "engine/Skin.h"

#include "engine/Md3.h"
#include "engine/TextParser.h"
#include "state/AsciiCase.h"

#include <algorithm>

namespace vendrimoor {

namespace {

// The game keeps names of at most this many characters (MAX_QPATH - 1).
constexpr std::size_t MaxName = 63;
// Characters past this length are dropped while scanning still runs to the token's end.
constexpr std::size_t MaxToken = 1023;

// The skin reader's own tokenizer: like the game's, but a token also ends at a comma.
class CommaParser {
public:
  explicit CommaParser(std::string_view text) : text_(text) {}

  bool atEnd() const { return at_ >= text_.size(); }
  // This checks only the next character. In "a ,b" the blank stops "a", so the comma then starts
  // the next token as ",b".
  bool comma() const { return at_ < text_.size() && text_[at_] == ','; }
  void skipComma() { ++at_; }

  // The line (from 1) of the last token next() returned.
  int line() const { return line_; }

  std::string next() {
    const auto size = text_.size();
    while (true) {
      while (at_ < size && IsGameBlank(text_[at_])) {
        ++at_;
      }
      if (text_.substr(at_, 2) == "//") {
        at_ += 2;
        while (at_ < size && text_[at_] != '\n') {
          ++at_;
        }
      } else if (text_.substr(at_, 2) == "/*") {
        at_ += 2;
        while (at_ < size && text_.substr(at_, 2) != "*/") {
          ++at_;
        }
        at_ = at_ < size ? at_ + 2 : size;
      } else {
        break;
      }
    }
    std::string token;
    if (at_ >= size) {
      return token;
    }
    // Lines are counted lazily, from the last counted offset up to the token's start, so newlines
    // inside skipped comments count as well.
    line_ += static_cast<int>(std::count(text_.begin() + std::ptrdiff_t(counted_),
                                         text_.begin() + std::ptrdiff_t(at_), '\n'));
    counted_ = at_;
    if (text_[at_] == '"') {
      ++at_;
      while (at_ < size && text_[at_] != '"') {
        if (token.size() < MaxToken) {
          token += text_[at_];
        }
        ++at_;
      }
      if (at_ < size) {
        ++at_;
      }
      return token;
    }
    // The do-while always takes the first character, even a comma, so a token is never empty here.
    do {
      if (token.size() < MaxToken) {
        token += text_[at_];
      }
      ++at_;
    } while (at_ < size && !IsGameBlank(text_[at_]) && text_[at_] != ',');
    return token;
  }

private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t counted_ = 0; // line_ counts the line ends before this offset
  int line_ = 1;
};

} // namespace

Skin ParseSkin(std::string_view text) {
  // The game reads the file as a C string.
  text = text.substr(0, text.find('\0'));
  CommaParser parser(text);
  Skin skin;
  while (!parser.atEnd()) {
    const std::string surface = parser.next();
    if (surface.empty()) {
      break;
    }
    // The surface's line is taken before the shader name is read and line() moves on.
    const int line = parser.line();
    if (parser.comma()) {
      parser.skipComma();
    }
    // A tag line reads no shader, so the next token is taken as a surface name.
    if (surface.find("tag_") != std::string::npos) {
      continue;
    }
    const std::string shader = parser.next();
    // "head," at the end of the text gives Shader "" and ShaderLine 0.
    const int shaderLine = shader.empty() ? 0 : parser.line();
    if (static_cast<int>(skin.Surfaces.size()) < MaxSkinSurfaces) {
      // The name is cut to 63 characters, then lowered.
      skin.Surfaces.push_back({AsciiLower(surface.substr(0, MaxName)), shader, line, shaderLine});
    } else {
      ++skin.Dropped;
    }
  }
  return skin;
}

const SkinSurface* Skin::find(std::string_view storedSurfaceName) const {
  // For a surface named more than once, the first entry wins.
  const std::string name = SkinSurfaceName(storedSurfaceName);
  for (const SkinSurface& entry : Surfaces) {
    if (entry.Surface == name) {
      return &entry;
    }
  }
  return nullptr;
}

} // namespace vendrimoor
