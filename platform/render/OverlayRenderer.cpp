/*
 * Turns a list of flat quads into one vertex buffer and draws it with four variants of one shader.
 * Init must succeed before Render, since it builds the programs, vertex layout and atlas texture
 * name. Render refreshes the atlas if the font has changed, expands each quad to six vertices,
 * groups neighbours that share a variant into runs, and draws the runs in order. ProgramOf and
 * Init share the same numbering of variants.
 */
#include "platform/render/OverlayRenderer.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Font.h"
#include "platform/render/Gl.h"
#include "platform/render/OverlayList.h"

namespace Engine {
namespace {

// Five vec2 and two vec4 attributes: 5 * 2 + 2 * 4 = 18. The shader inputs, the sizes in Init and
// the values written in Render must keep the same order and total.
constexpr int kFloatsPerVertex = 18;

const char* const kVertex =
    "layout(location = 0) in vec2 aPosition;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec2 aLocal;\n"
    "layout(location = 3) in vec2 aHalf;\n"
    "layout(location = 4) in vec2 aShape;\n"  // radius, glyph
    "layout(location = 5) in vec4 aColor;\n"
    "layout(location = 6) in vec4 aClip;\n"
    "uniform mat4 uProjection;\n"
    "out vec2 vUv; out vec2 vLocal; out vec2 vHalf; out vec2 vShape; out vec4 vColor; out vec4 vClip;\n"
    "void main() {\n"
    "  vUv = aUv; vLocal = aLocal; vHalf = aHalf; vShape = aShape; vColor = aColor; vClip = aClip;\n"
    "  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);\n"
    "}\n";

// Built once per kind of quad: STACKWAY_GLYPH (distance-field text, else a
// rounded rectangle) and STACKWAY_CLIP (whether any of its pixels fall
// outside its clip rectangle). A software renderer runs every line of a
// shader for every pixel, both sides of a branch included, so each quad gets
// only the lines it needs.
const char* const kFragment =
    "uniform sampler2D uAtlas;\n"
    "in vec2 vUv; in vec2 vLocal; in vec2 vHalf; in vec2 vShape; in vec4 vColor; in vec4 vClip;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "#if STACKWAY_CLIP\n"
    "  if (gl_FragCoord.x < vClip.x || gl_FragCoord.y < vClip.y || gl_FragCoord.x > vClip.z ||\n"
    "      gl_FragCoord.y > vClip.w) discard;\n"
    "#endif\n"
    "#if STACKWAY_GLYPH\n"
    "  float d = texture(uAtlas, vUv).r;\n"
    "  float w = max(fwidth(d) * 0.75, 1e-4);\n"
    "  float a = smoothstep(0.5 - w, 0.5 + w, d);\n"
    "#else\n"
    "  float r = vShape.x;\n"
    "  vec2 q = abs(vLocal) - (vHalf - vec2(r));\n"
    "  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;\n"
    "  float a = clamp(0.5 - d, 0.0, 1.0);\n"
    "#endif\n"
    "  fragColor = vec4(vColor.rgb, vColor.a * a);\n"
    "}\n";

// Which of the programs a quad is drawn with.
int ProgramOf(const OverlayList::Quad& q, float scale) {
  // The quad may be rotated, so its bounds come from all four corners. A glyph spanning x 10 to 50
  // with a clip ending at 40 yields 1 | 2 = 3, while the default clip is so large that ordinary
  // quads avoid the discard.
  glm::vec2 lo = q.corners[0], hi = q.corners[0];
  for (const glm::vec2& c : q.corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  lo *= scale;
  hi *= scale;
  const glm::vec4 clip = q.clip * scale;
  // Every pixel a quad covers has its centre inside the quad's bounds.
  const bool clipped = lo.x < clip.x || lo.y < clip.y || hi.x > clip.z || hi.y > clip.w;
  return (q.glyph ? 1 : 0) | (clipped ? 2 : 0);
}

}  // namespace

OverlayRenderer::~OverlayRenderer() {
  // The names stay zero until Init creates them, so nothing is deleted here if it never got that
  // far.
  if (atlas_) glDeleteTextures(1, &atlas_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool OverlayRenderer::Init(std::string* error) {
  for (int kind = 0; kind < kPrograms; ++kind) {
    // Bit 0 selects glyphs and bit 1 clipping, matching the value ProgramOf returns.
    const std::string defines = fmt::format("#define STACKWAY_GLYPH {}\n#define STACKWAY_CLIP {}\n", kind & 1,
                                            (kind >> 1) & 1);
    if (!programs_[static_cast<std::size_t>(kind)].Build(kVertex, defines + kFragment, error)) return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  // Float counts for locations 0 to 6, which start at floats 0, 2, 4, 6, 8, 10 and 14.
  const int sizes[] = {2, 2, 2, 2, 2, 4, 4};
  int offset = 0;
  for (GLuint i = 0; i < 7; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(static_cast<std::size_t>(offset) * sizeof(float)));
    offset += sizes[i];
  }
  glBindVertexArray(0);
  glGenTextures(1, &atlas_);
  return true;
}

void OverlayRenderer::UploadAtlas(const Font& font) {
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Atlas rows are packed one byte per texel, without padding between them.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED,
               GL_UNSIGNED_BYTE, font.atlas().data());
  // There are no mipmaps, and the default minifying filter would need them. Linear filtering also
  // interpolates the distances, which keeps enlarged outlines smooth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void OverlayRenderer::Render(const OverlayList& list, glm::ivec2 size, float scale) {
  lastDrawCalls_ = 0;
  if (list.quads().empty()) return;
  // The revision catches glyphs added since the last upload. Holding the font in atlasFont_ keeps
  // it alive, so a new font cannot appear at the same address and pass for the old one.
  if (list.font() && (list.font() != atlasFont_ || list.font()->revision() != atlasRevision_)) {
    UploadAtlas(*list.font());
    atlasFont_ = list.font();
    atlasRevision_ = list.font()->revision();
  }
  vertices_.clear();
  vertices_.reserve(list.quads().size() * 6 * kFloatsPerVertex);
  runs_.clear();
  for (const OverlayList::Quad& q : list.quads()) {
    const int program = ProgramOf(q, scale);
    // Only neighbours are merged, since regrouping would change what blends over what. Rectangle,
    // glyph, rectangle gives three runs, starting at vertices 0, 6 and 12.
    if (runs_.empty() || runs_.back().program != program)
      runs_.push_back({program, static_cast<int>(vertices_.size() / kFloatsPerVertex), 0});
    runs_.back().vertexCount += 6;
    // Corners start at the bottom-left, but v grows downwards through the glyph, so the bottom
    // corners take uvMax.y.
    const glm::vec2 uv[4] = {{q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}, q.uvMin};
    for (int corner : {0, 1, 2, 0, 2, 3}) {
      // Positions, radius and clip are all scaled to target pixels, because the shader compares
      // the clip with gl_FragCoord. At scale 2 a radius of 4 becomes 8, while the soft edge stays
      // one pixel wide.
      const glm::vec2 p = q.corners[corner] * scale;
      const glm::vec2 l = q.local[corner] * scale;
      vertices_.insert(vertices_.end(),
                       {p.x, p.y, uv[corner].x, uv[corner].y, l.x, l.y, q.halfSize.x * scale,
                        q.halfSize.y * scale, q.radius * scale, q.glyph ? 1.0f : 0.0f, q.color.x,
                        q.color.y, q.color.z, q.color.w, q.clip.x * scale, q.clip.y * scale,
                        q.clip.z * scale, q.clip.w * scale});
    }
  }
  glViewport(0, 0, size.x, size.y);
  // Depth testing and culling are still off on return; only blending is switched off again at the
  // end.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that coverage adds up: 0.5 drawn over an opaque 1.0 gives
  // 0.5 + 0.5 = 1.0, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const glm::mat4 projection =
      glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y));
  // Uniform values belong to a program, so each variant needs its own copy.
  for (const ShaderProgram& program : programs_) {
    program.Use();
    glUniformMatrix4fv(program.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(program.Uniform("uAtlas"), 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
               vertices_.data(), GL_STREAM_DRAW);
  // In list order, one draw per run of quads of one kind: later quads blend over earlier ones.
  for (const Run& run : runs_) {
    programs_[static_cast<std::size_t>(run.program)].Use();
    glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
  }
  lastDrawCalls_ = static_cast<int>(runs_.size());
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace Engine
