/*
 * Builds a GL program from two shader sources, turning a failed compile or link into an exception
 * that carries the driver's log.
 */
#include "app/desktop/GlShader.h"

#include <stdexcept>
#include <vector>

namespace app::desktop {

GLuint GlShader::compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra zero byte keeps the text terminated even when the driver reports a log length of
    // 0.
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader does not compile: ") + text.data());
}

GlShader::GlShader(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; the GL frees them once the program that
    // holds them is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return;
    char text[1024] = {};
    glGetProgramInfoLog(program_, sizeof text - 1, nullptr, text);
    // The destructor does not run for an object whose constructor throws, so the program is
    // deleted by hand.
    glDeleteProgram(program_);
    throw std::runtime_error(std::string("shader program does not link: ") + text);
}

GlShader::~GlShader() {
    glDeleteProgram(program_);
}

}  // namespace app::desktop
