#pragma once
// How a MeshRenderer colours its mesh: a colour, an optional texture, the mesh's vertex colours,
// and whether the light and the fog act on it. Each renderer owns its material, so a component
// may scroll or tint one object without touching others; textures are shared.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <memory>

class Texture2D;

struct Material {
    Color color = Color::white();              // multiplies everything else; alpha < 1 blends
    std::shared_ptr<Texture2D> mainTexture;    // null: the colour alone
    Vector2 mainTextureScale = Vector2::one();  // repeats of the texture per unit of mesh uv
    Vector2 mainTextureOffset;                 // added to the uv after scaling ("_MainTex" offset)
    bool vertexColors = false;                 // multiply by the mesh's vertex colours
    bool unlit = false;                        // ignore the light (fog still applies)
    bool doubleSided = false;                  // draw back faces too (thin leaves, flags)
};
