#pragma once
// Several input sources filling one state in turn: a script driving a window still lets the
// window's own source pump its events and report its size.

#include "platform/input/InputSource.h"

#include <memory>
#include <vector>

class LayeredInputSource final : public InputSource {
public:
    void Add(std::unique_ptr<InputSource> source) { m_layers.push_back(std::move(source)); }
    void Fill(InputState& state, float unscaledDeltaTime) override
    {
        for (auto& layer : m_layers)
            layer->Fill(state, unscaledDeltaTime);
    }

private:
    std::vector<std::unique_ptr<InputSource>> m_layers;
};
