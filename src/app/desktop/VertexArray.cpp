/*
 * Records a vertex layout once and rebinds it for each draw. Construction, binding and destruction
 * all call GL, so each needs a current context.
 */
#include "app/desktop/VertexArray.h"

namespace app::desktop {

VertexArray::VertexArray(GLsizei stride, std::initializer_list<Attribute> attributes) {
    glGenVertexArrays(1, &array_);
    glBindVertexArray(array_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.index);
        glVertexAttribPointer(attribute.index, attribute.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(attribute.offset));
    }
    glBindVertexArray(0);
}

VertexArray::~VertexArray() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &array_);
}

void VertexArray::bind() const {
    glBindVertexArray(array_);
    // The array does not remember this binding, so uploads need it made again.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

}  // namespace app::desktop
