#pragma once
// Which texture a UI element shows. The renderer resolves it: a texture it already holds (a
// downloaded picture it was handed, by id) or else an asset by name.

#include <cstdint>
#include <string>

struct TextureRef {
    std::string name;        // asset name, e.g. "ui/coin"; empty for none
    std::uint32_t id = 0;    // renderer texture id; 0 resolves by name

    explicit operator bool() const { return id != 0 || !name.empty(); }
    bool operator==(const TextureRef&) const = default;
};
