#pragma once
// The game program: start-up, the frame loop, scripted and soak runs.

#include <string>

#include "app/options.hpp"

namespace pw::app {

/// Runs the game; returns the process exit code (0 fine, 1 a failure it printed).
int Run(const Options& options, const std::string& program);

/// Milliseconds since the process started (from the kernel's record of its start).
double MillisecondsSinceProcessStart();

}  // namespace pw::app
