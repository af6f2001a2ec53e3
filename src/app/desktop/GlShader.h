#pragma once

#include <epoxy/gl.h>

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"

namespace app::desktop {

// A linked GLSL program. Compile or link errors throw std::runtime_error with the driver's
// message, since a shader that does not build is a programming error of ours.
class GlShader {
public:
    GlShader(const char* vertexSource, const char* fragmentSource);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    void use() const { glUseProgram(program_); }
    // -1 for a uniform the program does not have (the GL then ignores the setting).
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

    static void set(GLint location, float value) { glUniform1f(location, value); }
    static void set(GLint location, int value) { glUniform1i(location, value); }
    static void set(GLint location, engine::Color color) {
        glUniform4f(location, color.r, color.g, color.b, color.a);
    }
    static void set(GLint location, engine::Vector3 v) { glUniform3f(location, v.x, v.y, v.z); }
    static void set(GLint location, const engine::Matrix4x4& m) {
        glUniformMatrix4fv(location, 1, GL_FALSE, m.data());
    }

private:
    static GLuint compile(GLenum stage, const char* source);

    GLuint program_ = 0;
};

}  // namespace app::desktop
