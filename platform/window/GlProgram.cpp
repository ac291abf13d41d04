/*
 * Builds a linked program from two shader sources and passes uniform values to it. Create compiles
 * both stages, links them and gives the name to a GlProgram, which deletes it when destroyed; a
 * step that fails puts the driver's log in `error` and deletes the GL objects made so far. The
 * setters write to whichever program is current, so Use has to come before them.
 */
#include "platform/window/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace {

std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the closing zero in the length, so 0 and 1 both mean no message; one zeroed byte
    // then still gives a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return std::string(log.data());
}

GLuint Compile(GLenum stage, std::string_view source, std::string* error)
{
    const GLuint shader = glCreateShader(stage);
    const GLchar* text = source.data();
    // A string_view need not end in a zero, so the length is passed explicitly.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error)
            *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
        glDeleteShader(shader);
        // GL never gives 0 to a shader, so it can stand for failure.
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<GlProgram> GlProgram::Create(std::string_view vertexSource, std::string_view fragmentSource,
                                             std::string* error)
{
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs)
        return nullptr;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // While attached, the shaders are only marked for deletion; they go with the program, on the
    // failing path below too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error)
            *error = "shader link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram()
{
    glDeleteProgram(m_program);
}

void GlProgram::Use() const
{
    glUseProgram(m_program);
}

int GlProgram::Location(const std::string& name) const
{
    return glGetUniformLocation(m_program, name.c_str());
}

void GlProgram::Set(int location, int value) const { glUniform1i(location, value); }
void GlProgram::Set(int location, float value) const { glUniform1f(location, value); }
void GlProgram::Set(int location, Vector2 value) const { glUniform2f(location, value.x, value.y); }
void GlProgram::Set(int location, Vector3 value) const { glUniform3f(location, value.x, value.y, value.z); }
void GlProgram::Set(int location, Color value) const { glUniform4f(location, value.r, value.g, value.b, value.a); }
void GlProgram::Set(int location, float x, float y, float z, float w) const { glUniform4f(location, x, y, z, w); }
// GL_FALSE passes the 16 floats on untransposed, so GL takes `m` column by column.
void GlProgram::Set(int location, const Matrix4x4& value) const { glUniformMatrix4fv(location, 1, GL_FALSE, value.m); }

void GlProgram::SetMatrix3(int location, const Matrix4x4& value) const
{
    // Takes the first three of each column's four floats: the second column is m[4] to m[6], m[7]
    // is skipped, and the translation in m[12] to m[14] is left out.
    const float m3[9] = {value.m[0], value.m[1], value.m[2], value.m[4], value.m[5],
                         value.m[6], value.m[8], value.m[9], value.m[10]};
    glUniformMatrix3fv(location, 1, GL_FALSE, m3);
}
