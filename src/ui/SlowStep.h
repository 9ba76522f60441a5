#pragma once

#include <functional>

class QProgressBar;

// A slow step (a key derivation, a re-keying) runs on a thread of its own
// while the window's thread waits in an event loop: countdowns tick, keys
// such as F12 are handled and the window repaints. The wait cursor shows, and
// `busyBar`, when given, runs as a busy bar meanwhile.
//
// The caller keeps the step's objects from other use while it runs (a second
// step is refused, see isRunning()); the window's own reads of the database
// wait on the engine's lock of the connection.
namespace SlowStep {

// Returns when `work` has ended; an exception it threw is thrown here. Should
// the program be asked to end meanwhile, it still returns only once `work`
// has ended.
void run(QProgressBar* busyBar, const std::function<void()>& work);

// Whether a step is running: a handler that would start a second one waits
// for the first instead.
bool isRunning();

} // namespace SlowStep
