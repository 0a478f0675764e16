#pragma once

// The command line of vendrimoor-render, kept apart from main() so that tests can run it.

#include <ostream>
#include <string>
#include <vector>

namespace vendrimoor {

enum RenderExit : int {
  RenderOk = 0,         // the picture was written
  RenderUnreadable = 1, // the model, its skin or its animations cannot be read; nothing written
  RenderUsage = 2,      // the command line was wrong; nothing was done
  RenderFailed = 3,     // no OpenGL context, or the picture cannot be written
};

// Runs the command with its arguments (without the program name). The written file is
// named on out; usage, warnings and problems go to err. Returns the exit status.
int RunRenderCommand(const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& err);

// The animation a name chooses: "standing", "running", "attacking", or a sequence name of
// animation.cfg ("LEGS_WALK", "TORSO_GESTURE", "BOTH_DEATH1"), without regard to case;
// false when the name is none of them.
struct PlayerAnimation;
bool AnimationByName(const std::string& name, PlayerAnimation& animation);

} // namespace vendrimoor
