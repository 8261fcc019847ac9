// The scene and prefab loader. The first byte picks what the rest is read as:
// even, a scene, loaded into a world that then runs a few frames (so the
// components the loader made must hold together); odd, a prefab, built as a
// template and discarded. Prefab references resolve against the shipped
// content, so real level data reaches its prefabs.
#include <cstdlib>

#include "platform/engine/SceneBuilder.h"
#include "platform/engine/World.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/QuietLog.h"

STACKWAY_FUZZ_TARGET("scene") {
  Fuzz::QuietLog();
  if (data.empty()) return;
  const bool prefab = data[0] & 1;
  const std::string_view text = Fuzz::Text(data.subspan(1));
  Engine::World world(Engine::WorldConfig{.contentDir = STACKWAY_FUZZ_CONTENT, .seed = 1});
  if (prefab) {
    std::vector<std::string> errors;
    if (auto roots = Engine::SceneBuilder::Build(text, "fuzz.json", /*isPrefab=*/true, errors)) {
      if (roots->size() != 1 || !errors.empty()) std::abort();  // a prefab is exactly one object
      Engine::SceneBuilder::Discard(*roots);
    } else if (errors.empty()) {
      std::abort();  // a refused file always says why
    }
  } else if (world.LoadSceneFromJson(text, "fuzz")) {
    world.StepFrames(3);
  }
  world.Shutdown();
}
