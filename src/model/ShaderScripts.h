#pragma once

// The game's shader scripts (scripts/*.shader), read for what a skin needs: which shader
// names they define, and the image of each shader's first stage that has one.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vendrimoor {

struct ShaderDefinition {
  std::string Name;       // as written in the script
  std::string Script;     // the script's file name
  std::string FirstImage; // the first stage's image ("map", "clampMap" or the first of
                          // "animMap"); "*white" for $whiteimage and $lightmap; "" when no
                          // stage names one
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

  const std::vector<std::string>& warnings() const { return warnings_; }

private:
  std::vector<std::vector<ShaderDefinition>> scripts_;
  std::vector<std::string> warnings_;
  mutable std::unordered_map<std::string, const ShaderDefinition*> byName_;
  mutable bool indexed_ = false;
};

} // namespace vendrimoor
