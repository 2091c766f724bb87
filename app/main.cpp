/*
 * Hands the parsed options to the runner or exits with the parser's code; without --headless or
 * --schema it refuses to run.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    const holdout::ParsedCommandLine parsed = holdout::ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    if (!parsed.options->headless && !parsed.options->schema) {
        std::cerr << "holdout: the windowed game is not there yet; run it with --headless\n";
        return 1;
    }
    return holdout::RunHeadless(*parsed.options);
}
