#pragma once

#include <string>

namespace Engine {

/// A linked GLSL program. Needs a current GL context for its whole life.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  /// Compiles two shader bodies (no version line: ShaderSource.h adds the
  /// context's header) and links them; on failure returns false with the
  /// driver's log in `error`.
  bool Build(const std::string& vertexBody, const std::string& fragmentBody, std::string* error);
  void Use() const;
  /// Location of a uniform (-1 when the program has none of that name).
  int Uniform(const char* name) const;
  unsigned id() const { return program_; }

 private:
  unsigned program_ = 0;
};

}  // namespace Engine
