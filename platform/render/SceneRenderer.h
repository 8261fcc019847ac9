#pragma once
// Draws one SceneFrame: the sun's shadow map, the sky, solid objects batched
// by mesh with instancing, then see-through objects from far to near. One
// instance buffer is filled per frame, so a few hundred objects cost a
// handful of draw calls. The casters that stand still go into a shadow map
// that is kept while the light's box stays; each frame a copy of it gets the
// moving ones drawn over it, and nothing is drawn when nothing casting moved.
// Needs a current GL context for its whole life.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/SceneFrame.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowBox.h"
#include "platform/render/SkyCover.h"
#include "platform/render/StillCasters.h"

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
  /// Whether casters that stand still are kept in a map of their own, drawn
  /// again only when the light's box moves or one of them does (on unless
  /// turned off, for comparing with drawing every caster each frame).
  void setKeepStillShadows(bool keep);
  /// Whether the last Render drew the map of still casters again.
  bool lastRedrewStillShadows() const { return redrawStill_; }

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
  void BuildBatches(const SceneFrame& frame, const glm::mat4& viewProjection, const ShadowBox* box);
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
  // Draws the shadow map of this frame's box: the still map again if it is
  // stale, the part of the working map last frame's moving casters touched
  // copied back from it, and this frame's moving casters over that.
  void RenderShadows(const ShadowBox& box);
  void DrawCasters(unsigned framebuffer, const ShadowBox& box, const std::vector<Batch>& casters, bool clear);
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

  // A rectangle of shadow-map texels, [lo, hi).
  struct TexelRect {
    glm::ivec2 lo{0}, hi{0};
    bool empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
  };

  ShaderProgram lit_, litWithoutFog_, depth_, sky_;
  ShadowContent shadowContent_;  ///< of the moving casters as last drawn; empty before
  unsigned instanceBuffer_ = 0, emptyVao_ = 0;
  // The map the lit shader reads, and the map of the still casters it is
  // copied from.
  unsigned shadowFbo_ = 0, shadowTexture_ = 0, stillFbo_ = 0, stillTexture_ = 0;
  ShadowBoxFollower shadowBox_{1024, 128};
  StillCasters still_;
  ShadowBox stillBox_;           ///< the box the still map was drawn for
  TexelRect touched_, touching_;  ///< where the working map differs from the still one: as drawn, as to be drawn
  bool keepStillShadows_ = true;
  bool redrawStill_ = false;
  int stillCount_ = 0;  ///< casters in the still map
  std::vector<Instance> instances_;
  std::vector<Batch> opaque_, transparent_, casters_, stillCasters_;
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
