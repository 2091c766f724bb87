#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Runs the holdout program with the arguments, standard output and error together.
RunResult RunHoldout(const std::string& arguments) {
    const std::string command = std::string(HOLDOUT_EXE_PATH) + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "holdout-runner-XXXXXX").string();
        _path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& Path() const { return _path; }
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path _path;
};

TEST(RunnerTest, HeadlessRunOfTheShippedDataBootsAndExits) {
    const RunResult run = RunHoldout("--headless --frames 600 --seed 7");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("loaded scene 0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ran 600 frames, 10.00 s of game time"), std::string::npos) << run.output;
}

TEST(RunnerTest, SameSeedRunsTheSameAndSecondsCountFrames) {
    const RunResult first = RunHoldout("--headless --seconds 2 --seed 11 --scene 1");
    const RunResult second = RunHoldout("--headless --seconds 2 --seed 11 --scene 1");
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
    EXPECT_NE(first.output.find("ran 120 frames"), std::string::npos) << first.output;
}

TEST(RunnerTest, UsageErrorsExitWithTwo) {
    const struct {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"--headless --frames x", "--frames"},
        {"--headless --frames -1", "--frames"},
        {"--headless --frames 5 --seconds 1", "excludes"},
        {"--headless --no-such-flag", "no-such-flag"},
        {"--headless --scene 99", "--scene"},
        {"--headless --data /nonexistent/holdout-data", "no such directory"},
    };
    for (const auto& c : cases) {
        const RunResult run = RunHoldout(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
    EXPECT_EQ(RunHoldout("--help").exitCode, 0);
}

TEST(RunnerTest, BadLevelDataIsReportedWithFileAndPlace) {
    TempDir data;
    data.Write("build.json", R"({"scenes": ["scenes/start.json"]})");
    data.Write("scenes/start.json",
               R"({"objects": [{"name": "A", "components": [{"class": "NoSuchThing"}]}]})");
    const RunResult run = RunHoldout("--headless --frames 1 --data " + data.Path().string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("scenes/start.json: /objects/0/components/0/class: unknown component class"),
              std::string::npos)
        << run.output;
}

}  // namespace
