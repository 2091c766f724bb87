/*
 * Loads and saves the player's settings as a JSON object, checking each value as it is read. Load
 * fills a local copy that is returned only if every key passes, so one bad value discards the
 * whole file's settings. Save goes through a temporary file and reports failure by its return
 * value.
 */
#include "app/backend/WindowSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace holdout {

namespace {
using nlohmann::json;

// Reads one optional key; throws std::runtime_error naming the key when it has the wrong type or range.
template <typename T>
void ReadKey(const json& object, const char* key, T& out, T low, T high) {
    // A missing key leaves `out` as it was, which is how the struct's defaults survive. Both range
    // ends are allowed, so a volume of 1.0 passes and 1.5 throws.
    const auto found = object.find(key);
    if (found == object.end()) return;
    // A number with a fraction is accepted for an int key and truncated by the conversion: 540.7
    // becomes 540.
    const bool typeOk = std::is_same_v<T, bool> ? found->is_boolean() : found->is_number();
    if (!typeOk) throw std::runtime_error(std::string("\"") + key + "\": wrong type");
    const T value = found->get<T>();
    if (!(value >= low && value <= high))
        throw std::runtime_error(std::string("\"") + key + "\": out of range");
    out = value;
}
}  // namespace

std::string WindowSettings::DefaultFile() {
    std::filesystem::path base;
    // A variable that is set but empty counts as unset. With only HOME=/home/player the result is
    // /home/player/.config/holdout/settings.json.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = ".";
    }
    return (base / "holdout" / "settings.json").string();
}

WindowSettings WindowSettings::Load(const std::string& file, std::string& problem) {
    problem.clear();
    std::ifstream in(file);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    // Closed before the parse because the failure path renames this file, which some platforms
    // refuse while it is open.
    in.close();
    WindowSettings settings;
    try {
        const json root = json::parse(text.str());
        if (!root.is_object()) throw std::runtime_error("expected a JSON object");
        ReadKey(root, "window_width", settings.windowWidth, 0, 16384);
        ReadKey(root, "window_height", settings.windowHeight, 0, 16384);
        ReadKey(root, "fullscreen", settings.fullscreen, false, true);
        ReadKey(root, "volume", settings.volume, 0.0f, 1.0f);
        ReadKey(root, "pause_on_focus_loss", settings.pauseOnFocusLoss, false, true);
        return settings;
    } catch (const std::exception& error) {
        problem = file + ": " + error.what();
    }
    // The error code overload keeps a failed rename from throwing; the outcome only picks the
    // wording of the message.
    std::error_code ignored;
    std::filesystem::rename(file, file + ".damaged", ignored);
    problem +=
        ignored ? " (the defaults are used)" : " (kept as " + file + ".damaged; the defaults are used)";
    return {};
}

bool WindowSettings::Save(const std::string& file, std::string& problem) const {
    const json root = {{"window_width", windowWidth},
                       {"window_height", windowHeight},
                       {"fullscreen", fullscreen},
                       {"volume", volume},
                       {"pause_on_focus_loss", pauseOnFocusLoss}};
    std::error_code error;
    const std::filesystem::path path(file);
    // A failure here is not reported at once: the open below then fails, and the flush check
    // catches it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    // Written beside the file and renamed over it, so a crash mid-write never leaves half a file.
    const std::string partial = file + ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << root.dump(4) << "\n";
        // Flushing inside the block brings out buffered write errors before the rename, and also
        // fails if the open did. The block's end closes the stream, so the rename works on a
        // closed file.
        if (!out.flush()) {
            problem = file + ": cannot write";
            return false;
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        problem = file + ": " + error.message();
        return false;
    }
    return true;
}

}  // namespace holdout
