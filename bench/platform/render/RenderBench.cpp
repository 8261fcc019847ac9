// Frame time of the toy town (500 objects) at 540 x 960 through the whole
// live path: components gathered, shadow map, sky, instanced objects, shown.
// Run under Xvfb for Mesa's software renderer:
//   xvfb-run -a build/bench/platform/render/render_bench
// Counters: frame_ms (median wall time per frame), cpu_ms (our own work:
// gathering and instance data), driver_ms (GL calls plus waiting for the
// finished picture), draw_calls. BM_ClearAndSwap is the floor under any
// frame: the same window cleared and shown, nothing drawn.

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "ToyScene.h"
#include "platform/engine/World.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace {

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_ToyTownFrame(benchmark::State& state) {
  Engine::WorldConfig config;
  config.headless = false;
  Engine::World world(config);
  std::string error;
  auto rs = Engine::RenderSystem::Open(world, {.width = 540, .height = 960, .visible = false, .vsync = false}, &error);
  if (!rs) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  Engine::RenderSystem& renderer = world.Provide<Engine::RenderSystem>(std::move(rs));
  renderer.setMeasureDriver(true);
  Engine::Bench::BuildToyTown(static_cast<int>(state.range(0)), 0.1f);
  world.StepFrames(3);  // uploads and shader compiles out of the way
  std::vector<double> frame, cpu, driver;
  for (auto _ : state) {
    world.Step();
    const auto& s = renderer.lastStats();
    frame.push_back(s.gatherMs + s.prepareMs + s.submitMs + s.finishMs);
    cpu.push_back(s.gatherMs + s.prepareMs);
    driver.push_back(s.submitMs + s.finishMs);
  }
  state.counters["frame_ms"] = Median(frame);
  state.counters["cpu_ms"] = Median(cpu);
  state.counters["driver_ms"] = Median(driver);
  state.counters["draw_calls"] = renderer.lastStats().drawCalls;
  state.counters["objects"] = renderer.lastStats().objects;
}
BENCHMARK(BM_ToyTownFrame)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(120);

void BM_ClearAndSwap(benchmark::State& state) {
  std::string error;
  auto window = Engine::Window::Open({.width = 540, .height = 960, .visible = false, .vsync = false}, &error);
  if (!window) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  const glm::ivec2 size = window->drawableSize();
  std::vector<double> frame;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.4f, 0.6f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
    window->SwapBuffers();
    frame.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["frame_ms"] = Median(frame);
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
