#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <initializer_list>

namespace app::desktop {

// A vertex array with its own vertex buffer of interleaved float attributes, for vertices that
// are refilled every draw.
class VertexArray {
public:
    // `size` floats at byte `offset` of each vertex, read at shader location `index`.
    struct Attribute {
        GLuint index;
        GLint size;
        std::size_t offset;
    };

    VertexArray(GLsizei stride, std::initializer_list<Attribute> attributes);
    ~VertexArray();
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    // Binds the array and its buffer, for new vertices and drawing.
    void bind() const;

private:
    GLuint array_ = 0, buffer_ = 0;
};

}  // namespace app::desktop
