#pragma once

// The describer: makes the model description of a player model from the model's default
// skins (<part>_default.skin in its directory), so that the skin writer, given for each
// image slot the image the default skin used, writes the default skins again.
//   - one part per default skin, its name the file's stem before "_default.skin";
//   - one image slot per distinct image reference (a .tga, .jpg, .jpeg or .png file,
//     wherever it lies), labelled with the parts and surfaces it covers;
//   - one skin line per line of each default skin, in order: a surface whose reference is
//     an image takes its slot and points into the model's own directory, where the wizard's
//     images always lie; every other line (tags, shaders, blank lines) stays as it is.

#include "engine/GameFiles.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace vendrimoor {

// One default skin of a model: <PartName>_default.skin and its lines (line ends removed).
struct DefaultSkin {
  std::string PartName;
  std::vector<std::string> Lines;
};

// A model that cannot be described; what() says why.
class DescribeError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The lines of the description of the model modelName (its directory name), made from its
// default skins. Parts come in the order head, upper, lower, then the rest by name.
// Throws DescribeError when the skins hold more than 16 parts or 16 distinct images (a
// description holds no more) or no image at all (there would be nothing to paint), and
// when a name cannot be carried into the description: a control character in the model
// name or an image name, or a part name that holds a character ForbiddenNameCharacter
// refuses.
std::vector<std::string> DescribeModel(const std::string& modelName,
                                       std::vector<DefaultSkin> skins);

// Problems of a description measured against the model's default skins: each skin line
// must name a surface (the text before the first ",", compared without regard to case,
// as the game does) that the default skin of its part has, and each part must have a
// default skin. One message per problem, naming the description's line number.
std::vector<std::string> CheckDescription(const std::vector<std::string>& description,
                                          const std::vector<DefaultSkin>& skins);

// The default skins of a model of the game, loose or in its archives; none when its
// directory holds no *_default.skin file. Throws FileError naming the directory or file
// that cannot be read.
std::vector<DefaultSkin> ReadDefaultSkins(const GameFiles& game, const std::string& model);

struct DescribeOptions {
  std::filesystem::path OutDir = "cfgfiles"; // where the descriptions are written or checked
  bool Force = false;                        // replace descriptions that exist
  std::vector<std::string> Models;           // only these models; every model when empty
};

struct DescribeMessage {
  enum class Kind { Done, Warning, Problem };
  Kind Type;
  std::string Text;
};

struct DescribeReport {
  std::vector<DescribeMessage> Messages; // in the order things happened
  bool Unreadable = false; // the game's models directory or the description directory
                           // could not be read at all, so nothing was done
  int Count(DescribeMessage::Kind type) const;
};

// Writes OutDir/<model>.cfg for every directory of models/players of the game (loose or
// in its archives) that holds default skins. An existing description is left alone unless
// Force is set. A model that cannot be read or described is reported and skipped; the
// others are still described. Archives that cannot be read are warned about.
DescribeReport DescribeGame(const GameFiles& game, const DescribeOptions& options);

// DescribeGame of the game directory gameDir as the engine sees it (LocateGame).
DescribeReport DescribeGame(const std::filesystem::path& gameDir, const DescribeOptions& options);

// Checks every description in OutDir (or those of Models) against the default skins of
// its model in the game, writing nothing. A description whose model has no default skins
// in the game is passed over with a warning.
DescribeReport CheckGame(const GameFiles& game, const DescribeOptions& options);

// CheckGame of the game directory gameDir as the engine sees it (LocateGame).
DescribeReport CheckGame(const std::filesystem::path& gameDir, const DescribeOptions& options);

} // namespace vendrimoor
