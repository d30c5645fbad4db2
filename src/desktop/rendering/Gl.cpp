/*
 * Builds shader programs from source, and wraps a few driver calls for uniforms, attributes and
 * switches. A program compiles its two stages, then links them, and throws with the driver's log
 * when a step fails, so that one which has been constructed is ready to use.
 */
#include "desktop/rendering/Gl.h"

namespace Desktop::Gl {

namespace {

void AttachShader(GLuint program, GLenum stage, std::string_view defines, std::string_view source) {
    // GLSL wants the version on the very first line, so the defines come after it, and before the
    // source that they switch.
    const std::string text = fmt::format("#version 300 es\nprecision highp float;\n{}\n{}", defines, source);
    const char* characters = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    // Zeroed, so that the reason is a valid empty string when the driver writes no log.
    std::array<char, 1024> reason{};
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(shader, reason.size(), nullptr, reason.data());
    glAttachShader(program, shader);
    // An attached shader is only marked for deletion here and lives on with the program, so its
    // name need not be kept.
    glDeleteShader(shader);
    if (!compiled)
        throw std::runtime_error(fmt::format("a shader does not compile: {}", reason.data()));
}

}

Program::Program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines)
    : name(glCreateProgram()) {
    AttachShader(name, GL_VERTEX_SHADER, defines, vertexSource);
    AttachShader(name, GL_FRAGMENT_SHADER, defines, fragmentSource);
    glLinkProgram(name);

    GLint linked = GL_FALSE;
    std::array<char, 1024> reason{};
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    glGetProgramInfoLog(name, reason.size(), nullptr, reason.data());
    if (!linked)
        throw std::runtime_error(fmt::format("a shader does not link: {}", reason.data()));
}

void Program::Set(const char* uniform, std::span<const Engine::Vec4> values) const {
    // The count is in vectors, not floats, and `front` needs at least one of them.
    glUniform4fv(Find(uniform), values.size(), &values.front().x);
}

void Program::Set(const char* uniform, const Engine::Mat4& value) const {
    glUniformMatrix4fv(Find(uniform), 1, GL_FALSE, &value[0][0]);
}

// The bound vertex array records the array buffer that is bound at this moment, so both have to be
// bound before the call.
void FloatAttribute(GLuint location, int floats, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, stride, BufferOffset(offset));
}

void SetEnabled(GLenum capability, bool enabled) {
    (enabled ? glEnable : glDisable)(capability);
}

}
