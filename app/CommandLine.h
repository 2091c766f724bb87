#pragma once

// The holdout command line.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace holdout {

// The most frames a run may be given (--frames, or --seconds at the fixed step): the game clock counts
// frames and seconds exactly up to 2^53 frames.
inline constexpr long long MaxFrames = 1LL << 53;

struct RunOptions {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::string saveDir;
    std::optional<int> seed;
    bool developmentBuild = false;
    // Stands for a run inside the authoring editor; implies a development build.
    bool editor = false;
    // --scene INDEX: start in this scene of the build.
    std::optional<int> scene;
    // --scene NAME: start in scenes/NAME.json, in the build or not.
    std::string sceneName;
    // An input script to play (empty: no input).
    std::string inputFile;
    // --autoplay: the bot plays, with its reaction time (seconds), aim error (degrees) and the number of
    // attempts after which it quits (0: it plays on).
    bool autoplay = false;
    double botReaction = 0.3;
    double botAimError = 1.5;
    int botAttempts = 0;
    // Where to write the trace (empty: no trace).
    std::string traceFile;
    bool schema = false;
    // Frames of a windowed run to save as PNG files: (frame count, file), in frame order.
    std::vector<std::pair<long long, std::string>> screenshots;
};

struct ParsedCommandLine {
    std::optional<RunOptions> options;
    // Set when the program should exit now: 0 after --help, 2 after a usage error.
    int exitCode = 0;
};

// Parses the arguments; prints help or the usage error itself.
ParsedCommandLine ParseCommandLine(int argc, char** argv);

// The data directory used without --data: the installed one next to the program, else the source tree's.
std::string DefaultDataDir(const char* argv0);
// The save directory used without --save-dir: $XDG_DATA_HOME/holdout, else ~/.local/share/holdout.
std::string DefaultSaveDir();

}  // namespace holdout
