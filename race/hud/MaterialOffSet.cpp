/*
 * Keeps a pointer to the mesh renderer's material and adds rate times frame time to its texture
 * offset; without a renderer nothing scrolls.
 */
#include "race/hud/MaterialOffSet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

void MaterialOffSet::Awake()
{
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>())
        m_material = &renderer->material;
}

void MaterialOffSet::Update()
{
    if (playAnimation && m_material)
        m_material->mainTextureOffset += Vector2{Xoffset, Yoffset} * Time::deltaTime();
}
