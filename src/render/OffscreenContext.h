#pragma once

// An OpenGL context for drawing without a window. On Linux it is first sought without any
// display, through EGL's surfaceless platform (Mesa's software renderer or the GPU's
// driver), so the command-line tool runs on servers and in scripts; where that is not
// available it falls back to a Qt offscreen surface, which needs the platform's display.

#include "render/GlFunctions.h"

#include <memory>
#include <string>

namespace vendrimoor {

class OffscreenContext {
public:
  // Makes the context and makes it current. See ok() and error().
  OffscreenContext();
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  bool ok() const;
  const std::string& error() const;

  // What made the context: "EGL surfaceless" or "Qt".
  const std::string& kind() const;

  // Resolves functions of this context; valid while it lives.
  GlResolver resolver() const;

private:
  struct Data;
  std::unique_ptr<Data> data_;
};

} // namespace vendrimoor
