// fuzz_script: the input is a driver script's text, read and checked the way
// `sirencity --script` does before its run starts (every step's argument is checked
// by its handler). Anything wrong must be a ScriptError naming the place; any other
// exception escaping the reader is a fault and ends the process.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/driver/DriverScript.h"
#include "platform/driver/ScriptError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const sc::DriverScript script = sc::DriverScript::fromText(text, "fuzz.json");
        for (size_t i = 0; i < script.steps().size(); ++i) (void)script.stepPlace(i);
    } catch (const sc::ScriptError&) {
        // The reader's own error: expected for most inputs.
    }
    return 0;
}
