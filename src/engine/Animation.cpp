#include "engine/Animation.h"

#include "engine/ModelError.h"
#include "engine/TextParser.h"
#include "state/AsciiCase.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace vendrimoor {

namespace {

constexpr std::array<std::string_view, AnimationCount> Names{
    "BOTH_DEATH1",   "BOTH_DEAD1",      "BOTH_DEATH2",  "BOTH_DEAD2",     "BOTH_DEATH3",
    "BOTH_DEAD3",    "TORSO_GESTURE",   "TORSO_ATTACK", "TORSO_ATTACK2",  "TORSO_DROP",
    "TORSO_RAISE",   "TORSO_STAND",     "TORSO_STAND2", "LEGS_WALKCR",    "LEGS_WALK",
    "LEGS_RUN",      "LEGS_BACK",       "LEGS_SWIM",    "LEGS_JUMP",      "LEGS_LAND",
    "LEGS_JUMPB",    "LEGS_LANDB",      "LEGS_IDLE",    "LEGS_IDLECR",    "LEGS_TURN",
    "TORSO_GETFLAG", "TORSO_GUARDBASE", "TORSO_PATROL", "TORSO_FOLLOWME", "TORSO_AFFIRMATIVE",
    "TORSO_NEGATIVE"};

// Numbers are the number at the start of a token, read as the game's cgame reads them. The
// cgame runs as a QVM with its own atoi and atof: blanks and control characters skipped, one
// optional sign, then digits (atof: with one decimal point and no exponent); whatever follows
// is ignored, and a token without digits reads as 0. std::from_chars reads the digits, so the
// user's locale cannot change the decimal point.

// The token after its leading blanks and sign.
std::string_view SkipSign(std::string_view token, bool& negative) {
  std::size_t at = 0;
  while (at < token.size() && IsGameBlank(token[at])) {
    ++at;
  }
  negative = false;
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
    negative = token[at] == '-';
    ++at;
  }
  return token.substr(at);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// nullopt for more digits than a long long holds.
std::optional<long long> LeadingWhole(std::string_view token) {
  bool negative = false;
  const std::string_view digits = SkipSign(token, negative);
  // from_chars would take a second sign, which the game's atoi stops at.
  if (digits.empty() || !IsDigit(digits[0])) {
    return 0;
  }
  long long value = 0;
  const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// As a float, as the game keeps it; beyond a float's range it is infinite.
float LeadingDecimal(std::string_view token) {
  bool negative = false;
  const std::string_view digits = SkipSign(token, negative);
  // Only digits and the point: from_chars would also read "inf" and "nan".
  if (digits.empty() || !(IsDigit(digits[0]) || digits[0] == '.')) {
    return 0;
  }
  float value = 0;
  const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                             std::chars_format::fixed);
  if (error == std::errc::invalid_argument) { // a point without digits
    return 0;
  }
  if (error == std::errc::result_out_of_range) {
    // Too large for a float when a digit before the point is not 0, else too small.
    const std::string_view whole = digits.substr(0, digits.find_first_not_of("0123456789"));
    value = whole.find_first_not_of('0') != std::string_view::npos
                ? std::numeric_limits<float>::infinity()
                : 0.0f;
  }
  return negative ? -value : value;
}

class ConfigReader {
public:
  ConfigReader(std::string_view text, const std::string& file) : parser_(text), file_(file) {}

  [[noreturn]] void fail(const std::string& reason) const {
    throw ModelError(file_, "line " + std::to_string(parser_.line()) + ": " + reason);
  }

  TextParser& parser() { return parser_; }

  // Numbers beyond this are no frame counts of any model; bounding them keeps the legs'
  // frame offset, the frame arithmetic and the milliseconds per frame within range.
  static constexpr int Largest = 1000000;

  int whole(const std::string& token, int animation, const char* field) {
    const std::optional<long long> value = LeadingWhole(token);
    if (!value || *value > Largest || *value < -Largest) {
      fail(token + " is out of range (the " + std::string(field) + " of " +
           std::string(Names[animation]) + ")");
    }
    return static_cast<int>(*value);
  }

private:
  TextParser parser_;
  const std::string& file_;
};

} // namespace

std::string_view AnimationName(int number) {
  return number >= 0 && number < AnimationCount ? Names[number] : std::string_view("?");
}

AnimationConfig ParseAnimationConfig(std::string_view text, const std::string& fileName) {
  if (text.size() > MaxAnimationFileSize) {
    throw ModelError(fileName, "the file has " + std::to_string(text.size()) +
                                   " bytes; the game reads animation files of at most " +
                                   std::to_string(MaxAnimationFileSize));
  }
  // The game reads the file as a C string: it ends at the first NUL byte.
  text = text.substr(0, text.find('\0'));
  ConfigReader reader(text, fileName);
  TextParser& parser = reader.parser();
  AnimationConfig config;

  // Optional settings, until the first token that starts with a digit.
  while (true) {
    const std::size_t before = parser.position();
    const int beforeLine = parser.currentLine();
    const std::string token = parser.next();
    if (token.empty()) {
      break;
    }
    if (EqualsIgnoringAsciiCase(token, "footsteps")) {
      const std::string value = parser.next();
      if (value.empty()) {
        break;
      }
      if (EqualsIgnoringAsciiCase(value, "default") || EqualsIgnoringAsciiCase(value, "normal")) {
        config.Steps = Footsteps::Normal;
      } else if (EqualsIgnoringAsciiCase(value, "boot")) {
        config.Steps = Footsteps::Boot;
      } else if (EqualsIgnoringAsciiCase(value, "flesh")) {
        config.Steps = Footsteps::Flesh;
      } else if (EqualsIgnoringAsciiCase(value, "mech")) {
        config.Steps = Footsteps::Mech;
      } else if (EqualsIgnoringAsciiCase(value, "energy")) {
        config.Steps = Footsteps::Energy;
      } else {
        config.Warnings.push_back("line " + std::to_string(parser.line()) +
                                  ": unknown footsteps \"" + value + "\"");
      }
    } else if (EqualsIgnoringAsciiCase(token, "headoffset")) {
      for (float& offset : config.HeadOffset) {
        const std::string value = parser.next();
        if (value.empty()) {
          break;
        }
        offset = LeadingDecimal(value);
      }
    } else if (EqualsIgnoringAsciiCase(token, "sex")) {
      const std::string value = parser.next();
      if (value.empty()) {
        break;
      }
      config.Gender = value[0] == 'f' || value[0] == 'F'   ? Sex::Female
                      : value[0] == 'n' || value[0] == 'N' ? Sex::Neuter
                                                           : Sex::Male;
    } else if (EqualsIgnoringAsciiCase(token, "fixedlegs")) {
      config.FixedLegs = true;
    } else if (EqualsIgnoringAsciiCase(token, "fixedtorso")) {
      config.FixedTorso = true;
    } else if (token[0] >= '0' && token[0] <= '9') {
      parser.rewind(before, beforeLine);
      break;
    } else {
      config.Warnings.push_back("line " + std::to_string(parser.line()) + ": unknown word \"" +
                                token + "\"");
    }
  }

  auto& animations = config.Animations;
  int skip = 0;
  for (int i = 0; i < AnimationCount; ++i) {
    std::string token = parser.next();
    if (token.empty()) {
      if (i >= RequiredAnimations) {
        Animation copy = animations[TORSO_GESTURE];
        copy.Reversed = false;
        animations[i] = copy;
        continue;
      }
      reader.fail("the file ends after " + std::to_string(i) + " of the " +
                  std::to_string(RequiredAnimations) + " animation lines the game needs (" +
                  std::string(Names[i]) + " is missing)");
    }
    Animation& animation = animations[i];
    animation.FirstFrame = reader.whole(token, i, "first frame");
    if (i == LEGS_WALKCR) {
      skip = animation.FirstFrame - animations[TORSO_GESTURE].FirstFrame;
    }
    if (i >= LEGS_WALKCR && i < TORSO_GETFLAG) {
      animation.FirstFrame -= skip;
    }
    const char* fields[] = {"number of frames", "looping frames", "frames per second"};
    std::string values[3];
    for (int field = 0; field < 3; ++field) {
      values[field] = parser.next();
      if (values[field].empty()) {
        reader.fail("the line of " + std::string(Names[i]) + " ends before its " +
                    fields[field]);
      }
    }
    animation.FrameCount = reader.whole(values[0], i, fields[0]);
    if (animation.FrameCount < 0) {
      animation.FrameCount = -animation.FrameCount;
      animation.Reversed = true;
    }
    animation.LoopFrames = reader.whole(values[1], i, fields[1]);
    // The game keeps the rate as a float and cuts 1000 / rate to whole milliseconds: a
    // huge rate gives 0, a negative one a negative time; both stand at the first frame.
    float fps = LeadingDecimal(values[2]);
    if (fps == 0) {
      fps = 1;
    }
    const float lerp = 1000 / fps;
    if (!(std::fabs(lerp) <= static_cast<float>(ConfigReader::Largest))) {
      reader.fail("the frame rate of " + std::string(Names[i]) + " (" + values[2] +
                  ") is too close to zero");
    }
    animation.FrameLerp = static_cast<int>(lerp);
  }
  return config;
}

FramePose PoseAt(const Animation& animation, double ms) {
  const int count = animation.FrameCount;
  // The frame shown at step k of the sequence, as the game counts on from its start.
  const auto frameAt = [&](long long k) {
    long long f = k;
    if (f >= count) {
      f -= count;
      if (animation.LoopFrames > 0) {
        f = f % animation.LoopFrames + count - animation.LoopFrames;
      } else {
        f = count - 1;
      }
    }
    const long long frame =
        animation.Reversed ? animation.FirstFrame + count - 1 - f : animation.FirstFrame + f;
    return static_cast<int>(frame);
  };
  if (count <= 0) {
    return {animation.FirstFrame, animation.FirstFrame, 0};
  }
  if (animation.FrameLerp <= 0 || ms <= 0) {
    return {frameAt(0), frameAt(1), 1};
  }
  const double steps = ms / animation.FrameLerp;
  const auto k = static_cast<long long>(std::floor(steps));
  return {frameAt(k), frameAt(k + 1), static_cast<float>(1.0 - (steps - static_cast<double>(k)))};
}

} // namespace vendrimoor
