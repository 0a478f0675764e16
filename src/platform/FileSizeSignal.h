#pragma once

namespace vendrimoor {

// A process that writes past its file size limit (ulimit -f) is killed by SIGXFSZ, which
// leaves a half-written temporary file behind. Ignoring the signal makes the write fail
// with "File too large" instead, so the writer's own error path runs: it removes the
// temporary file, keeps the old file and reports the reason. Every program calls this
// first thing in main. Does nothing where the system has no such signal.
void IgnoreFileSizeSignal();

} // namespace vendrimoor
