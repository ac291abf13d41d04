#pragma once
// The GPU copies of meshes and textures: uploaded on first use, uploaded again when their version
// changes, and freed by Sweep once the mesh or texture itself is gone. Needs the GL context of
// the window that created it to be current.

#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class Mesh;
class Texture2D;

class GpuCache {
public:
    // A run of a large mesh's triangles with a sphere round them (mesh space), so the renderer
    // can leave out the parts of a long road or wall that are out of view.
    struct Chunk {
        int firstIndex = 0;
        int indexCount = 0;
        Vector3 centre;
        float radius = 0.0f;
    };
    // Meshes with more triangles than this are cut into chunks of about this many.
    static constexpr int kChunkTriangles = 128;

    struct MeshBuffers {
        std::vector<Chunk> chunks;  // empty for small meshes: drawn whole
        unsigned int vertexArray = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        int indexCount = 0;
        std::uint32_t version = 0;
        std::weak_ptr<const Mesh> source;
    };

    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // The buffers of the mesh, uploaded now if needed; null for an empty mesh or one whose arrays
    // disagree (that is logged once per mesh).
    const MeshBuffers* BuffersFor(const std::shared_ptr<Mesh>& mesh);
    // The GL texture name of the texture, uploaded now if needed.
    unsigned int TextureFor(const std::shared_ptr<Texture2D>& texture);

    // Frees what belongs to meshes and textures nobody holds any more.
    void Sweep();

    int meshCount() const { return static_cast<int>(m_meshes.size()); }
    int textureCount() const { return static_cast<int>(m_textures.size()); }
    // The GL names of the textures uploaded since the last call: a picture drawn under one of
    // these names last frame may look different now.
    std::vector<unsigned int> TakeUploadedTextures() { return std::exchange(m_uploadedTextures, {}); }

private:
    struct TextureObject {
        unsigned int name = 0;
        std::uint32_t version = 0;
        std::weak_ptr<const Texture2D> source;
    };

    void Upload(const Mesh& mesh, MeshBuffers& buffers);
    static void CutIntoChunks(const Mesh& mesh, MeshBuffers& buffers);
    void Upload(const Texture2D& texture, TextureObject& object);

    std::unordered_map<std::uint64_t, MeshBuffers> m_meshes;
    std::unordered_map<std::uint64_t, TextureObject> m_textures;
    std::unordered_set<std::uint64_t> m_reportedInvalid;
    std::vector<unsigned int> m_uploadedTextures;
};
