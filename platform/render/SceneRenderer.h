#pragma once
// Draws one SceneFrame: the sun's shadow map, the sky, solid objects batched
// by mesh with instancing, then see-through objects from far to near. One
// instance buffer is filled per frame, so a few hundred objects cost a
// handful of draw calls. The shadow map is drawn again only when what casts
// shadows or the light's box moved. Needs a current GL context for its whole
// life.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/SceneFrame.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/SkyCover.h"

namespace Engine {

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Builds the shaders and the shadow map. False (with the reason) when the
  /// driver refuses them.
  bool Init(std::string* error);

  /// Draws `frame` into the bound framebuffer, whose size is `size` pixels.
  void Render(const SceneFrame& frame, glm::ivec2 size);

  /// Draw calls issued by the last Render (for benchmarks).
  int lastDrawCalls() const { return drawCalls_; }
  /// Whether the last Render drew the shadow map (false when it kept the
  /// previous one, or drew none).
  bool lastDrewShadowMap() const { return drewShadowMap_; }
  /// Milliseconds the last Render spent sorting and filling instance data
  /// (our own work, apart from the driver's).
  double lastPrepareMs() const { return prepareMs_; }
  /// Picture rows the last Render drew the sky over (0 when solid flat
  /// rectangles hid all of it, or the view clears to no sky).
  int lastSkyRows() const { return skyRows_; }
  /// Whether the sky's draw leaves out the rows a ground plane hides (on
  /// unless turned off, for comparing the picture with the plain draw).
  void setCutHiddenSky(bool cut) { cutHiddenSky_ = cut; }
  /// Whether the shadow map leaves out casters whose shadow cannot fall in
  /// the view (on unless turned off, for comparing with the plain map).
  void setCullUnseenShadows(bool cull) { cullUnseenShadows_ = cull; }
  /// Whether what cannot show fog is drawn without it (on unless turned
  /// off, for comparing the picture with the plain draw).
  void setSkipUnseenFog(bool skip) { skipUnseenFog_ = skip; }
  /// Picture rows the last Render drew solid objects in without fog.
  int lastRowsWithoutFog() const { return rowsWithoutFog_; }
  /// Objects the last Render drew into the shadow map (or would have, had it
  /// kept the map).
  int lastCasters() const { return casterCount_; }

 private:
  struct Instance;
  // How much of a batch lies beyond where the fog starts: none of any
  // instance, part of one, or all of every one.
  enum class FogReach : unsigned char { None, Part, All };
  struct Batch {
    const GpuMesh* mesh;
    int first, count;
    FogReach fog;
  };
  // Sorts the visible items into batches; objects outside the view (or, for
  // shadow casters, outside the light's box) are left out.
  void BuildBatches(const SceneFrame& frame, const glm::mat4& viewProjection,
                    const glm::mat4* lightViewProjection);
  void DrawBatch(const Batch& batch);
  void DrawBatches(const std::vector<Batch>& batches);
  // The solid batches, fog left out where it cannot show: batches wholly
  // nearer than the fog's start, and the rows `near` of those partly beyond
  // it (where whatever shows is nearer than the start), are drawn by the
  // program without it; batches wholly beyond it, hidden in those rows, only
  // outside them.
  void DrawSolidBatches(RowRange near, glm::ivec2 size, const std::function<void(const ShaderProgram&)>& setUp);
  // The flat rectangles among the solid batches just built.
  std::vector<PlacedRectangle> Covers() const;
  // The light's view-projection: a box around the shadowed part of the view.
  glm::mat4 ShadowMatrix(const SceneFrame& frame) const;
  float ShadowRadius(const SceneFrame& frame) const;
  // The width of one shadow-map texel in world units.
  float ShadowTexel(const SceneFrame& frame) const;
  void RenderShadows(const glm::mat4& lightViewProjection);
  void SetSkyUniforms(const ShaderProgram& program, const SceneFrame& frame);
  // The rows the sky may show in, among the solid batches just built.
  RowRange SkyRowsOf(const std::vector<PlacedRectangle>& covers, const glm::mat4& viewProjection,
                     glm::ivec2 size) const;

  // What the shadow map holds: the light's box and each caster's mesh and
  // placement. A frame that matches it (nothing casting moved, the box stayed)
  // keeps the map instead of drawing it again.
  struct ShadowContent {
    glm::mat4 lightViewProjection{0.0f};
    std::vector<const GpuMesh*> meshes;
    std::vector<glm::mat4> models;
    bool operator==(const ShadowContent&) const = default;
  };
  ShadowContent CasterContent(const glm::mat4& lightViewProjection) const;

  ShaderProgram lit_, litWithoutFog_, depth_, sky_;
  ShadowContent shadowContent_;  ///< of the map as last drawn; empty before
  unsigned instanceBuffer_ = 0, emptyVao_ = 0;
  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 1024;
  std::vector<Instance> instances_;
  std::vector<Batch> opaque_, transparent_, casters_;
  int drawCalls_ = 0;
  bool drewShadowMap_ = false;
  bool cutHiddenSky_ = true;
  bool cullUnseenShadows_ = true;
  bool skipUnseenFog_ = true;
  int rowsWithoutFog_ = 0;
  int casterCount_ = 0;
  int skyRows_ = 0;
  double prepareMs_ = 0;
};

}  // namespace Engine
