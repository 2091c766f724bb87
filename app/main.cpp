/*
 * Parses the command line, then exits with the parser's code or runs the game.
 */
#include "app/CommandLine.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
    const holdout::ParsedCommandLine parsed = holdout::ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return holdout::Run(*parsed.options);
}
