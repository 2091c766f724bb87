#pragma once

// Reads an input script (the file of --input) into a ScriptedInput. The format is in
// docs/input-script.md: one event a line, "TIME COMMAND ARGUMENTS", with # comments.

#include <memory>
#include <string>
#include <string_view>

#include "platform/input/ScriptedInput.h"

namespace holdout {

class InputScript {
public:
    // Throws InputScriptError naming the file and the line.
    static std::unique_ptr<ScriptedInput> Read(const std::string& file);
    // `name` stands for the file in messages.
    static std::unique_ptr<ScriptedInput> Parse(std::string_view text, const std::string& name);
};

}  // namespace holdout
