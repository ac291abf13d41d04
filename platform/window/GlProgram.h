#pragma once
// A linked OpenGL shader program. Callers look their uniform locations up once, after creation.
// Needs a current GL context for its whole life.

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <string>
#include <string_view>

class GlProgram {
public:
    // Compiles and links; null with the compiler's message in `error` on failure.
    static std::unique_ptr<GlProgram> Create(std::string_view vertexSource, std::string_view fragmentSource,
                                             std::string* error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // -1 for a name the program does not use (the setters then do nothing).
    int Location(const std::string& name) const;

    void Set(int location, int value) const;
    void Set(int location, float value) const;
    void Set(int location, Vector2 value) const;
    void Set(int location, Vector3 value) const;
    void Set(int location, Color value) const;
    void Set(int location, float x, float y, float z, float w) const;
    void Set(int location, const Matrix4x4& value) const;
    // The upper 3 x 3 of the matrix (normals).
    void SetMatrix3(int location, const Matrix4x4& value) const;

private:
    explicit GlProgram(unsigned int program) : m_program(program) {}

    unsigned int m_program;
};
