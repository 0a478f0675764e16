/*
 * Sets SIGXFSZ to be ignored, on platforms that define that signal.
 */
#include "platform/FileSizeSignal.h"

#include <csignal>

namespace vendrimoor {

void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace vendrimoor
