/*
 * Splits text into tokens, skipping blanks and comments, and tracks the line each token starts on.
 * next stops at a NUL as at the end of the text. skipBlock builds on next to balance braces.
 */
#include "engine/TextParser.h"

namespace vendrimoor {

namespace {

// The game keeps at most this many characters of a token (MAX_TOKEN_CHARS - 1).
constexpr std::size_t MaxToken = 1023;

} // namespace

std::string TextParser::next(bool allowLineBreaks) {
  const auto size = text_.size();
  while (true) {
    // A NUL ends the blank scan and is then treated as the end of the text.
    while (at_ < size && IsGameBlank(text_[at_]) && text_[at_] != '\0') {
      if (text_[at_] == '\n') {
        ++line_;
        // The newline is consumed before returning "", so the caller's next call starts on the
        // following line.
        if (!allowLineBreaks) {
          ++at_;
          tokenLine_ = line_;
          return {};
        }
      }
      ++at_;
    }
    if (at_ >= size || text_[at_] == '\0') {
      tokenLine_ = line_;
      return {};
    }
    // The newline is left in place, so the blank loop counts it and a no-line-break call stops
    // there.
    if (text_.substr(at_, 2) == "//") {
      while (at_ < size && text_[at_] != '\n') {
        ++at_;
      }
    } else if (text_.substr(at_, 2) == "/*") {
      at_ += 2;
      while (at_ < size && text_.substr(at_, 2) != "*/") {
        if (text_[at_] == '\n') {
          ++line_;
        }
        ++at_;
      }
      // An unclosed comment ends the text.
      at_ = at_ < size ? at_ + 2 : size;
    } else {
      break;
    }
  }
  // This records the line where the token starts, so a quoted token spanning lines reports its
  // first line.
  tokenLine_ = line_;
  std::string token;
  if (text_[at_] == '"') {
    ++at_;
    while (at_ < size && text_[at_] != '"' && text_[at_] != '\0') {
      if (text_[at_] == '\n') {
        ++line_;
      }
      if (token.size() < MaxToken) {
        token += text_[at_];
      }
      ++at_;
    }
    // An unclosed quote takes everything up to the end of the text or a NUL.
    if (at_ < size && text_[at_] == '"') {
      ++at_;
    }
    return token;
  }
  // An unquoted token ends only at a blank, so "a{" is one token, not a name and a brace.
  while (at_ < size && !IsGameBlank(text_[at_])) {
    if (token.size() < MaxToken) {
      token += text_[at_];
    }
    ++at_;
  }
  return token;
}

bool TextParser::skipBlock() {
  int depth = 1;
  // From depth 1, "{ } }" goes 2, 1, 0 and returns true.
  while (depth > 0) {
    const std::string token = next();
    if (token.empty()) {
      return false;
    }
    if (token == "{") {
      ++depth;
    } else if (token == "}") {
      --depth;
    }
  }
  return true;
}

} // namespace vendrimoor
