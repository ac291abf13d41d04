#pragma once
// An instance of a class of the phone's native library, reached as the engine's Java bridge
// reaches it: methods called by name with boxed arguments, one boxed result. The library answers
// with named messages (one text argument) to a game object whose name it was given.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class NativeObject {
public:
    using Value = std::variant<std::monostate, bool, int, std::int64_t, std::string>;

    virtual ~NativeObject() = default;

    // Calls a method; an unknown method or wrong arguments log a warning and return monostate.
    virtual Value Call(std::string_view method, const std::vector<Value>& args) = 0;

    // An instance of the named class, constructed with no arguments; null when this platform has
    // no library with that class.
    static std::unique_ptr<NativeObject> Create(std::string_view className);
};
