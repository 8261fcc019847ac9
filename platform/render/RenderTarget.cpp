/*
 * Builds an off-screen framebuffer from two renderbuffers, RGBA8 colour and 24-bit depth, and
 * copies the bound framebuffer's pixels into memory. ReadPixels takes no target, so a caller must
 * bind one and draw before reading.
 */
#include "platform/render/RenderTarget.h"

#include "platform/render/Gl.h"

namespace Engine {

std::unique_ptr<RenderTarget> RenderTarget::Create(glm::ivec2 size, std::string* error) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (size.x <= 0 || size.y <= 0 || size.x > maxSize || size.y > maxSize) {
    if (error)
      *error = "a picture of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
               " exceeds the driver's limit of " + std::to_string(maxSize);
    return nullptr;
  }
  std::unique_ptr<RenderTarget> t(new RenderTarget());
  t->size_ = size;
  // Attaching the buffers needs the new framebuffer bound, so the caller's binding is kept here
  // and put back on success and failure alike.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenRenderbuffers(1, &t->colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, t->colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glGenRenderbuffers(1, &t->depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, t->depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glGenFramebuffers(1, &t->fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) {
    if (error) *error = "the driver cannot draw into an off-screen picture of that size";
    // The destructor of t deletes the three GL objects already made.
    return nullptr;
  }
  return t;
}

RenderTarget::~RenderTarget() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &colour_);
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

std::vector<std::uint8_t> ReadPixels(glm::ivec2 size) {
  // Four bytes per pixel: 1280x720 gives 3,686,400 bytes. The cast widens the product before it
  // can overflow an int.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
  // Rows must be packed tightly to fit the vector; an alignment of 8 would pad rows of odd width.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

}  // namespace Engine
