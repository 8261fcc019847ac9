/*
 * Draws the world's registered cameras, lights, meshes and roads, plus particles, into the window
 * or an off-screen target. Gather flattens the scene into frame_ once; DrawPicture then replays
 * that list for each camera, changing only frame_.view, and puts the overlay on top. Captures go
 * through the same DrawPicture, so whoever calls Capture must have gathered first. The registry
 * carries requests in and the screen's size and window state out. Run and CaptureNow use the
 * window and renderers unchecked, so they rely on Open having succeeded.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OverlayRenderer.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/RoadRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Window.h"
#include "platform/render/WindowRequests.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// Keeps a reference to the registry, which the destructor still writes to, so the registry has to
// outlive this object.
RenderSystem::RenderSystem(World& world) : world_(world), registry_(world.Get<RenderRegistry>()) {}

// Also runs when Open gives up halfway; resetting a pointer that was never filled does nothing.
RenderSystem::~RenderSystem() {
  registry_.hasWindow = false;
  registry_.displayRefreshRate = 0;
  // GL objects go while the context still exists.
  roads_.clear();
  for (auto& p : primitives_) p.reset();
  overlay_.reset();
  scene_.reset();
  window_.reset();
}

// The window comes first because the renderers and meshes need its GL context. The registry is
// filled in last, after every step that can fail, so a failed start never announces a window.
std::unique_ptr<RenderSystem> RenderSystem::Open(World& world, const WindowDesc& desc, std::string* error) {
  std::unique_ptr<RenderSystem> rs(new RenderSystem(world));
  rs->window_ = Window::Open(desc, error);
  if (!rs->window_) return nullptr;
  rs->scene_ = std::make_unique<SceneRenderer>();
  rs->overlay_ = std::make_unique<OverlayRenderer>();
  if (!rs->scene_->Init(error) || !rs->overlay_->Init(error)) return nullptr;
  // Slot k holds the shape whose enum value is k; Gather looks meshes up by the same cast.
  for (int k = 0; k < kPrimitiveKindCount; ++k)
    rs->primitives_[static_cast<std::size_t>(k)] =
        std::make_unique<GpuMesh>(BuildPrimitive(static_cast<PrimitiveKind>(k)));
  rs->registry_.hasWindow = true;
  rs->registry_.displayRefreshRate = rs->window_->refreshRate();
  rs->registry_.screenSize = rs->window_->drawableSize();
  return rs;
}

const GpuMesh* RenderSystem::RoadMesh(RoadRenderer& road) {
  // Mesh() has to come before revision(): it may rebuild the mesh and raise the number. If
  // revision 4 was uploaded and the width then changes, this call makes it 5 and the test below
  // uploads again.
  const MeshData& data = road.Mesh();
  RoadEntry& entry = roads_[&road];
  // The map is keyed by address, which a new road can reuse after an old one is destroyed. The
  // owner check catches that even when both revisions happen to match.
  if (!entry.mesh || entry.owner.get() != &road || entry.revision != road.revision()) {
    entry.owner = &road;
    entry.revision = road.revision();
    entry.mesh = std::make_unique<GpuMesh>(data);
  }
  return entry.mesh.get();
}

void RenderSystem::Gather(std::vector<DrawItem>& items, SceneFrame& lighting) {
  items.clear();
  for (MeshRenderer* m : registry_.meshes.items()) {
    const auto kind = static_cast<std::size_t>(m->mesh);
    // Skips values outside the enum; a negative one would wrap to a huge index and fail the same
    // test.
    if (kind >= primitives_.size()) continue;
    items.push_back({primitives_[kind].get(), m->transform().localToWorldMatrix(), Rgba(m->color),
                     m->castShadows, m->lit});
  }
  // Road meshes of roads that went away are dropped; the live ones drawn.
  std::erase_if(roads_, [](const auto& entry) { return !entry.second.owner; });
  // A disabled road is not listed here but keeps its uploaded mesh while it exists, so enabling it
  // again needs no new upload.
  for (RoadRenderer* r : registry_.roads.items())
    items.push_back({RoadMesh(*r), r->ModelMatrix(), glm::vec4(1.0f), true, true});

  // Particles are small lit cubes, tumbling as they age; see-through ones
  // (fading colours) sort with the other see-through objects.
  const GpuMesh* cube = primitives_[static_cast<std::size_t>(PrimitiveKind::Box)].get();
  for (ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) {
    if (!system->isActiveAndEnabled()) continue;
    for (const Particle& p : system->particles()) {
      const glm::mat4 spin = glm::mat4_cast(AngleAxis(p.age * 240.0f, Vector3(0.6f, 1.0f, 0.3f)));
      // Applied right to left: scale, spin, then move, so each cube turns about its own centre. No
      // system transform is involved; particle positions are taken as world space.
      glm::mat4 model = glm::translate(glm::mat4(1.0f), p.position) * spin;
      model = glm::scale(model, Vector3(p.size));
      items.push_back({cube, model, p.color, false, true});
    }
  }

  // Only the first listed light acts as the sun. With none, lighting.sun keeps its old values, so
  // readers must check hasSun.
  lighting.hasSun = !registry_.lights.items().empty();
  if (lighting.hasSun) {
    const Light& l = *registry_.lights.items().front();
    SunDesc& sun = lighting.sun;
    sun.direction = l.transform().forward();
    sun.color = {l.color.r, l.color.g, l.color.b};
    sun.intensity = l.intensity;
    sun.ambient = l.ambient;
    sun.shadows = l.shadows;
    sun.shadowStrength = l.shadowStrength;
    sun.shadowDistance = l.shadowDistance;
  }
}

void RenderSystem::DrawPicture(glm::ivec2 size, float overlayScale) {
  std::vector<Camera*> cameras = registry_.cameras.items();
  // Lower depths draw first and later cameras draw over them; equal depths keep their registry
  // order.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // Clearing is otherwise left to the cameras, so without one the overlay would land on old
  // pixels.
  if (cameras.empty()) {
    glViewport(0, 0, size.x, size.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  stats_.drawCalls = 0;
  stats_.prepareMs = 0;
  for (Camera* c : cameras) {
    frame_.view = c->View();
    // Render may bind its shadow maps but puts the caller's framebuffer back, so each camera
    // reaches the same target.
    scene_->Render(frame_, size);
    stats_.drawCalls += scene_->lastDrawCalls();
    stats_.prepareMs += scene_->lastPrepareMs();
  }
  overlay_->Render(registry_.overlay, size, overlayScale);
}

bool RenderSystem::Capture(const RenderRegistry::CaptureRequest& request, glm::ivec2 screen) {
  const int k = std::max(request.superSize, 1);
  // A 540 x 960 screen with superSize 2 gives 1080 x 1920, and the overlay is drawn at scale 2 to
  // match.
  const glm::ivec2 size = screen * k;
  std::string error;
  auto target = RenderTarget::Create(size, &error);
  if (!target) {
    Debug::LogError(fmt::format("screenshot {}: {}", request.path, error));
    return false;
  }
  target->Bind();
  DrawPicture(size, static_cast<float>(k));
  // Must read before the window's framebuffer is bound again, as ReadPixels takes whatever is
  // bound.
  const std::string png = EncodePng(ReadPixels(size), size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (png.empty() || !Files::WriteAtomic(request.path, png)) {
    Debug::LogError(fmt::format("screenshot {}: the file could not be written", request.path));
    return false;
  }
  Debug::Log(fmt::format("screenshot {} ({}x{})", request.path, size.x, size.y));
  return true;
}

bool RenderSystem::CaptureNow(const std::string& path, int superSize) {
  const glm::ivec2 size = window_->drawableSize();
  registry_.screenSize = size;
  // Gathers afresh, since frame_ otherwise holds the scene as the last Run saw it.
  Gather(frame_.items, frame_);
  return Capture({path, std::max(superSize, 1)}, size);
}

void RenderSystem::Run(SystemPhase) {
  // Comes before the size is read, so the frame is drawn at the size the window has after any
  // switch.
  ApplyWindowRequests(*window_, registry_);
  const glm::ivec2 size = window_->drawableSize();
  registry_.screenSize = size;
  const auto start = Clock::now();
  Gather(frame_.items, frame_);
  stats_.objects = static_cast<int>(frame_.items.size());
  const auto gathered = Clock::now();
  if (size.x > 0 && size.y > 0) {  // nothing to draw into while minimised
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawPicture(size, 1.0f);
  }
  const auto submitted = Clock::now();
  // Preparing happens inside the drawing interval, so it is taken out: 5 ms with 2 ms of preparing
  // leaves 3.
  stats_.submitMs = Ms(gathered, submitted) - stats_.prepareMs;
  const double prepareMs = stats_.prepareMs;
  std::vector<RenderRegistry::CaptureRequest> captures;
  // Emptying the queue first means each request is tried once; a failed one is logged, not
  // repeated.
  captures.swap(registry_.captures);
  for (const auto& request : captures) Capture(request, size);
  if (measureDriver_) glFinish();
  window_->SwapBuffers();
  const auto shown = Clock::now();
  stats_.gatherMs = Ms(start, gathered);
  stats_.prepareMs = prepareMs;  // captures drew again; the frame's own figure stays
  stats_.finishMs = Ms(submitted, shown);
}

}  // namespace Engine
