#pragma once
// Small pieces of the local service server's answers: a JSON string of a text, and a fresh random
// token for a sign-in.

#include <random>
#include <string>

namespace ServerText {

// `text` as a JSON string; control characters are left out.
inline std::string JsonText(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) < 0x20)
            continue;
        out += c;
    }
    return out + "\"";
}

// `length` random hexadecimal digits.
inline std::string NewToken(int length)
{
    std::random_device device;
    std::string token;
    for (int i = 0; i < length; ++i)
        token += "0123456789abcdef"[device() % 16];
    return token;
}

} // namespace ServerText
