// libFuzzer target for the JSON parser (the remote configuration, the cloud copy of the record,
// level and build data). Any input must parse or give an error with an offset inside the text;
// a parsed value must write text that parses to the same value and writes the same text again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/serialization/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonParseResult parsed = JsonValue::Parse(text);
    if (!parsed) {
        if (parsed.error.empty() || parsed.errorOffset > size) {
            __builtin_trap();
        }
        return 0;
    }
    const std::string written = parsed.value->ToString();
    JsonParseResult again = JsonValue::Parse(written);
    if (!again || !(*again.value == *parsed.value) || again.value->ToString() != written) {
        __builtin_trap();
    }
    return 0;
}
