#pragma once

#include "app/CommandLine.h"

namespace holdout {

// Runs the game headless as the options say; returns the process exit code.
int RunHeadless(const RunOptions& options);

}  // namespace holdout
