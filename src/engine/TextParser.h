#pragma once

// The game's text tokenizer, shared by animation.cfg and shader scripts: tokens are
// separated by blanks and control characters, "//" and "/* */" comments are skipped, and a
// token in double quotes may hold blanks. As in the game, where characters are signed,
// bytes from 0x80 up count as blanks.

#include <string>
#include <string_view>

namespace vendrimoor {

class TextParser {
public:
  explicit TextParser(std::string_view text) : text_(text) {}

  // The next token, "" at the end. Without allowLineBreaks it stops at the end of the
  // line and returns "" there, as the game does inside a shader stage's line.
  std::string next(bool allowLineBreaks = true);

  // Skips the rest of a { } block whose opening brace has been read; false when the text
  // ends first.
  bool skipBlock();

  // The line of the last token returned, from 1.
  int line() const { return tokenLine_; }

  std::size_t position() const { return at_; }
  void rewind(std::size_t position, int line) {
    at_ = position;
    line_ = line;
  }
  int currentLine() const { return line_; }

private:
  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  int tokenLine_ = 1;
};

// True for the bytes the game's parsers treat as blanks: controls, the blank, and (as
// signed characters) everything from 0x80 up.
inline bool IsGameBlank(char c) {
  return static_cast<signed char>(c) <= ' ';
}

} // namespace vendrimoor
