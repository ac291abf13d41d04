#pragma once
// The outcome of reading, writing or mapping the binary object format of the save file: a value,
// or an error with a message and the byte offset at which the input stopped making sense.

#include <cassert>
#include <cstddef>
#include <string>
#include <utility>
#include <optional>

struct NrbfError {
    std::string message;
    std::size_t offset = 0;  // in bytes from the start of the input; 0 where no input is involved
};

template <typename T>
class NrbfResult {
public:
    NrbfResult(T value) : m_value(std::move(value)) {}
    NrbfResult(NrbfError error) : m_error(std::move(error)) {}

    bool HasValue() const { return m_value.has_value(); }
    explicit operator bool() const { return HasValue(); }

    // Reading the value of an error result is a programming error.
    T& Value() {
        assert(HasValue());
        return *m_value;
    }
    const T& Value() const {
        assert(HasValue());
        return *m_value;
    }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    const NrbfError& Error() const {
        assert(!HasValue());
        return m_error;
    }

private:
    std::optional<T> m_value;
    NrbfError m_error;  // meaningful only without a value
};
