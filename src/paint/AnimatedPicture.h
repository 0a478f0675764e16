#pragma once

// An animated picture that browsers and forums show: a WebP of several frames, looping
// forever, encoded by libwebp. For turntables of a skin.

#include <QImage>

#include <stdexcept>
#include <string>
#include <vector>

namespace vendrimoor {

class AnimationError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The frames, all of one size, each shown for frameMilliseconds, as the bytes of an animated
// WebP (lossless, transparency kept). Throws AnimationError when libwebp refuses them.
std::string EncodeAnimatedWebP(const std::vector<QImage>& frames, int frameMilliseconds);

} // namespace vendrimoor
