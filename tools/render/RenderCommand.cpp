/*
 * Parses the render command line, then loads the model the way the game would: its shader scripts,
 * one skin for each of legs, torso and head (team variants included), and the player scene. A
 * ModelError from any of these ends with exit 1. Load problems and reasons the game would not show
 * the player become warnings. The model is posed at the chosen frame of its legs and torso
 * sequences and drawn at one angle, or at several for a turntable. Every picture is encoded in
 * memory before any file is written, so a drawing or encoding failure (exit 3) leaves nothing
 * behind.
 */
#include "RenderCommand.h"

#include "engine/GameSource.h"
#include "engine/ModelError.h"
#include "engine/Team.h"
#include "paint/AnimatedPicture.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "render/TurnedPictures.h"
#include "state/AsciiCase.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include <charconv>
#include <cmath>
#include <string_view>

namespace vendrimoor {

namespace {

constexpr std::string_view Program = "vendrimoor-render";

constexpr std::string_view Usage =
    "usage: vendrimoor-render [--size WxH] [--angle DEGREES] [--animation NAME] [--frame N]\n"
    "                         [--team red|blue] [--turntable N] GAMEDIR MODEL SKIN OUT\n"
    "\n"
    "Draws the player model MODEL wearing the skin SKIN as the game assembles and skins it,\n"
    "and writes the picture to OUT, a .png (transparent around the model). GAMEDIR is the\n"
    "game's directory (baseq3, baseoa); the model's files are read from it as the game\n"
    "finds them: models/players/MODEL/lower.md3, upper.md3, head.md3, animation.cfg and\n"
    "the skins lower_SKIN.skin, upper_SKIN.skin, head_SKIN.skin.\n"
    "Warnings on standard error say where the game will draw the player otherwise, and\n"
    "when it will not show it at all (its default model, or it stops).\n"
    "\n"
    "  --size WxH          the picture's size in pixels (default 512x512)\n"
    "  --angle DEGREES     how far the model is turned to its left from facing the viewer\n"
    "                      (default 0, the front; 180 shows its back)\n"
    "  --animation NAME    standing (legs LEGS_IDLE, torso TORSO_STAND; the default), running\n"
    "                      (LEGS_RUN), attacking (TORSO_ATTACK), or a sequence of\n"
    "                      animation.cfg such as LEGS_WALK or TORSO_GESTURE\n"
    "  --frame N           the picture N frames into the animation (default 0)\n"
    "  --turntable N       N pictures round the model, a turn in 4 seconds: OUT.png gives\n"
    "                      OUT-01.png to OUT-N.png, OUT.webp one animated WebP\n"
    "  --team red|blue     the skin as a team game shows it on that team: its team\n"
    "                      variant (<part>_SKIN_red.skin, SKIN/head_red.skin), or where it\n"
    "                      has none the model's own team skin\n"
    "  --help              show this text\n"
    "  --version           show the version\n"
    "\n"
    "It draws with OpenGL and needs no display where the system's EGL offers Mesa's\n"
    "surfaceless platform (any recent Mesa, with its software renderer or a GPU driver).\n"
    "Elsewhere it needs a display; without one, run it under xvfb-run.\n"
    "\n"
    "Exit status: 0 written; 1 the model, a skin or a model file cannot be read (nothing\n"
    "written); 2 wrong command line; 3 no OpenGL context, or OUT.png cannot be written.\n";

// Prints the message and then the whole usage text, and returns RenderUsage so that each caller
// can return its result directly.
int UsageError(std::ostream& err, const std::string& message) {
  err << Program << ": " << message << "\n" << Usage;
  return RenderUsage;
}

// Splits at the first "x" or "X", and each side must be a whole decimal from 1 to 8192 with
// nothing after it. "640x480" gives 640 and 480, while "1x2x3" fails because "2x3" is not a
// number.
bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) {
    return false;
  }
  const auto number = [](std::string_view s, int& value) {
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size() && value >= 1 && value <= 8192;
  };
  return number(std::string_view(text).substr(0, x), width) &&
         number(std::string_view(text).substr(x + 1), height);
}

// A decimal number with an optional sign, point and exponent. std::from_chars reads it alike
// under every locale; strtod would follow the C library's, which Qt sets from the user's, and
// stop at the point of "22.5" under a German one.
bool ParseNumber(const std::string& text, double& value) {
  std::string_view number = text;
  if (number.starts_with('+')) { // from_chars takes a minus sign only
    number.remove_prefix(1);
    // "+-5" is refused: once the "+" is stripped, from_chars would otherwise accept "-5".
    if (number.starts_with('-')) {
      return false;
    }
  }
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, value);
  // from_chars also reads "inf" and "nan"; the finiteness test refuses them.
  return error == std::errc() && stop == end && std::isfinite(value);
}

} // namespace

// Compares in lower case. The three plain names map to fixed legs and torso pairs. Any other name
// is searched among the animation names, and its prefix decides which part takes the found index
// while the other part stays at idle or stand. "TORSO_GESTURE" sets only the torso, and a "both_"
// name sets both.
bool AnimationByName(const std::string& name, PlayerAnimation& animation) {
  const std::string lower = AsciiLower(name);
  if (lower == "standing") {
    animation = {LEGS_IDLE, TORSO_STAND};
    return true;
  }
  if (lower == "running") {
    animation = {LEGS_RUN, TORSO_STAND};
    return true;
  }
  if (lower == "attacking") {
    animation = {LEGS_IDLE, TORSO_ATTACK};
    return true;
  }
  for (int i = 0; i < AnimationCount; ++i) {
    if (lower != AsciiLower(std::string(AnimationName(i)))) {
      continue;
    }
    animation = {LEGS_IDLE, TORSO_STAND};
    if (lower.starts_with("legs_") || lower.starts_with("both_")) {
      animation.Legs = i;
    }
    if (lower.starts_with("torso_") || lower.starts_with("both_")) {
      animation.Torso = i;
    }
    return true;
  }
  return false;
}

int RunRenderCommand(const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& err) {
  int width = 512, height = 512;
  double angle = 0;
  double frame = 0;
  PlayerAnimation animation;
  GameTeam team;
  // Zero stands for a single picture; a --turntable value is never below 2.
  int turns = 0; // pictures round the model; 0 for one picture
  std::vector<std::string> operands;
  bool optionsEnd = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An argument shorter than two characters, including "-" and the empty string, is an operand.
    if (optionsEnd || argument.size() < 2 || argument[0] != '-') {
      operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnd = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      err << Usage;
      return RenderOk;
    }
    std::string option = argument;
    std::string value;
    // "--opt=value" splits at the first "=". Otherwise a value-taking option consumes the next
    // argument even when it begins with "-", so "--angle -30" works. "--help=x" gets past the
    // exact help test and is reported as an unknown option.
    if (const auto equals = argument.find('='); equals != std::string::npos) {
      option = argument.substr(0, equals);
      value = argument.substr(equals + 1);
    } else if (option == "--size" || option == "--angle" || option == "--animation" ||
               option == "--frame" || option == "--team" || option == "--turntable") {
      if (i + 1 == arguments.size()) {
        return UsageError(err, option + " needs a value");
      }
      value = arguments[++i];
    }
    if (option == "--size") {
      if (!ParseSize(value, width, height)) {
        return UsageError(err, "--size takes WIDTHxHEIGHT in pixels, 1 to 8192 each, not \"" +
                                   value + "\"");
      }
    } else if (option == "--angle") {
      if (!ParseNumber(value, angle)) {
        return UsageError(err, "--angle takes a number of degrees, not \"" + value + "\"");
      }
    } else if (option == "--animation") {
      if (!AnimationByName(value, animation)) {
        return UsageError(err, "unknown animation \"" + value + "\"");
      }
    } else if (option == "--frame") {
      // The frame is read as a double so that "3.0" or "1e2" count as whole numbers; it is later
      // multiplied by a frame time.
      if (!ParseNumber(value, frame) || frame < 0 || frame != std::floor(frame) || frame > 1e6) {
        return UsageError(err, "--frame takes a whole number from 0, not \"" + value + "\"");
      }
    } else if (option == "--turntable") {
      // Whole number only: from_chars into an int refuses "4.5", and a trailing character fails
      // the end test.
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), turns);
      if (error != std::errc() || end != value.data() + value.size() || turns < 2 || turns > 360) {
        return UsageError(err, "--turntable takes a number of pictures from 2 to 360, not \"" +
                                   value + "\"");
      }
    } else if (option == "--team") {
      team = TeamNamed(value);
      if (!team) {
        return UsageError(err, "--team takes red or blue, not \"" + value + "\"");
      }
    } else {
      return UsageError(err, "unknown option " + argument);
    }
  }
  // Every option has been consumed by now, so exactly GAMEDIR, MODEL, SKIN and OUT must remain.
  if (operands.size() != 4) {
    return UsageError(err, operands.size() < 4 ? "GAMEDIR, MODEL, SKIN and OUT are needed"
                                               : "too many arguments");
  }
  const std::string& model = operands[1];
  const std::string& skinName = operands[2];
  const std::filesystem::path output = operands[3];
  // Lower-cased so that "OUT.PNG" is accepted; .webp is accepted only with --turntable.
  const std::string extension = AsciiLower(output.extension().string());
  if (extension != ".png" && !(turns > 0 && extension == ".webp")) {
    return UsageError(err, turns > 0 ? "OUT ends in .png (a picture each) or .webp (one animation)"
                                     : "OUT ends in .png");
  }
  // Both names go into paths under the game directory, so separators and "." or ".." are refused
  // before anything is opened.
  for (const std::string* name : {&model, &skinName}) {
    if (name->empty() || name->find_first_of("/\\") != std::string::npos || *name == "." ||
        *name == "..") {
      return UsageError(err, "\"" + *name + "\" is no model or skin name");
    }
  }

  // The game source's problems are copied so that shader loading can add to the list; all of them
  // are printed later as warnings, not failures.
  const GameSource game = OpenGameSource(operands[0]);
  std::vector<std::string> problems = game.Problems;
  PlayerScene scene;
  try {
    const ShaderIndex scripts = LoadShaderScripts(game.List, game.Read, problems);
    PartSkins skins;
    for (PlayerPart part : {PlayerPart::Legs, PlayerPart::Torso, PlayerPart::Head}) {
      auto& skin = skins[static_cast<std::size_t>(part)];
      skin = LoadPartSkin(game.Read, model, part, skinName, team);
      if (!skin) {
        // The last candidate is the final file the game would try, so that is the one named as
        // missing.
        err << Program << ": " << PartSkinCandidates(model, part, skinName, team).back()
            << ": the game has no such file\n";
        return RenderUnreadable;
      }
      const auto candidates = PartSkinCandidates(model, part, skinName, team);
      // A skin was found, but when a team is given and the first candidate (the skin's own team
      // variant) is absent, the skin in use is the model's own team skin, which is worth a
      // warning.
      if (team && !game.Read(candidates.front())) {
        err << Program << ": warning: " << candidates.front() << " is missing: on the "
            << TeamName(*team) << " team the game shows the model's own " << candidates.back()
            << "\n";
      }
    }
    scene = LoadPlayerScene(game.Read, scripts, model, skins);
  } catch (const ModelError& error) {
    err << Program << ": " << error.what() << "\n";
    return RenderUnreadable;
  }
  // These are printed only once loading has succeeded, and they never change the exit status.
  for (const std::string& problem : problems) {
    err << Program << ": warning: " << problem << "\n";
  }
  for (const std::string& problem : scene.Problems) {
    err << Program << ": warning: " << problem << "\n";
  }
  // The picture still shows the skin's files, but the painter learns what the game shows.
  std::string notShown = scene.NotShown;
  // Only one reason is reported: the scene's own reason wins, and the icon is checked only when
  // the scene has none.
  if (notShown.empty()) {
    notShown = IconProblem(game.Read, model, skinName, team);
  }
  if (!notShown.empty()) {
    err << Program << ": warning: the game will not show this player: " << notShown << "\n";
  }

  const PlayerModels& models = scene.Files.Models;
  PlayerPose pose;
  if (scene.Files.Animations) {
    const auto& sequences = scene.Files.Animations->Animations;
    // Frame N of a sequence is N of its own frame times in.
    const Animation& legs = sequences[animation.Legs];
    const Animation& torso = sequences[animation.Torso];
    // Each part's offset is frame times that sequence's FrameLerp: with FrameLerp 50, frame 3
    // poses the legs at 150.
    pose = PosePlayer(models, PoseAt(legs, frame * legs.FrameLerp),
                      PoseAt(torso, frame * torso.FrameLerp));
  } else {
    // With no animation data, both parts get empty poses.
    pose = PosePlayer(models, {}, {});
  }

  // One picture, or the turntable's.
  std::vector<double> angles;
  // One angle without a turntable. With --angle 10 and --turntable 4 the angles are 10, 100, 190
  // and 280.
  for (int i = 0; i < std::max(turns, 1); ++i) {
    angles.push_back(angle + (turns > 0 ? 360.0 * i / turns : 0.0));
  }
  // A drawing error such as a missing OpenGL context gives exit 3, with no file written yet.
  TurnedPictures drawn = DrawTurned(scene, pose, QSize(width, height), angles);
  if (!drawn.Error.empty()) {
    err << Program << ": " << drawn.Error << "\n";
    return RenderFailed;
  }
  const std::vector<QImage>& pictures = drawn.Pictures;
  // The files and their bytes.
  std::vector<std::pair<std::filesystem::path, std::string>> files;
  if (extension == ".webp") {
    try {
      // A turn lasts 4000 split among the pictures by integer division: 24 pictures give 166 each,
      // 360 give 11.
      files.emplace_back(output, EncodeAnimatedWebP(pictures, 4000 / turns));
    } catch (const AnimationError& error) {
      err << Program << ": " << error.what() << "\n";
      return RenderFailed;
    }
  } else {
    // Picture numbers are zero-padded to the digit count of the total, but never fewer than two: 8
    // pictures give OUT-01 to OUT-08, 120 give OUT-001 to OUT-120.
    const int digits = static_cast<int>(std::to_string(pictures.size()).size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      // Converted to ARGB32 so that the transparent background keeps its alpha in the PNG.
      if (!QImageWriter(&buffer, "PNG").write(pictures[i].convertToFormat(QImage::Format_ARGB32))) {
        err << Program << ": the picture cannot be encoded as PNG\n";
        return RenderFailed;
      }
      std::filesystem::path path = output;
      if (turns > 0) {
        std::string number = std::to_string(i + 1);
        number.insert(0, static_cast<std::size_t>(std::max(2, digits)) - number.size(), '0');
        path.replace_filename(output.stem().string() + "-" + number + output.extension().string());
      }
      files.emplace_back(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
  }
  // Files are written in order; one written before a failure stays on disk and has already been
  // named on out.
  for (const auto& [path, bytes] : files) {
    try {
      WriteBytes(path, bytes);
    } catch (const FileError& error) {
      // Reported from the FileError's own path and reason, then exit 3.
      err << Program << ": " << error.path().string() << ": " << error.reason() << "\n";
      return RenderFailed;
    }
    out << path.string() << "\n";
  }
  return RenderOk;
}

} // namespace vendrimoor
