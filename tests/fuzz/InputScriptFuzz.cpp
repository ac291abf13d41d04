// libFuzzer target for the input-script parser (`--script FILE`). Any text must give a script or
// one error line naming the source and the line; a script holds only actions it can play: known
// keys, finite numbers, non-negative times, tilt within -1..1 and lines of the text.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/input/InputScript.h"

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    InputScript::ParseResult parsed = InputScript::Parse(text, "fuzz");
    if (!parsed) {
        if (!parsed.error.starts_with("fuzz:")) {
            __builtin_trap();
        }
        return 0;
    }
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    using Type = InputScript::Action::Type;
    for (const InputScript::Action& action : parsed.script->actions()) {
        if (action.line < 1 || static_cast<std::size_t>(action.line) > lines) {
            __builtin_trap();
        }
        if (!Finite(action.from) || !Finite(action.to) || !std::isfinite(action.value)) {
            __builtin_trap();
        }
        if (!std::isfinite(action.seconds) || action.seconds < 0.0f) {
            __builtin_trap();
        }
        if (action.type == Type::Tilt && std::fabs(action.value) > 1.0f) {
            __builtin_trap();
        }
        if ((action.type == Type::Press || action.type == Type::Release) && action.key == KeyCode::None) {
            __builtin_trap();
        }
    }
    return 0;
}
