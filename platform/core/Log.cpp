/*
 * Sends each message to standard error through spdlog and then to the registered listeners. All
 * calls share one state object, built on first use, so logging also works while other globals are
 * still being constructed.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <utility>
#include <vector>

namespace holdout {

namespace {
struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool echo = true;

    // spdlog refuses a second logger of the same name, so this must be constructed once only. The
    // _st logger does no locking.
    LogState() : logger(spdlog::stderr_logger_st("holdout")) { logger->set_pattern("[%l] %v"); }
};

LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.echo) {
        switch (level) {
            case LogLevel::Info:
                state.logger->info(text);
                break;
            case LogLevel::Warning:
                state.logger->warn(text);
                break;
            case LogLevel::Error:
                state.logger->error(text);
                break;
        }
    }
    // Runs even with echo off. A listener must not add or remove listeners here, as that would
    // disturb the vector being walked.
    for (const auto& [id, listener] : state.listeners) listener(level, text);
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    state.listeners.emplace_back(state.nextId, std::move(listener));
    return state.nextId++;
}

void Log::RemoveListener(int id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

}  // namespace holdout
