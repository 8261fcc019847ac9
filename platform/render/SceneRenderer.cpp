#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Gl.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Projection.h"
#include "platform/render/SceneShaders.h"

namespace Engine {

// The memory layout of one instance in the GL buffer. BindInstanceAttributes works out the same
// offsets by hand, so the order here and there must change together: normals at byte 64, colour at
// 100 and lit at 116, with glm's tightly packed types.
struct SceneRenderer::Instance {
  glm::mat4 model;
  glm::vec3 normal0, normal1, normal2;
  glm::vec4 color;
  float lit;
};

namespace {

// Instance data takes locations 3 to 11: four for the model matrix, three for the normal matrix,
// then colour and lit.
constexpr int kInstanceFirstAttribute = 3;

// GL 3.3 has no draw call with a base instance, so a batch is selected by shifting the attribute
// pointers to its first instance. With 120-byte instances, instance 10 starts at byte 1200.
void BindInstanceAttributes(std::size_t firstInstance, std::size_t instanceSize) {
  const auto stride = static_cast<GLsizei>(instanceSize);
  const std::size_t base = firstInstance * instanceSize;
  auto attribute = [&](GLuint location, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offset));
    // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
  };
  // One attribute holds at most four floats, so the matrix is passed column by column.
  for (GLuint c = 0; c < 4; ++c) attribute(kInstanceFirstAttribute + c, 4, c * sizeof(glm::vec4));
  for (GLuint c = 0; c < 3; ++c)
    attribute(kInstanceFirstAttribute + 4 + c, 3, sizeof(glm::mat4) + c * sizeof(glm::vec3));
  attribute(kInstanceFirstAttribute + 7, 4, sizeof(glm::mat4) + 3 * sizeof(glm::vec3));
  attribute(kInstanceFirstAttribute + 8, 1, sizeof(glm::mat4) + 3 * sizeof(glm::vec3) + sizeof(glm::vec4));
}

// The six planes of a view-projection's box, pointing inwards (n.p + w >= 0 inside).
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  // glm indexes columns, so the transpose makes t[i] row i. The clip rule -w <= x <= w then turns
  // into row 3 plus or minus row 0, and likewise for y and z.
  const glm::mat4 t = glm::transpose(m);
  std::array<glm::vec4, 6> planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  // Unit normals make the plane equation a distance in world units, which Touches compares with a
  // radius.
  for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  return planes;
}

struct Sphere {
  glm::vec3 centre;
  float radius;
};

// A sphere around the item's mesh bounds, in world space.
Sphere BoundingSphere(const DrawItem& item) {
  const glm::vec3 lo = item.mesh->boundsMin(), hi = item.mesh->boundsMax();
  const float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                glm::length(glm::vec3(item.model[2]))});
  return {glm::vec3(item.model * glm::vec4((lo + hi) * 0.5f, 1.0f)), glm::length(hi - lo) * 0.5f * scale};
}

// Whether the item's bounding sphere touches the box.
bool Touches(const std::array<glm::vec4, 6>& planes, const DrawItem& item) {
  const Sphere sphere = BoundingSphere(item);
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), sphere.centre) + p.w < -sphere.radius) return false;
  return true;
}

struct Bounds {
  glm::vec3 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  void Add(const Bounds& b) {
    lo = glm::min(lo, b.lo);
    hi = glm::max(hi, b.hi);
  }
};

// The box around the item's mesh bounds, in world space.
Bounds WorldBounds(const DrawItem& item) {
  const glm::vec3 lo = item.mesh->boundsMin(), hi = item.mesh->boundsMax();
  Bounds out;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 local((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
    const glm::vec3 world(item.model * glm::vec4(local, 1.0f));
    out.lo = glm::min(out.lo, world);
    out.hi = glm::max(out.hi, world);
  }
  return out;
}

// Whether a shadow the item throws along `sunDirection` may fall on anything
// drawn in the view: its bounding sphere, swept away from the sun for as long
// as it stays within the box around everything in view (`receivers`), touches
// the view's box and the light's (beyond which nothing is shadowed). A caster
// that fails this darkens no pixel of the picture: whatever it shades lies on
// its far side from the sun, on that sweep.
// `margin` widens the sphere by the reach of the map's filtered lookup.
bool ShadowMayFallInView(const std::array<glm::vec4, 6>& view, const std::array<glm::vec4, 6>& light,
                         const Bounds& receivers, glm::vec3 sunDirection, const DrawItem& item, float margin) {
  const Sphere sphere = BoundingSphere(item);
  const float reach = sphere.radius + margin;
  // The part of the ray from the centre along the light inside the receivers'
  // box grown by the sphere's reach (slab by slab).
  float enter = 0.0f, exit = std::numeric_limits<float>::max();
  for (int a = 0; a < 3; ++a) {
    const float lo = receivers.lo[a] - reach, hi = receivers.hi[a] + reach, c = sphere.centre[a];
    if (std::abs(sunDirection[a]) < 1e-6f) {
      if (c < lo || c > hi) return false;
      continue;
    }
    float t0 = (lo - c) / sunDirection[a], t1 = (hi - c) / sunDirection[a];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
  }
  if (enter > exit) return false;
  const glm::vec3 first = sphere.centre + sunDirection * enter, last = sphere.centre + sunDirection * exit;
  for (const auto* planes : {&view, &light})
    for (const glm::vec4& p : *planes) {
      const glm::vec3 n(p);
      if (std::max(glm::dot(n, first), glm::dot(n, last)) + p.w < -reach) return false;
    }
  return true;
}

// The fog's smoothstep from fogStart to fogEnd as a ramp t = distance * x + y
// (clamped by the shader); no fog, or an empty span, is a ramp that stays at 0.
glm::vec2 FogRamp(const ViewDesc& view) {
  if (!view.fog || view.fogEnd <= view.fogStart) return {0.0f, 0.0f};
  const float scale = 1.0f / (view.fogEnd - view.fogStart);
  return {scale, -view.fogStart * scale};
}

// glUniform calls act on the program in use, so p.Use() must come before this.
void SetMatrix(const ShaderProgram& p, const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
void SetVec3(const ShaderProgram& p, const char* name, glm::vec3 v) {
  glUniform3fv(p.Uniform(name), 1, glm::value_ptr(v));
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  for (unsigned texture : {shadowTexture_, stillTexture_})
    if (texture) glDeleteTextures(1, &texture);
  for (unsigned fbo : {shadowFbo_, stillFbo_})
    if (fbo) glDeleteFramebuffers(1, &fbo);
}

bool SceneRenderer::Init(std::string* error) {
  if (!lit_.Build(SceneShaders::kLitVertex, std::string("#define STACKWAY_FOG 1\n") + SceneShaders::kLitFragment,
                  error) ||
      !litWithoutFog_.Build(SceneShaders::kLitVertex,
                            std::string("#define STACKWAY_FOG 0\n") + SceneShaders::kLitFragment, error) ||
      !depth_.Build(SceneShaders::kDepthVertex, SceneShaders::kDepthFragment, error) ||
      !sky_.Build(SceneShaders::kSkyVertex, SceneShaders::kSkyFragment, error))
    return false;
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &emptyVao_);

  const int size = shadowBox_.texels();
  for (auto [fbo, texture] : {std::pair{&shadowFbo_, &shadowTexture_}, std::pair{&stillFbo_, &stillTexture_}}) {
    glGenTextures(1, texture);
    glBindTexture(GL_TEXTURE_2D, *texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, *fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, *texture, 0);
    const GLenum none = GL_NONE;  // glDrawBuffer alone is missing from OpenGL ES
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      if (error) *error = "the shadow map framebuffer is incomplete";
      return false;
    }
  }
  return true;
}

void SceneRenderer::BuildBatches(const SceneFrame& frame, const glm::mat4& viewProjection, const ShadowBox* box) {
  instances_.clear();
  opaque_.clear();
  transparent_.clear();
  casters_.clear();
  stillCasters_.clear();
  const glm::mat4* lightViewProjection = box ? &box->viewProjection : nullptr;

  // Solid items sorted by mesh share instanced draws; see-through ones go far to near.
  const auto view = FrustumPlanes(viewProjection);
  std::array<glm::vec4, 6> light{};
  if (lightViewProjection) light = FrustumPlanes(*lightViewProjection);
  const glm::vec3 sunDirection = glm::normalize(frame.sun.direction);
  const float lookupReach = box ? 3.0f * box->texel : 0.0f;
  std::vector<const DrawItem*> solid, clear, casting;
  solid.reserve(frame.items.size());
  Bounds receivers;  // of everything in view
  for (const DrawItem& item : frame.items) {
    if (!item.mesh || item.color.w <= 0.0f) continue;
    const bool opaque = item.color.w >= 0.999f;
    if (opaque && lightViewProjection && item.castShadows && Touches(light, item)) casting.push_back(&item);
    if (Touches(view, item)) {
      (opaque ? solid : clear).push_back(&item);
      if (cullUnseenShadows_ && lightViewProjection) receivers.Add(WorldBounds(item));
    }
  }
  // The still casters' map outlives this view: none of them is culled by it.
  std::vector<const DrawItem*> still;
  redrawStill_ = false;
  if (box && keepStillShadows_) {
    StillCasters::Split split = still_.Sort(casting, !(stillBox_ == *box));
    redrawStill_ = split.redraw;
    still = std::move(split.still);
    casting = std::move(split.moving);
  }
  if (cullUnseenShadows_ && lightViewProjection)
    std::erase_if(casting, [&](const DrawItem* item) {
      return !ShadowMayFallInView(view, light, receivers, sunDirection, *item, lookupReach);
    });
  // Solid objects near to far (within each mesh's batch, and batches by
  // their nearest object), so hidden surfaces fail the depth test before
  // they are lit; see-through ones far to near, so they blend correctly.
  auto depthOf = [&](const DrawItem* item) {
    return (viewProjection * glm::vec4(BoundingSphere(*item).centre, 1.0f)).w;
  };
  // Solid objects are ordered by the far side of their bounding sphere: for
  // small ones that is their distance, while the ground (a plane hundreds of
  // units wide, whose centre says nothing about what it covers) comes after
  // everything standing on it instead of being drawn first and overdrawn.
  auto farSideOf = [&](const DrawItem* item) {
    const Sphere sphere = BoundingSphere(*item);
    return (viewProjection * glm::vec4(sphere.centre, 1.0f)).w + sphere.radius;
  };
  std::vector<std::pair<float, const DrawItem*>> nearFirst, farFirst;
  nearFirst.reserve(solid.size());
  for (const DrawItem* item : solid) nearFirst.emplace_back(farSideOf(item), item);
  std::sort(nearFirst.begin(), nearFirst.end(), [](const auto& a, const auto& b) {
    return a.second->mesh != b.second->mesh ? a.second->mesh < b.second->mesh : a.first < b.first;
  });
  for (const DrawItem* item : clear) farFirst.emplace_back(depthOf(item), item);
  std::sort(farFirst.begin(), farFirst.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  auto byMesh = [](const DrawItem* a, const DrawItem* b) { return a->mesh < b->mesh; };
  std::sort(casting.begin(), casting.end(), byMesh);
  std::sort(still.begin(), still.end(), byMesh);

  const ViewDesc& eye = frame.view;
  const float fogStart = eye.fog && eye.fogEnd > eye.fogStart ? eye.fogStart : std::numeric_limits<float>::max();
  auto fogReach = [&](const DrawItem& item) {
    const Sphere sphere = BoundingSphere(item);
    const float distance = glm::length(sphere.centre - eye.position);
    return distance + sphere.radius < fogStart * 0.999f ? FogReach::None
           : distance - sphere.radius > fogStart        ? FogReach::All
                                                        : FogReach::Part;
  };
  auto push = [&](const DrawItem& item, std::vector<Batch>& batches) {
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    instances_.push_back({item.model, normal[0], normal[1], normal[2], item.color,
                          item.lit ? 1.0f : 0.0f});
    const int index = static_cast<int>(instances_.size() - 1);
    const FogReach fog = fogReach(item);
    if (!batches.empty() && batches.back().mesh == item.mesh &&
        batches.back().first + batches.back().count == index && batches.back().fog == fog)
      ++batches.back().count;
    else
      batches.push_back({item.mesh, index, 1, fog});
  };
  std::vector<float> nearest;  // per solid batch
  for (const auto& [depth, item] : nearFirst) {
    const std::size_t before = opaque_.size();
    push(*item, opaque_);
    if (opaque_.size() != before) nearest.push_back(depth);
  }
  std::vector<std::size_t> order(opaque_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return nearest[a] < nearest[b]; });
  std::vector<Batch> sorted;
  sorted.reserve(order.size());
  for (std::size_t i : order) sorted.push_back(opaque_[i]);
  opaque_.swap(sorted);
  for (const auto& entry : farFirst) push(*entry.second, transparent_);
  for (const DrawItem* item : casting) push(*item, casters_);
  for (const DrawItem* item : still) push(*item, stillCasters_);
  if (redrawStill_) stillCount_ = static_cast<int>(still.size());
  casterCount_ = static_cast<int>(casting.size() + still.size());

  // The texels the moving casters may darken: each one's bounding sphere
  // seen along the light (the box is orthographic), widened by a texel for
  // the rasteriser's rounding.
  touching_ = {};
  if (!box) return;
  const float half = 0.5f * static_cast<float>(box->texels);
  for (const DrawItem* item : casting) {
    const Sphere sphere = BoundingSphere(*item);
    const glm::vec2 at = (glm::vec2(box->viewProjection * glm::vec4(sphere.centre, 1.0f)) + 1.0f) * half;
    const float reach = sphere.radius / box->texel + 2.0f;
    const glm::ivec2 lo = glm::clamp(glm::ivec2(glm::floor(at - reach)), glm::ivec2(0), glm::ivec2(box->texels));
    const glm::ivec2 hi = glm::clamp(glm::ivec2(glm::ceil(at + reach)), glm::ivec2(0), glm::ivec2(box->texels));
    if (touching_.empty()) {
      touching_ = {lo, hi};
    } else {
      touching_.lo = glm::min(touching_.lo, lo);
      touching_.hi = glm::max(touching_.hi, hi);
    }
  }
}

void SceneRenderer::setKeepStillShadows(bool keep) {
  keepStillShadows_ = keep;
  still_.Forget();
  stillBox_ = {};
  shadowContent_ = {};
}

void SceneRenderer::DrawBatch(const Batch& b) {
  glBindVertexArray(b.mesh->vertexArray());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  BindInstanceAttributes(static_cast<std::size_t>(b.first), sizeof(Instance));
  glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount(), GL_UNSIGNED_INT, nullptr, b.count);
  ++drawCalls_;
}

void SceneRenderer::DrawBatches(const std::vector<Batch>& batches) {
  for (const Batch& b : batches) DrawBatch(b);
}

SceneRenderer::ShadowContent SceneRenderer::CasterContent(const glm::mat4& lightViewProjection) const {
  ShadowContent content;
  content.lightViewProjection = lightViewProjection;
  for (const Batch& b : casters_) {
    for (int i = b.first; i < b.first + b.count; ++i) {
      content.meshes.push_back(b.mesh);
      content.models.push_back(instances_[static_cast<std::size_t>(i)].model);
    }
  }
  return content;
}

void SceneRenderer::DrawCasters(unsigned framebuffer, const ShadowBox& box, const std::vector<Batch>& casters,
                                bool clear) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, box.texels, box.texels);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  if (casters.empty()) return;
  // The border texels keep the cleared depth: lookups beyond the map's sides
  // clamp to them and find nothing casting, so the lit shader needs no test.
  glEnable(GL_SCISSOR_TEST);
  glScissor(1, 1, box.texels - 2, box.texels - 2);
  // Only faces turned away from the sun go into the map. A closed shape
  // throws the same shadow from its far side, and flat ground (the ground
  // plane, roads lying on it) is left out: it could only shade what is under
  // it, and it covered the whole map.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // the light's view mirrors Z like the camera's (Projection.h)
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  depth_.Use();
  SetMatrix(depth_, "uViewProjection", box.viewProjection);
  DrawBatches(casters);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::RenderShadows(const ShadowBox& box) {
  if (!keepStillShadows_) {
    DrawCasters(shadowFbo_, box, casters_, true);
    return;
  }
  const TexelRect whole{glm::ivec2(0), glm::ivec2(box.texels)};
  if (redrawStill_) {
    DrawCasters(stillFbo_, box, stillCasters_, true);
    stillBox_ = box;
    touched_ = whole;
  }
  // Depth is copied texel for texel: the two maps share their format and box.
  if (!touched_.empty()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
    glBlitFramebuffer(touched_.lo.x, touched_.lo.y, touched_.hi.x, touched_.hi.y, touched_.lo.x, touched_.lo.y,
                      touched_.hi.x, touched_.hi.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  }
  DrawCasters(shadowFbo_, box, casters_, false);
  touched_ = touching_;
}

// Serves both the lit and the sky program; the one passed in must be in use. Without a sun the
// light is black, and the downward direction merely gives normalize a non-zero vector.
void SceneRenderer::SetSkyUniforms(const ShaderProgram& program, const SceneFrame& frame) {
  SetVec3(program, "uSkyTop", frame.view.sky.top);
  SetVec3(program, "uSkyHorizon", frame.view.sky.horizon);
  SetVec3(program, "uSkyGround", frame.view.sky.ground);
  SetVec3(program, "uSunDirection", glm::normalize(frame.hasSun ? frame.sun.direction
                                                                  : glm::vec3(0, -1, 0)));
  SetVec3(program, "uSunColor", frame.hasSun ? frame.sun.color * frame.sun.intensity : glm::vec3(0));
}

std::vector<PlacedRectangle> SceneRenderer::Covers() const {
  std::vector<PlacedRectangle> covers;
  for (const Batch& b : opaque_) {
    const FlatRectangle* shape = b.mesh->flatRectangle();
    if (!shape) continue;
    for (int i = b.first; i < b.first + b.count; ++i)
      covers.push_back({shape, instances_[static_cast<std::size_t>(i)].model});
  }
  return covers;
}

RowRange SceneRenderer::SkyRowsOf(const std::vector<PlacedRectangle>& covers, const glm::mat4& viewProjection,
                                  glm::ivec2 size) const {
  if (!cutHiddenSky_) return {0, size.y};
  return SkyRows(covers, viewProjection, size);
}

void SceneRenderer::DrawSolidBatches(RowRange near, glm::ivec2 size,
                                     const std::function<void(const ShaderProgram&)>& setUp) {
  litWithoutFog_.Use();
  setUp(litWithoutFog_);
  bool anyFogged = false;
  for (const Batch& b : opaque_) {
    if (b.fog == FogReach::None) {
      DrawBatch(b);
      continue;
    }
    anyFogged = true;
    if (near.empty() || b.fog == FogReach::All) continue;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, near.first, size.x, near.end - near.first);
    DrawBatch(b);
    glDisable(GL_SCISSOR_TEST);
  }
  if (!anyFogged || near.end >= size.y) return;
  lit_.Use();
  setUp(lit_);
  if (!near.empty()) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, near.end, size.x, size.y - near.end);
  }
  for (const Batch& b : opaque_)
    if (b.fog != FogReach::None) DrawBatch(b);
  glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::Render(const SceneFrame& frame, glm::ivec2 size) {
  drawCalls_ = 0;
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  const glm::mat4 viewProjection = ViewProjectionMatrix(frame.view, size);
  const bool wantShadows = frame.hasSun && frame.sun.shadows;
  const ShadowBox* box = wantShadows ? &shadowBox_.Follow(frame) : nullptr;
  const glm::mat4 lightViewProjection = box ? box->viewProjection : glm::mat4(1.0f);
  const auto start = std::chrono::steady_clock::now();
  BuildBatches(frame, viewProjection, box);
  prepareMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
               instances_.data(), GL_STREAM_DRAW);

  const bool shadows = wantShadows && (!casters_.empty() || (keepStillShadows_ && stillCount_ > 0));
  drewShadowMap_ = false;
  if (shadows) {
    ShadowContent content = CasterContent(lightViewProjection);
    if (redrawStill_ || !(content == shadowContent_)) {
      RenderShadows(*box);
      shadowContent_ = std::move(content);
      drewShadowMap_ = true;
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, size.x, size.y);
  glDepthMask(GL_TRUE);
  const ViewDesc& view = frame.view;
  switch (view.clear) {
    case ClearMode::Sky: glClear(GL_DEPTH_BUFFER_BIT); break;  // the sky fills in after the solid objects
    case ClearMode::SolidColor:
      glClearColor(view.clearColor.x, view.clearColor.y, view.clearColor.z, view.clearColor.w);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case ClearMode::Nothing: break;
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // see Projection.h: the Z mirror turns outward faces clockwise

  auto setUpLit = [&](const ShaderProgram& program) {
    SetSkyUniforms(program, frame);
    SetMatrix(program, "uViewProjection", viewProjection);
    SetMatrix(program, "uLightViewProjection", lightViewProjection);
    SetVec3(program, "uEye", view.position);
    const glm::vec2 fog = FogRamp(view);
    glUniform2f(program.Uniform("uFog"), fog.x, fog.y);
    glUniform1f(program.Uniform("uAmbient"), frame.hasSun ? frame.sun.ambient : 1.0f);
    glUniform1f(program.Uniform("uShadowStrength"), shadows && frame.hasSun ? frame.sun.shadowStrength : 0.0f);
    glUniform1f(program.Uniform("uShadowBias"), box ? box->bias : 0.0f);
    glUniform1i(program.Uniform("uShadowMap"), 0);
  };
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);

  glDisable(GL_BLEND);
  const std::vector<PlacedRectangle> covers = Covers();
  const bool fogged = view.fog && view.fogEnd > view.fogStart;
  RowRange near{};
  if (!skipUnseenFog_)
    for (Batch& b : opaque_) b.fog = FogReach::Part;
  else if (!fogged)
    near = {0, size.y};
  else
    near = RowsNearerThan(covers, viewProjection, size, view.position, view.fogStart);
  rowsWithoutFog_ = near.end - near.first;
  DrawSolidBatches(near, size, setUpLit);
  lit_.Use();  // for the see-through objects
  setUpLit(lit_);
  skyRows_ = 0;
  const RowRange skyRows = view.clear == ClearMode::Sky ? SkyRowsOf(covers, viewProjection, size) : RowRange{};
  if (!skyRows.empty()) {
    // Only where no solid object was drawn: its triangle lies on the far
    // plane, where the cleared depth still is. Rows the ground certainly
    // covers are left out of it: their depth test would fail everywhere.
    skyRows_ = skyRows.end - skyRows.first;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, skyRows.first, size.x, skyRows_);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    SetSkyUniforms(sky_, frame);
    SetMatrix(sky_, "uInverseViewProjection", glm::inverse(viewProjection));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    lit_.Use();
  }
  if (!transparent_.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(transparent_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}

}  // namespace Engine
