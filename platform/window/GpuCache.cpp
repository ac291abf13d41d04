/*
 * Keeps one set of GL objects for each mesh and texture id and refills it when the source's
 * version differs from the one stored at the last upload. BuffersFor and TextureFor look the entry
 * up, create its GL names once and pass it to Upload, which for a mesh also cuts the chunks.
 * Entries hold their source weakly, so the cache keeps nothing alive, and Sweep can tell which
 * ones to free. Each texture upload also notes its GL name for TakeUploadedTextures.
 */
#include "platform/window/GpuCache.h"

#include "platform/core/Debug.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// One vertex as the shaders read it: attribute 0 position, 1 normal, 2 colour, 3 uv.
struct PackedVertex {
    float position[3];
    float normal[3];
    // Bytes instead of floats save 12 bytes a vertex; the attribute setup in Upload scales them
    // back to 0..1.
    std::uint8_t color[4];
    float uv[2];
};

// Clamps before scaling, so 1.7 gives 255 instead of wrapping round; 0.2 gives 51.
std::uint8_t ToByte(float v)
{
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
}

void* Offset(std::size_t bytes)
{
    return reinterpret_cast<void*>(bytes);  // NOLINT: GL takes buffer offsets as pointers
}

} // namespace

GpuCache::~GpuCache()
{
    for (auto& [id, b] : m_meshes) {
        glDeleteVertexArrays(1, &b.vertexArray);
        glDeleteBuffers(1, &b.vertexBuffer);
        glDeleteBuffers(1, &b.indexBuffer);
    }
    for (auto& [id, t] : m_textures)
        glDeleteTextures(1, &t.name);
}

const GpuCache::MeshBuffers* GpuCache::BuffersFor(const std::shared_ptr<Mesh>& mesh)
{
    if (!mesh || mesh->triangles.empty())
        return nullptr;
    const auto it = m_meshes.find(mesh->id());
    if (it != m_meshes.end() && it->second.version == mesh->version())
        return &it->second;
    if (!mesh->IsValid()) {
        // insert reports true only for an id not yet in the set, so a mesh that stays invalid does
        // not log every frame.
        if (m_reportedInvalid.insert(mesh->id()).second)
            Debug::LogWarning("Mesh \"" + mesh->name + "\" is not drawn: its arrays do not match.");
        return nullptr;
    }
    // A new entry starts with zero names; an existing one keeps its GL objects and only gets new
    // contents. The returned pointer survives later insertions into the map, but not the Sweep
    // that erases its entry.
    MeshBuffers& buffers = m_meshes[mesh->id()];
    if (buffers.vertexArray == 0) {
        glGenVertexArrays(1, &buffers.vertexArray);
        glGenBuffers(1, &buffers.vertexBuffer);
        glGenBuffers(1, &buffers.indexBuffer);
    }
    buffers.source = mesh;
    Upload(*mesh, buffers);
    return &buffers;
}

void GpuCache::Upload(const Mesh& mesh, MeshBuffers& buffers)
{
    std::vector<PackedVertex> packed(mesh.vertices.size());
    for (std::size_t i = 0; i < packed.size(); ++i) {
        PackedVertex& v = packed[i];
        const Vector3 p = mesh.vertices[i];
        // Normals have no fallback, so each vertex needs one; colours and uv may be left empty and
        // then get one default for all vertices.
        const Vector3 n = mesh.normals[i];
        const Color c = mesh.colors.empty() ? Color::white() : mesh.colors[i];
        const Vector2 t = mesh.uv.empty() ? Vector2::zero() : mesh.uv[i];
        v = PackedVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}, {t.x, t.y}};
    }
    // Bound first because the vertex array records the index buffer and the attribute layout set
    // below.
    glBindVertexArray(buffers.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    // GL_TRUE makes the shader see byte 255 as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(PackedVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(PackedVertex, uv)));
    // Unbound so that a later index buffer binding elsewhere does not change this mesh's vertex
    // array.
    glBindVertexArray(0);
    buffers.indexCount = static_cast<int>(mesh.triangles.size());
    buffers.version = mesh.version();
    CutIntoChunks(mesh, buffers);
}

void GpuCache::CutIntoChunks(const Mesh& mesh, MeshBuffers& buffers)
{
    // Cleared before the size test, so a mesh that has shrunk does not keep its old chunks.
    buffers.chunks.clear();
    const int triangles = buffers.indexCount / 3;
    // 256 triangles are still drawn whole; 257 become chunks of 128, 128 and 1.
    if (triangles <= 2 * kChunkTriangles)
        return;
    // Builders lay long strips out in order along their line, so neighbouring triangles are
    // neighbours in space and a run of them makes a tight sphere.
    for (int first = 0; first < triangles; first += kChunkTriangles) {
        const int count = std::min(kChunkTriangles, triangles - first);
        // The box starts at a real vertex; starting at zero would stretch it to the origin.
        Vector3 low = mesh.vertices[mesh.triangles[static_cast<std::size_t>(first) * 3]];
        Vector3 high = low;
        for (int i = first * 3; i < (first + count) * 3; ++i) {
            const Vector3 p = mesh.vertices[mesh.triangles[static_cast<std::size_t>(i)]];
            low = Vector3::Min(low, p);
            high = Vector3::Max(high, p);
        }
        Chunk chunk;
        chunk.firstIndex = first * 3;
        chunk.indexCount = count * 3;
        chunk.centre = (low + high) * 0.5f;
        // A second pass, since the distances need the finished centre. The farthest vertex sets
        // the radius, which is never more than half the box's diagonal.
        for (int i = first * 3; i < (first + count) * 3; ++i)
            chunk.radius = Mathf::Max(chunk.radius,
                                      (mesh.vertices[mesh.triangles[static_cast<std::size_t>(i)]] - chunk.centre).magnitude());
        buffers.chunks.push_back(chunk);
    }
}

unsigned int GpuCache::TextureFor(const std::shared_ptr<Texture2D>& texture)
{
    if (!texture)
        return 0;
    TextureObject& object = m_textures[texture->id()];
    // The name is tested as well because a new entry's version 0 could equal the texture's own.
    if (object.name != 0 && object.version == texture->version())
        return object.name;
    if (object.name == 0)
        glGenTextures(1, &object.name);
    object.source = texture;
    Upload(*texture, object);
    return object.name;
}

void GpuCache::Upload(const Texture2D& texture, TextureObject& object)
{
    m_uploadedTextures.push_back(object.name);
    glBindTexture(GL_TEXTURE_2D, object.name);
    // Rows are read without padding, whatever alignment was set before.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    // Wrap and filter are stored in the texture object and set only during an upload, so changing
    // them shows once the version changes too.
    const GLint wrap = texture.wrapMode == Texture2D::WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    switch (texture.filterMode) {
    case Texture2D::FilterMode::Point:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        break;
    case Texture2D::FilterMode::Bilinear:
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        break;
    case Texture2D::FilterMode::Trilinear:
        // The smaller levels are made from the picture just uploaded, so this has to follow
        // glTexImage2D. The mipmap filter needs them; the other two modes read level 0 alone.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        break;
    }
    object.version = texture.version();
}

// Frees GL objects before erasing the entry, which holds their names. erase returns the next
// entry, so the loops step forward themselves only when they keep one.
void GpuCache::Sweep()
{
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vertexArray);
            glDeleteBuffers(1, &it->second.vertexBuffer);
            glDeleteBuffers(1, &it->second.indexBuffer);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}
