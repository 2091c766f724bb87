#pragma once

#include "app/CommandLine.h"

namespace holdout {

// Runs the game as the options say, headless or in a window; returns the process exit code.
int Run(const RunOptions& options);

}  // namespace holdout
