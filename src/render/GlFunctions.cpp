/*
 * Fills each GlFunctions pointer by resolving its gl-prefixed name, in list order, stopping at the
 * first null result.
 */
#include "render/GlFunctions.h"

namespace vendrimoor {

bool GlFunctions::load(const GlResolver& resolve, std::string& missing) {
#define VENDRIMOOR_GL_LOAD(ret, name, params)                                                   \
  name = reinterpret_cast<decltype(name)>(resolve("gl" #name));                                \
  if (!name) {                                                                                 \
    missing = "gl" #name;                                                                      \
    return false;                                                                              \
  }
  // Pointers before a failing name stay set; later ones keep the values they had.
  VENDRIMOOR_GL_FUNCTIONS(VENDRIMOOR_GL_LOAD)
#undef VENDRIMOOR_GL_LOAD
  return true;
}

} // namespace vendrimoor
