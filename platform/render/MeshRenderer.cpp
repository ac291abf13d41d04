/*
 * Resolves the filter lazily; while none is found, each call searches the object again.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

MeshFilter* MeshRenderer::filter() const
{
    if (MeshFilter* kept = m_filter.Get())
        return kept;
    m_filter = GetComponent<MeshFilter>();
    return m_filter.Get();
}
