#pragma once

#include "engine/math/Vectors.h"

#include <GLES3/gl3.h>

namespace Desktop::Gl {

/// Owns one named object of the graphics driver.
template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class Handle {
public:
    Handle() { Generate(1, &name); }
    ~Handle() { Delete(1, &name); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    operator GLuint() const { return name; }

private:
    GLuint name = 0;
};

using Buffer = Handle<glGenBuffers, glDeleteBuffers>;
using Framebuffer = Handle<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Handle<glGenRenderbuffers, glDeleteRenderbuffers>;
using Texture = Handle<glGenTextures, glDeleteTextures>;
using VertexArray = Handle<glGenVertexArrays, glDeleteVertexArrays>;

/// A linked pair of shaders. The setters need it to be in use, and ignore uniforms that it lacks.
class Program {
public:
    /// `defines` go before both sources. Throws `std::runtime_error` with the driver's reason.
    Program(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines = {});
    ~Program() { glDeleteProgram(name); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const { glUseProgram(name); }

    void Set(const char* uniform, int value) const { glUniform1i(Find(uniform), value); }
    void Set(const char* uniform, float value) const { glUniform1f(Find(uniform), value); }
    void Set(const char* uniform, Engine::Vec2 value) const { glUniform2fv(Find(uniform), 1, &value.x); }
    void Set(const char* uniform, Engine::Vec3 value) const { glUniform3fv(Find(uniform), 1, &value.x); }
    void Set(const char* uniform, Engine::Vec4 value) const { glUniform4fv(Find(uniform), 1, &value.x); }
    void Set(const char* uniform, std::span<const Engine::Vec4> values) const;
    void Set(const char* uniform, const Engine::Mat4& value) const;

private:
    GLint Find(const char* uniform) const { return glGetUniformLocation(name, uniform); }

    GLuint name;
};

/// Binds `buffer` and replaces its contents.
template <std::ranges::contiguous_range Range>
void Upload(GLenum target, const Buffer& buffer, const Range& items, GLenum usage) {
    glBindBuffer(target, buffer);
    glBufferData(target, std::span(items).size_bytes(), items.data(), usage);
}

/// A place in a bound buffer, in the form in which the driver takes it.
inline const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr): the driver's own convention
}

/// Feeds a shader input from the bound array buffer.
void FloatAttribute(GLuint location, int floats, std::size_t stride, std::size_t offset);

void SetEnabled(GLenum capability, bool enabled);

}
