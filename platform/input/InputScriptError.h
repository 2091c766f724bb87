#pragma once

// A bad line of an input script: names the file and the line, and says what was expected.

#include <stdexcept>
#include <string>

namespace holdout {

class InputScriptError : public std::runtime_error {
public:
    // line 0: the file as a whole (it cannot be read).
    InputScriptError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(line > 0 ? file + ":" + std::to_string(line) + ": " + message
                                      : file + ": " + message),
          _line(line) {}

    int Line() const { return _line; }

private:
    int _line;
};

}  // namespace holdout
