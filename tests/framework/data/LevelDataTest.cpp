// The framework's behaviours as scene files name them: type names and the
// fields the level data sets.

#include <gtest/gtest.h>

#include "framework/core/FPS.h"
#include "framework/core/StringList.h"
#include "framework/data/SoundManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace {

TEST(FrameworkLevelData, SceneFilesSetTheFrameworkBehavioursFields) {
  Engine::World world(Engine::WorldConfig{.contentDir = STACKWAY_TEST_CONTENT});
  // The fields take three forms: plain values, an asset given by name and a reference to an object
  // by name.
  const char* scene = R"({"objects": [
    {"name": "Services", "components": [
      {"type": "Kestrane::StringList", "fields": {"strings": ["alpha", "Beta"]}},
      {"type": "Kestrane::SoundManager", "fields": {"clips": [{"asset": "coins"}]}}]},
    {"name": "Readout", "components": [
      {"type": "Engine::Text"},
      {"type": "Kestrane::FPS", "fields": {"fpsText": {"ref": "Readout"}}}]}
  ]})";
  // Stops the test when loading fails, since the lookups below depend on the loaded objects.
  ASSERT_TRUE(world.LoadSceneFromJson(scene));

  auto* list = Engine::FindObjectOfType<Kestrane::StringList>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ((*list)[1], "Beta");
  EXPECT_TRUE(list->Contains("alpha"));
  EXPECT_FALSE(list->Contains("beta"));  // ordinal: case matters

  auto* sound = Engine::FindObjectOfType<Kestrane::SoundManager>();
  ASSERT_NE(sound, nullptr);
  ASSERT_EQ(sound->clips.size(), 1u);
  // The entry was given as an asset name; a true value shows that it became a clip reference.
  EXPECT_TRUE(sound->clips[0]);

  auto* fps = Engine::FindObjectOfType<Kestrane::FPS>();
  ASSERT_NE(fps, nullptr);
  // The ref names the object Readout, yet the field ends up holding that object's Text component,
  // which is what FPS writes to.
  EXPECT_EQ(fps->fpsText.get(), fps->GetComponent<Engine::Text>());
}

}  // namespace
