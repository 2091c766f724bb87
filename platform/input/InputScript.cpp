/*
 * Turns the text of an input script into a ScriptedInput, with one event for each line that is
 * neither blank nor a comment. Read loads a file and hands its text to Parse, which walks the
 * lines and gives each to a LineReader. The reader reports a fault as a BadLine holding only a
 * message; Parse catches it and throws an InputScriptError with the script's name and the line
 * number. The first bad line ends the parse, so a caller gets a whole script or none.
 */
#include "platform/input/InputScript.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "platform/input/InputScriptError.h"

namespace holdout {

namespace {

// What is wrong with one line, without the file and line (the reader adds them).
struct BadLine {
    std::string message;
};

// Frames are counted exactly up to here (a moment holds its frame as a double).
constexpr std::uint64_t MaxFrame = std::uint64_t{1} << 53;

constexpr const char* Commands = "press, move, release, key-down, key-up or button";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The words are views into the line, not copies, so the line's text must outlive them; the button
// command also works out positions from their addresses. Runs of blanks give no empty words, which
// ReadTime needs when it looks at a word's last character.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of the line leave i at the end with nothing read, which must not count
        // as a word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used, so "12px" is refused for stopping at the p. The finite check is
    // needed because from_chars also accepts "inf" and "nan".
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Built from KeyName, so error messages follow the key set; this relies on the Key values running
// from 0 to KeyCount - 1.
std::string KeyList() {
    std::string list;
    for (int i = 0; i < KeyCount; ++i) list += (i ? ", " : "") + std::string(KeyName(static_cast<Key>(i)));
    return list;
}

// Reads one line into an event; throws BadLine when it is bad.
class LineReader {
public:
    LineReader(std::string_view line, int number) : _line(line), _words(Split(line)), _number(number) {}

    // Needs a line with at least one word, as the first is read unchecked. Parse ensures this by
    // skipping blank lines, with the same idea of a blank (space or tab) as Split.
    ScriptedInput::Event Read() {
        ScriptedInput::Event event;
        event.line = _number;
        event.when = ReadTime(_words[0]);
        if (_words.size() < 2)
            throw BadLine{std::string("expected a command (") + Commands + ") after the time"};
        const std::string_view command = _words[1];
        if (command == "press" || command == "release") {
            event.action = command == "press" ? ScriptedInput::Action::Press : ScriptedInput::Action::Release;
            event.point = ReadPoint(command);
            // The pointer button is optional: "12 press 100 200 1" has five words, and with only
            // four the event keeps its default button.
            if (_words.size() > 4) event.button = ReadPointerButton(command, _words[4]);
            ExpectNoMore(command, 5);
        } else if (command == "move") {
            event.action = ScriptedInput::Action::Move;
            event.point = ReadPoint(command);
            ExpectNoMore(command, 4);
        } else if (command == "key-down" || command == "key-up") {
            event.action =
                command == "key-down" ? ScriptedInput::Action::KeyDown : ScriptedInput::Action::KeyUp;
            if (_words.size() < 3)
                throw BadLine{std::string(command) + ": expected a key name (" + KeyList() + ")"};
            const std::optional<Key> key = KeyFromName(_words[2]);
            if (!key) {
                throw BadLine{std::string(command) + ": expected a key name (" + KeyList() + "), got " +
                              Quoted(_words[2])};
            }
            event.key = *key;
            ExpectNoMore(command, 3);
        } else if (command == "button") {
            event.action = ScriptedInput::Action::PressButton;
            if (_words.size() < 3)
                throw BadLine{std::string("button: expected the path of a UI button's object")};
            // The path is the rest of the line: object names may hold blanks.
            const std::size_t start = static_cast<std::size_t>(_words[2].data() - _line.data());
            // Measured to the end of the last word, so blanks inside the path are kept as written
            // and trailing ones are dropped: "5 button Menu/Play  Now " gives "Menu/Play  Now".
            const std::size_t end =
                static_cast<std::size_t>(_words.back().data() + _words.back().size() - _line.data());
            event.path = std::string(_line.substr(start, end - start));
        } else {
            throw BadLine{std::string("expected a command (") + Commands + "), got " + Quoted(command)};
        }
        return event;
    }

private:
    static InputMoment ReadTime(std::string_view word) {
        const std::string expected =
            "expected a time: a frame number (120) or seconds of game time (2.5s), got ";
        // The last character picks the unit: "2.5s" is seconds and "120" a frame. A bare "2.5" is
        // refused below, since the frame parse stops at the point.
        if (word.back() == 's') {
            const std::optional<double> seconds = ParseNumber(word.substr(0, word.size() - 1));
            if (!seconds || *seconds < 0.0) throw BadLine{expected + Quoted(word)};
            return InputMoment::Seconds(*seconds);
        }
        std::uint64_t frame = 0;
        const char* end = word.data() + word.size();
        const auto [stop, error] = std::from_chars(word.data(), end, frame);
        // Numbers too big for 64 bits and numbers above MaxFrame get the same message. Without the
        // limit, 2^53 + 1 would be rounded to 2^53 when held as a double, and so name another
        // frame.
        if (error == std::errc::result_out_of_range ||
            (error == std::errc() && stop == end && frame > MaxFrame))
            throw BadLine{"expected a frame number of at most " + std::to_string(MaxFrame) + ", got " +
                          Quoted(word)};
        if (error != std::errc() || stop != end) throw BadLine{expected + Quoted(word)};
        return InputMoment::Frame(frame);
    }

    // Negative coordinates pass, as nothing here compares the point with the screen size.
    glm::vec2 ReadPoint(std::string_view command) const {
        const std::string expected =
            std::string(command) + ": expected a screen point X Y in pixels (from the bottom-left corner)";
        if (_words.size() < 4) throw BadLine{expected};
        const std::optional<double> x = ParseNumber(_words[2]);
        const std::optional<double> y = ParseNumber(_words[3]);
        if (!x || !y) throw BadLine{expected + ", got " + Quoted(_words[2]) + " " + Quoted(_words[3])};
        return {static_cast<float>(*x), static_cast<float>(*y)};
    }

    static int ReadPointerButton(std::string_view command, std::string_view word) {
        // Compared as text, so spellings such as "01" are refused.
        if (word == "0") return 0;
        if (word == "1") return 1;
        throw BadLine{std::string(command) + ": expected pointer button 0 or 1 after the point, got " +
                      Quoted(word)};
    }

    // The count includes the time and the command. For a move it is 4, so "10 move 5 6 7" is
    // refused and the message quotes the "7".
    void ExpectNoMore(std::string_view command, std::size_t count) const {
        if (_words.size() > count)
            throw BadLine{std::string(command) + ": expected the end of the line, got " +
                          Quoted(_words[count])};
    }

    std::string_view _line;
    std::vector<std::string_view> _words;
    int _number;
};

}  // namespace

std::unique_ptr<ScriptedInput> InputScript::Read(const std::string& file) {
    // Binary mode passes the bytes on unchanged; Parse deals with carriage returns itself. Line
    // number 0 in the errors below marks a fault of the file as a whole.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw InputScriptError(file, 0, std::string("cannot read the input script: ") + std::strerror(errno));
    std::error_code error;
    // On some systems a directory opens as a stream without error and would then read as an empty
    // script. The error_code overload keeps the check itself from throwing.
    if (std::filesystem::is_directory(file, error))
        throw InputScriptError(file, 0, "cannot read the input script: it is a directory");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file);
}

std::unique_ptr<ScriptedInput> InputScript::Parse(std::string_view text, const std::string& name) {
    auto script = std::make_unique<ScriptedInput>(name);
    // The latest time of each unit, indexed by InputMoment::Unit. Frames and seconds are held to
    // their order separately: after "10" and "2s", a line at frame 5 is refused because of the 10,
    // whatever the seconds line says.
    std::optional<InputMoment> last[2];
    int number = 0;
    std::size_t start = 0;
    // With <=, a last line without a newline is handled like the others, and the step past the end
    // stops the loop. Empty text gives a script without events.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so that errors give the line's place
        // in the text.
        ++number;
        // Lines may end in CR LF; a CR left in place would become part of the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        // A # starts a comment only as the first character after any blanks; later in a line it is
        // ordinary text.
        if (first == std::string_view::npos || line[first] == '#') continue;
        try {
            ScriptedInput::Event event = LineReader(line, number).Read();
            // Lines run in file order: a time that goes back would only run late, so it is refused.
            std::optional<InputMoment>& previous = last[static_cast<int>(event.when.unit)];
            // Equal times pass, so several events may share one moment.
            if (previous && event.when.value < previous->value) {
                const bool frames = event.when.unit == InputMoment::Unit::Frame;
                throw BadLine{std::string("expected a time not before the one of an earlier line (") +
                              (frames ? "frame " + std::to_string(static_cast<std::uint64_t>(previous->value))
                                      : fmt::format("{}s", previous->value)) +
                              ")"};
            }
            // Updates the slot in last through the reference, and has to come before the event is
            // moved away.
            previous = event.when;
            script->Add(std::move(event));
        } catch (const BadLine& bad) {
            throw InputScriptError(name, number, bad.message);
        }
    }
    return script;
}

}  // namespace holdout
