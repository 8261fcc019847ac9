/*
 * Turns two shader bodies into one linked GL program. Build sends each body through Compile, which
 * puts the dialect header in front, then links the two shaders and takes ownership of the result.
 * The program held before is replaced only after a successful link, so a failed Build leaves it
 * usable.
 */
#include "platform/render/ShaderProgram.h"

#include <vector>

#include "platform/render/Gl.h"
#include "platform/render/ShaderSource.h"

namespace Engine {
namespace {

GLuint Compile(GLenum stage, const std::string& body, std::string* error) {
  const GLuint shader = glCreateShader(stage);
  const std::string source = ShaderSource(body);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The extra byte keeps the text terminated, and gives an empty string when the driver reports a
  // length of 0.
  std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                      " shader: " + log.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const std::string& vertexBody, const std::string& fragmentBody,
                          std::string* error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
  if (!fs) {
    // No program owns the vertex shader yet, so it must be freed by hand here.
    glDeleteShader(vs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion, and goes when its program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    if (error) *error = std::string("link: ") + log.data();
    glDeleteProgram(program);
    return false;
  }
  // Uniform locations belong to one linked program, so those fetched before a rebuild must be
  // fetched again.
  if (program_) glDeleteProgram(program_);
  program_ = program;
  return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace Engine
