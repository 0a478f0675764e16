#pragma once

// The game's shader scripts (scripts/*.shader), read for what a skin needs: which shader
// names they define, and the image of each shader's first stage that has one.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vendrimoor {

// Which faces a shader hides: the game's "cull" keyword.
enum class CullMode {
  Front, // the default: the back of each triangle is not drawn
  Back,  // "cull back": the front is not drawn
  None,  // "cull none", "disable", "twosided": both sides are drawn
};

// The blend factors of a stage's "blendFunc".
enum class BlendFactor {
  Zero, One, SrcColor, OneMinusSrcColor, DstColor, OneMinusDstColor, SrcAlpha,
  OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha, SrcAlphaSaturate
};

// A stage's "alphaFunc": pixels whose image alpha fails the test are not drawn.
enum class AlphaTest { None, Gt0, Lt128, Ge128 };

// How a stage's pixels meet the picture behind them.
struct StageLook {
  bool Blended = false; // a blendFunc other than GL_ONE GL_ZERO
  BlendFactor Source = BlendFactor::One;
  BlendFactor Dest = BlendFactor::Zero;
  AlphaTest Test = AlphaTest::None;
  bool DepthWrite = true; // a blended stage writes no depth unless it says "depthWrite"
};

struct ShaderDefinition {
  std::string Name;       // as written in the script
  std::string Script;     // the script's file name
  std::string FirstImage; // the first stage's image ("map", "clampMap" or the first of
                          // "animMap"); "*white" for $whiteimage and $lightmap; "" when no
                          // stage names one
  CullMode Cull = CullMode::Front;
  StageLook FirstStage; // of the stage that gives FirstImage
  // The stage's rgbGen is lightingDiffuse: lit by the model light. Without rgbGen (or with
  // identity and the like) the game draws the picture unlit, at its full colour.
  bool FirstStageLit = false;
  bool FirstStageClamped = false; // the stage's image is a clampMap
};

class ShaderIndex {
public:
  // Adds a script, in the order the game lists them. A script whose braces do not pair,
  // or in which a name is not followed by "{", is passed over whole, as the game does, and
  // noted in warnings().
  void add(const std::string& scriptName, std::string_view text);

  // The definition the game uses for a shader name (compared without regard to case, the
  // name already without extension): the first in the script listed last that defines it,
  // because the game joins the scripts in reverse order and takes the first it finds.
  const ShaderDefinition* find(std::string_view name) const;

  // Every definition of a shader name, the one the game uses first.
  std::vector<const ShaderDefinition*> findAll(std::string_view name) const;

  const std::vector<std::string>& warnings() const { return warnings_; }

private:
  std::vector<std::vector<ShaderDefinition>> scripts_;
  std::vector<std::string> warnings_;
  mutable std::unordered_map<std::string, const ShaderDefinition*> byName_;
  mutable bool indexed_ = false;
};

} // namespace vendrimoor
