// Fuzzes the input-script reader: an input is the text of a script given with --input.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/input/InputScript.h"
#include "platform/input/InputScriptError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        holdout::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    } catch (const holdout::InputScriptError&) {
    }
    return 0;
}
