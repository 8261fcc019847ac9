// The live renderer end to end: components in a world, drawn into a hidden
// window, captured to PNG files. Needs a display (./test runs the suite under
// Xvfb); without one the cases skip.

#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>
#include <stb/stb_image.h>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/motion/SplineRoute.h"
#include "platform/render/Camera.h"
#include "platform/render/RoadRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Window.h"

namespace Engine {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
  // Takes y from the bottom, as screen points do, and flips it to the stored row. In a 108 by 192
  // picture, (54, 0) reads row 191, byte (191 * 108 + 54) * 4 = 82728. Both coordinates must lie
  // inside the picture. Alpha is dropped.
  glm::vec3 At(int x, int yFromBottom) const {
    const std::size_t i = (static_cast<std::size_t>(height - 1 - yFromBottom) * width + x) * 4;
    return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
  }
};

// A file that is missing or cannot be decoded gives a picture with empty rgba, which callers must
// check before using At. The last argument to stb asks for four channels whatever the file holds,
// so the copy can count on 4 bytes a pixel.
Picture ReadPng(const std::filesystem::path& path) {
  Picture p;
  const auto bytes = Files::ReadAll(path);
  if (!bytes) return p;
  int channels = 0;
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                              static_cast<int>(bytes->size()), &p.width, &p.height, &channels, 4);
  if (!data) return p;
  p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
  stbi_image_free(data);
  return p;
}

class RenderSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs side by side out of each other's files. Clearing the
    // directory first removes leftovers from an earlier process that had the same id.
    dir_ = std::filesystem::temp_directory_path() /
           ("stackway-render-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    WorldConfig config;
    config.dataDir = dir_;
    config.headless = false;
    world_ = std::make_unique<World>(config);
    std::string error;
    // The renderer is opened on an existing world, then handed over to it. When opening fails, the
    // skip leaves SetUp here: no scene is made, camera_ stays null and the test body does not run,
    // but TearDown still does.
    auto rs = RenderSystem::Open(*world_, WindowDesc{.width = 108, .height = 192, .visible = false, .vsync = false}, &error);
    if (!rs) GTEST_SKIP() << "no display: " << error;
    world_->Provide<RenderSystem>(std::move(rs));

    Object* camera = Object::Create("Camera");
    camera->transform().setPosition({0, 1, -6});
    camera_ = camera->AddComponent<Camera>();
    Object* sun = Object::Create("Sun");
    sun->transform().setRotation(Euler(20, 10, 0));  // from behind the camera
    sun->AddComponent<Light>();
    Object* box = Object::Create("Box");
    // The box is centred at the camera's height, straight ahead of it, so its centre projects to
    // the middle of the screen.
    box->transform().setPosition({0, 1, 0});
    box->transform().setLocalScale({2, 2, 2});
    auto* mesh = box->AddComponent<MeshRenderer>();
    mesh->color = {0.9f, 0.1f, 0.1f, 1};
  }
  void TearDown() override {
    // The world goes before the directory it was given as its data directory.
    world_.reset();
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir_;
  std::unique_ptr<World> world_;
  // Not owned: the component belongs to the world's Camera object and is gone once that object or
  // the world is.
  Camera* camera_ = nullptr;
};

TEST_F(RenderSystemTest, CapturesAtTheScreenSizeAndFiveTimesIt) {
  EXPECT_EQ(Screen::width(), 108);
  EXPECT_EQ(Screen::height(), 192);
  ScreenCapture::CaptureScreenshot("Stackway_ScreenShot-108X192-0.png", 1);
  ScreenCapture::CaptureScreenshot("Stackway_HIGH_ScreenShot-108X192-1.png", 5);
  // Both captures are requested before this one step, and their files are read only after it.
  world_->Step();
  const Picture small = ReadPng(dir_ / "Stackway_ScreenShot-108X192-0.png");
  const Picture big = ReadPng(dir_ / "Stackway_HIGH_ScreenShot-108X192-1.png");
  EXPECT_EQ(small.width, 108);
  EXPECT_EQ(small.height, 192);
  EXPECT_EQ(big.width, 540);
  EXPECT_EQ(big.height, 960);

  // The sky at the top, bluer than red; the box's red at its projected centre.
  const Picture* pictures[] = {&small, &big};
  for (const Picture* p : pictures) {
    // At would index into nothing here; the size checks above have already reported the failure.
    if (p->rgba.empty()) continue;
    const glm::vec3 sky = p->At(p->width / 2, p->height - 1);
    EXPECT_GT(sky.z, sky.x + 0.1f);
    // The camera answers in pixels of the 108-wide screen, so the point is scaled to the picture:
    // for the big one k = 540 / 108 = 5, and (54, 96) becomes (270, 480).
    const float k = static_cast<float>(p->width) / 108.0f;
    const Vector3 centre = camera_->WorldToScreenPoint({0, 1, 0}) * k;
    const glm::vec3 box = p->At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    // The limits are loose because lighting shifts the mesh's 0.9, 0.1, 0.1.
    EXPECT_GT(box.x, 0.6f);
    EXPECT_LT(box.y, 0.25f);
    EXPECT_LT(box.z, 0.25f);
  }
}

TEST_F(RenderSystemTest, ObjectsThatGoAwayStopBeingDrawn) {
  world_->Step();
  // The figures describe the last frame drawn, so each change needs a step before they are read
  // again.
  EXPECT_EQ(world_->Find<RenderSystem>()->lastStats().objects, 1);
  Object::Find("Box")->SetActive(false);
  world_->Step();
  EXPECT_EQ(world_->Find<RenderSystem>()->lastStats().objects, 0);
  Object::Find("Sun")->SetActive(false);
  Destroy(Object::Find("Camera"));
  world_->StepFrames(2);  // no camera, no light: a black picture, no failure
  EXPECT_EQ(world_->Find<RenderSystem>()->lastStats().drawCalls, 0);
}

TEST_F(RenderSystemTest, LiveParticlesAndARoadAlongItsRouteAreDrawn) {
  Object* road = Object::Create("Road");
  auto* route = road->AddComponent<SplineRoute>();
  route->points = {{0, 0, 0}, {0, 0, 10}, {5, 0, 20}};
  auto* ribbon = road->AddComponent<RoadRenderer>();
  Object* burst = Object::Create("Burst");
  auto* particles = burst->AddComponent<ParticleSystem>();
  // One burst, no steady emission and a lifetime far longer than the few frames stepped here keep
  // the count at exactly 12.
  particles->burstCount = 12;
  particles->rateOverTime = 0;
  particles->startLifetime = 10;
  world_->Step();
  EXPECT_EQ(particles->particleCount(), 12);
  EXPECT_EQ(world_->Find<RenderSystem>()->lastStats().objects, 1 + 1 + 12);  // box, road, particles
  // The road follows the route's curve: its far end reaches the last point.
  glm::vec3 lo, hi;
  ribbon->Mesh().Bounds(lo, hi);
  EXPECT_NEAR(hi.z, 20.0f, 2.0f);  // within half the width: the end is cut across the curve
  EXPECT_GT(hi.x, 5.0f);
  // The point is added straight to the route's list with no call to the ribbon, so the step itself
  // must notice the change and raise the revision.
  const auto revision = ribbon->revision();
  route->points.push_back({5, 0, 30});
  world_->Step();
  EXPECT_GT(ribbon->revision(), revision);
  ribbon->Mesh().Bounds(lo, hi);
  EXPECT_NEAR(hi.z, 30.0f, 2.0f);
  // Left alone, the road is not built again.
  const auto edited = ribbon->revision();
  world_->StepFrames(3);
  EXPECT_EQ(ribbon->revision(), edited);
}

// Uses a plain World instead of the fixture, which turns headless off and opens a window. The log
// capture starts before the request, so a warning is seen whether the call or the step writes it.
TEST(ScreenCaptureHeadless, IsRefusedWithAWarning) {
  World world;
  LogCapture log;
  ScreenCapture::CaptureScreenshot("shot.png", 1);
  world.Step();
  EXPECT_TRUE(log.Contains("screenshot shot.png not taken: this run has no window"));
}

}  // namespace
}  // namespace Engine
