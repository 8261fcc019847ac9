// Draws known scenes off screen and checks pixels. Needs a display (./test
// runs the suite under Xvfb); without one the cases skip.

#include <gtest/gtest.h>

#include <array>

#include "platform/render/Gl.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/Primitives.h"
#include "platform/render/Projection.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Window.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {
namespace {

class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // The window opens before the renderer is initialised. A skip or a failed assert here keeps
    // the test body from running, so the cases use both without checking them.
    window_ = Window::Open({.width = 96, .height = 160, .visible = false, .vsync = false}, &error);
    if (!window_) GTEST_SKIP() << "no display: " << error;
    ASSERT_TRUE(renderer_.Init(&error)) << error;
  }

  // Row 0 is the bottom of the image, so y is used without a flip: in a 180 by 320 image, (90,
  // 318) reads byte (318 * 180 + 90) * 4 = 229320. Points outside are clamped to the nearest edge
  // pixel.
  glm::vec4 Pixel(const std::vector<std::uint8_t>& pixels, glm::ivec2 size, glm::vec2 at) {
    const int x = std::clamp(static_cast<int>(at.x), 0, size.x - 1);
    const int y = std::clamp(static_cast<int>(at.y), 0, size.y - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * size.x + x) * 4;
    return glm::vec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]) / 255.0f;
  }

  // A view from `eye`, pitched down by `pitch` and rolled by `roll` degrees.
  static ViewDesc ViewFrom(glm::vec3 eye, float pitch, float roll) {
    ViewDesc view;
    view.position = eye;
    view.rotation = glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)) *
                    glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
    return view;
  }

  // The same frame drawn with one of the renderer's fast paths off, then on, over a
  // magenta clear (so a row left undrawn shows); the switch is left on.
  std::array<std::vector<std::uint8_t>, 2> BothWays(RenderTarget& target, const SceneFrame& frame, glm::ivec2 size,
                                                     void (SceneRenderer::*fastPath)(bool)) {
    std::array<std::vector<std::uint8_t>, 2> pictures;
    for (bool on : {false, true}) {
      target.Bind();
      glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      (renderer_.*fastPath)(on);
      renderer_.Render(frame, size);
      pictures[on] = ReadPixels(size);
    }
    return pictures;
  }

  // Declared before the renderer so that it is destroyed after it.
  std::unique_ptr<Window> window_;
  SceneRenderer renderer_;
};

TEST_F(SceneRendererTest, SkyAtTheTopAndTheObjectColourAtItsCentre) {
  GpuMesh box(BuildPrimitive(PrimitiveKind::Box));
  SceneFrame frame;
  frame.view.position = {0, 1, -6};
  frame.hasSun = true;
  frame.sun.direction = glm::normalize(glm::vec3(0.2f, -0.3f, 1.0f));  // from behind the eye
  const glm::vec3 centre(0.0f, 1.0f, 0.0f);
  // The scale applies first, then the move, giving a box 2 wide around (0, 1, 0); the other order
  // would double the move as well. The item holds only a pointer, so the mesh must outlive the
  // Render call.
  frame.items.push_back({&box, glm::translate(glm::mat4(1.0f), centre) * glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)),
                         {0.9f, 0.1f, 0.1f, 1.0f}});
  const glm::ivec2 size(180, 320);
  std::string error;
  auto target = RenderTarget::Create(size, &error);
  ASSERT_TRUE(target) << error;
  // ReadPixels is given only a size, so the target must stay bound from here until the pixels are
  // read.
  target->Bind();
  renderer_.Render(frame, size);
  const auto pixels = ReadPixels(size);

  // Looking level, the top edge sees the sky part way up: between horizon and zenith colours.
  const glm::vec4 top = Pixel(pixels, size, {size.x / 2.0f, size.y - 2.0f});
  const SkyStyle& sky = frame.view.sky;
  // Either sky colour may be the larger in a given channel, hence the min and max per channel. The
  // slack of 0.02 is about five steps of an 8-bit value.
  for (int c = 0; c < 3; ++c) {
    EXPECT_GE(top[c], std::min(sky.top[c], sky.horizon[c]) - 0.02f) << c;
    EXPECT_LE(top[c], std::max(sky.top[c], sky.horizon[c]) + 0.02f) << c;
  }
  EXPECT_GT(top.z, top.x + 0.1f);

  // The projected centre lies inside the box, but the face towards the eye covers the same pixel,
  // so that face is what gets read.
  const glm::vec3 at = WorldToScreen(ViewProjectionMatrix(frame.view, size), centre, size);
  const glm::vec4 object = Pixel(pixels, size, glm::vec2(at));
  EXPECT_GT(object.x, 0.6f);
  EXPECT_LT(object.y, 0.25f);
  EXPECT_LT(object.z, 0.25f);
}

TEST_F(SceneRendererTest, ShadowDarkensTheGroundBehindAnObject) {
  GpuMesh box(BuildPrimitive(PrimitiveKind::Box));
  GpuMesh plane(BuildPrimitive(PrimitiveKind::Plane));
  SceneFrame frame;
  frame.view.position = {0, 12, -0.01f};
  frame.view.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // straight down
  frame.hasSun = true;
  // At this slope a point at height h throws its shadow h further along +X. The box spans x from
  // -0.5 to 0.5 and y from 0.5 to 1.5, so its shadow covers x from -0.5 + 0.5 = 0 to 0.5 + 1.5 =
  // 2. The probe at 1.3 is inside it and not hidden under the box as seen from above; its mirror
  // at -1.3 is in full light.
  frame.sun.direction = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));  // shadow falls towards +X
  frame.sun.shadowStrength = 1.0f;
  frame.items.push_back({&plane, glm::mat4(1.0f), glm::vec4(0.8f, 0.8f, 0.8f, 1.0f)});
  frame.items.push_back({&box, glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0)), glm::vec4(1, 1, 1, 1)});
  const glm::ivec2 size(160, 160);
  std::string error;
  auto target = RenderTarget::Create(size, &error);
  ASSERT_TRUE(target) << error;
  target->Bind();
  renderer_.Render(frame, size);
  const auto pixels = ReadPixels(size);
  const glm::mat4 vp = ViewProjectionMatrix(frame.view, size);
  const glm::vec4 shaded = Pixel(pixels, size, glm::vec2(WorldToScreen(vp, {1.3f, 0, 0}, size)));
  const glm::vec4 lit = Pixel(pixels, size, glm::vec2(WorldToScreen(vp, {-1.3f, 0, 0}, size)));
  EXPECT_LT(shaded.x + 0.1f, lit.x) << "shaded " << shaded.x << " lit " << lit.x;
}

// The shadow map is kept while nothing casting moves: the picture is the
// one a fresh map gives, and a moved caster takes its shadow with it.
TEST_F(SceneRendererTest, ShadowMapIsKeptUntilACasterMoves) {
  GpuMesh box(BuildPrimitive(PrimitiveKind::Box));
  GpuMesh plane(BuildPrimitive(PrimitiveKind::Plane));
  SceneFrame frame;
  frame.view.position = {0, 12, -0.01f};
  frame.view.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  frame.hasSun = true;
  frame.sun.direction = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));
  frame.sun.shadowStrength = 1.0f;
  frame.items.push_back({&plane, glm::mat4(1.0f), glm::vec4(0.8f, 0.8f, 0.8f, 1.0f)});
  frame.items.push_back({&box, glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0)), glm::vec4(1, 1, 1, 1)});
  const glm::ivec2 size(160, 160);
  std::string error;
  auto target = RenderTarget::Create(size, &error);
  ASSERT_TRUE(target) << error;
  target->Bind();
  const glm::mat4 vp = ViewProjectionMatrix(frame.view, size);
  auto at = [&](const std::vector<std::uint8_t>& pixels, glm::vec3 world) {
    return Pixel(pixels, size, glm::vec2(WorldToScreen(vp, world, size))).x;
  };

  renderer_.Render(frame, size);
  EXPECT_TRUE(renderer_.lastDrewShadowMap());
  const auto first = ReadPixels(size);
  renderer_.Render(frame, size);
  EXPECT_FALSE(renderer_.lastDrewShadowMap());
  EXPECT_EQ(ReadPixels(size), first);

  // The box moves 3 units towards -X: its shadow leaves x = 1.3 for x = -1.7.
  frame.items[1].model = glm::translate(glm::mat4(1.0f), glm::vec3(-3, 1, 0));
  renderer_.Render(frame, size);
  EXPECT_TRUE(renderer_.lastDrewShadowMap());
  const auto moved = ReadPixels(size);
  EXPECT_LT(at(first, {1.3f, 0, 0}) + 0.1f, at(moved, {1.3f, 0, 0}));
  EXPECT_LT(at(moved, {-1.7f, 0, 0}) + 0.1f, at(moved, {1.3f, 0, 0}));

  // A new light direction moves the light's box: the map is drawn again.
  frame.sun.direction = glm::normalize(glm::vec3(-1.0f, -1.0f, 0.0f));
  renderer_.Render(frame, size);
  EXPECT_TRUE(renderer_.lastDrewShadowMap());
}

// An unlit object straight ahead shows its colour faded into the horizon by
// the smoothstep of its distance from the fog's start to its end.
TEST_F(SceneRendererTest, FogFadesByTheSmoothstepOfTheDistance) {
  GpuMesh box(BuildPrimitive(PrimitiveKind::Box));
  struct Case {
    float distance;  // to the box's face towards the eye
    bool fog;
    float start, end;
  };
  const Case cases[] = {
      {20, true, 40, 160},  {55, true, 40, 160}, {100, true, 40, 160}, {145, true, 40, 160},
      {200, true, 40, 160}, {100, false, 40, 160}, {100, true, 80, 80},  // no fog, an empty span: none
  };
  const glm::ivec2 size(64, 64);
  std::string error;
  auto target = RenderTarget::Create(size, &error);
  ASSERT_TRUE(target) << error;
  for (const Case& c : cases) {
    SceneFrame frame;
    frame.view.fog = c.fog;
    frame.view.fogStart = c.start;
    frame.view.fogEnd = c.end;
    const glm::vec3 colour(0.9f, 0.2f, 0.1f);
    const float side = c.distance * 0.2f;  // fills the middle of the picture at any distance
    frame.items.push_back({&box,
                           glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, c.distance + side * 0.5f)) *
                               glm::scale(glm::mat4(1.0f), glm::vec3(side)),
                           glm::vec4(colour, 1.0f), false, false});
    target->Bind();
    renderer_.Render(frame, size);
    const glm::vec4 seen = Pixel(ReadPixels(size), size, glm::vec2(size) * 0.5f);
    const float fog = c.fog && c.end > c.start ? glm::smoothstep(c.start, c.end, c.distance) : 0.0f;
    const glm::vec3 expected = glm::mix(colour, frame.view.sky.horizon, fog);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(seen[k], expected[k], 3.0f / 255.0f) << "distance " << c.distance << " channel " << k;
  }
}

// The sky's draw leaves out rows the ground plane hides: the picture is the
// plain draw's, pixel for pixel, whatever the view (a marker colour left
// anywhere would show a row wrongly left out), and a view looking down at the
// ground draws no sky at all.
TEST_F(SceneRendererTest, SkyLeavesOutOnlyRowsTheGroundHides) {
  GpuMesh plane(BuildPrimitive(PrimitiveKind::Plane));
  GpuMesh box(BuildPrimitive(PrimitiveKind::Box));
  ASSERT_NE(plane.flatRectangle(), nullptr);
  EXPECT_EQ(box.flatRectangle(), nullptr);
  struct Case {
    const char* name;
    glm::vec3 eye;
    float pitch;       // degrees down
    float roll;        // degrees
    float groundSize;  // scale of the 10-unit plane
    float farPlane;
    bool mirrored;     // placed with a negative scale: its triangles turn round
    bool noSky;        // expect no sky row drawn
  };
  const Case cases[] = {
      {"looking down at wide ground", {0, 12, -10}, 36, 0, 80, 400, false, true},
      {"horizon in view", {0, 3, -10}, 5, 0, 80, 400, false, false},
      {"horizon rolled", {0, 3, -10}, 10, 25, 80, 400, false, false},
      {"ground smaller than the view", {0, 12, -10}, 36, 0, 0.6f, 400, false, false},
      {"far plane before the ground's end", {0, 12, -10}, 20, 0, 40, 60, false, false},
      {"under the ground", {0, -3, -10}, -20, 0, 80, 400, false, false},
      {"mirrored ground", {0, 12, -10}, 36, 0, 80, 400, true, false},
  };
  const glm::ivec2 size(90, 160);
  std::string error;
  auto target = RenderTarget::Create(size, &error);
  ASSERT_TRUE(target) << error;
  for (const Case& c : cases) {
    SceneFrame frame;
    frame.view = ViewFrom(c.eye, c.pitch, c.roll);
    frame.view.farPlane = c.farPlane;
    const glm::vec3 scale(c.groundSize, 1.0f, c.mirrored ? -c.groundSize : c.groundSize);
    frame.items.push_back({&plane, glm::scale(glm::mat4(1.0f), scale), {0.5f, 0.8f, 0.4f, 1.0f}});
    frame.items.push_back({&box, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f, 0)), {0.9f, 0.3f, 0.2f, 1.0f}});
    const auto pictures = BothWays(*target, frame, size, &SceneRenderer::setCutHiddenSky);
    EXPECT_EQ(pictures[0], pictures[1]) << c.name;
    if (c.noSky)
      EXPECT_EQ(renderer_.lastSkyRows(), 0) << c.name;
    else
      EXPECT_GT(renderer_.lastSkyRows(), 0) << c.name;
  }
}

// Casters whose shadow cannot fall in the view are left out of the shadow
// map, and the picture is the one the full map gives: a box high up behind
// the eye throws its shadow into the view and stays; boxes off to the sides,
// with their shadows falling away from the view, go.
TEST_F(SceneRendererTest, ShadowMapLeavesOutOnlyCastersWhoseShadowIsOutOfView) {
  GpuMesh plane(BuildPrimitive(PrimitiveKind::Plane));
  GpuMesh box(BuildPrimitive(PrimitiveKind::Box));
  SceneFrame frame;
  frame.view.position = {0, 12, -10};
  frame.view.rotation = glm::angleAxis(glm::radians(36.0f), glm::vec3(1, 0, 0));
  frame.view.farPlane = 400;
  frame.hasSun = true;
  frame.sun.direction = glm::normalize(glm::vec3(0.0f, -1.0f, 0.8f));
  frame.sun.shadowStrength = 1.0f;
  auto place = [](glm::vec3 at, glm::vec3 size) {
    return glm::scale(glm::translate(glm::mat4(1.0f), at), size);
  };
  frame.items.push_back({&plane, place({0, 0, 0}, {80, 1, 80}), {0.5f, 0.8f, 0.4f, 1.0f}});
  frame.items.push_back({&box, place({4, 0.5f, 2}, {1, 1, 1}), {0.9f, 0.3f, 0.2f, 1.0f}});
  frame.items.push_back({&box, place({0, 25, -15}, {2, 2, 2}), {0.9f, 0.9f, 0.9f, 1.0f}});  // behind the eye
  frame.items.push_back({&box, place({-40, 0.5f, 10}, {1, 1, 1}), {0.2f, 0.3f, 0.9f, 1.0f}});
  frame.items.push_back({&box, place({40, 0.5f, 10}, {1, 1, 1}), {0.2f, 0.3f, 0.9f, 1.0f}});
  const glm::ivec2 size(90, 160);
  std::string error;
  auto target = RenderTarget::Create(size, &error);
  ASSERT_TRUE(target) << error;
  std::vector<std::uint8_t> pictures[2];
  int casters[2] = {0, 0};
  for (bool cull : {false, true}) {
    SceneRenderer renderer;  // a fresh map each way
    ASSERT_TRUE(renderer.Init(&error)) << error;
    renderer.setCullUnseenShadows(cull);
    target->Bind();
    renderer.Render(frame, size);
    pictures[cull] = ReadPixels(size);
    casters[cull] = renderer.lastCasters();
  }
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_EQ(casters[0], 5);
  EXPECT_EQ(casters[1], 3);  // the ground, the box in view and the one behind the eye
  // The shadow from behind the eye is in the picture: the ground is darker there.
  const glm::mat4 vp = ViewProjectionMatrix(frame.view, size);
  auto at = [&](glm::vec3 world) { return Pixel(pictures[1], size, glm::vec2(WorldToScreen(vp, world, size))).y; };
  EXPECT_LT(at({0, 0, 5}) + 0.1f, at({-3, 0, 5}));
}

// Fog is left out only where it cannot show: for objects wholly nearer than
// its start, and in the rows of the picture where the ground is nearer than
// that. The picture is the one the fog everywhere gives.
TEST_F(SceneRendererTest, FogIsLeftOutOnlyWhereNothingIsFarEnoughToShowIt) {
  GpuMesh plane(BuildPrimitive(PrimitiveKind::Plane));
  GpuMesh box(BuildPrimitive(PrimitiveKind::Box));
  struct Case {
    const char* name;
    glm::vec3 eye;
    float pitch, roll;  // degrees down, degrees
    bool fog;
    float fogStart;
    enum { None, Some, All } rows;  // the rows expected without fog
  };
  const Case cases[] = {
      {"looking down, fog from 18 units", {0, 12, -10}, 36, 0, true, 18, Case::Some},
      {"fog from 30 units", {0, 12, -10}, 36, 0, true, 30, Case::Some},
      {"horizon in view", {0, 3, -10}, 5, 0, true, 14, Case::Some},
      {"rolled", {0, 12, -10}, 36, 30, true, 25, Case::Some},
      {"fog before the nearest ground", {0, 12, -10}, 36, 0, true, 5, Case::None},
      {"under the ground", {0, -3, -10}, -20, 0, true, 14, Case::None},
      {"no fog", {0, 12, -10}, 36, 0, false, 14, Case::All},
  };
  const glm::ivec2 size(90, 160);
  std::string error;
  auto target = RenderTarget::Create(size, &error);
  ASSERT_TRUE(target) << error;
  for (const Case& c : cases) {
    SceneFrame frame;
    frame.view = ViewFrom(c.eye, c.pitch, c.roll);
    frame.view.fog = c.fog;
    frame.view.fogStart = c.fogStart;
    frame.view.fogEnd = c.fogStart + 30;
    frame.hasSun = true;
    frame.items.push_back({&plane, glm::scale(glm::mat4(1.0f), glm::vec3(80, 1, 80)), {0.5f, 0.8f, 0.4f, 1.0f}});
    for (float z : {-4.0f, 2.0f, 8.0f, 20.0f, 40.0f})  // near the eye to deep in the fog
      frame.items.push_back({&box, glm::translate(glm::mat4(1.0f), glm::vec3(1, 1, z)), {0.9f, 0.3f, 0.2f, 1.0f}});
    const auto pictures = BothWays(*target, frame, size, &SceneRenderer::setSkipUnseenFog);
    EXPECT_EQ(pictures[0], pictures[1]) << c.name;
    const int rows = renderer_.lastRowsWithoutFog();
    switch (c.rows) {
      case Case::None: EXPECT_EQ(rows, 0) << c.name; break;
      case Case::Some: EXPECT_TRUE(rows > 0 && rows < size.y) << c.name << ": " << rows; break;
      case Case::All: EXPECT_EQ(rows, size.y) << c.name; break;
    }
  }
}

// The still casters' kept map gives the picture that drawing every caster
// each frame gives: while the eye travels far enough for the light's box to
// move, one box rides along with it, and one that stood long enough to be
// kept moves away later (its old shadow must go).
TEST_F(SceneRendererTest, KeptMapOfStillCastersGivesThePictureOfEveryCaster) {
  GpuMesh plane(BuildPrimitive(PrimitiveKind::Plane));
  GpuMesh box(BuildPrimitive(PrimitiveKind::Box));
  const glm::ivec2 size(96, 96);
  std::string error;
  auto target = RenderTarget::Create(size, &error);
  ASSERT_TRUE(target) << error;
  SceneRenderer everyCaster;
  ASSERT_TRUE(everyCaster.Init(&error)) << error;
  everyCaster.setKeepStillShadows(false);
  auto at = [](glm::vec3 where) { return glm::translate(glm::mat4(1.0f), where); };
  int redraws = 0, copies = 0;
  for (int step = 0; step < 30; ++step) {
    SceneFrame frame;
    frame.view.position = {0.5f * static_cast<float>(step), 12, -0.01f};
    frame.view.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // straight down
    frame.hasSun = true;
    frame.sun.direction = glm::normalize(glm::vec3(1.0f, -1.0f, 0.3f));
    frame.sun.shadowStrength = 1.0f;
    frame.sun.shadowDistance = 16;  // a small box, so a short trip moves it
    frame.items.push_back({&plane, glm::scale(glm::mat4(1.0f), glm::vec3(8, 1, 8)), {0.8f, 0.8f, 0.8f, 1.0f}});
    for (float x = -6; x <= 24; x += 3)
      for (float z : {-3.0f, 3.0f}) frame.items.push_back({&box, at({x, 0.5f, z}), {0.9f, 0.3f, 0.2f, 1.0f}});
    frame.items.push_back({&box, at({frame.view.position.x - 2, 1.5f, 0}), {0.2f, 0.3f, 0.9f, 1.0f}});
    frame.items.push_back({&box, at({step < 16 ? 5.0f : 7.0f, 0.5f, 0}), {0.2f, 0.9f, 0.3f, 1.0f}});

    std::vector<std::uint8_t> pictures[2];
    for (SceneRenderer* renderer : {&everyCaster, &renderer_}) {
      target->Bind();
      renderer->Render(frame, size);
      pictures[renderer == &renderer_] = ReadPixels(size);
    }
    ASSERT_EQ(pictures[0], pictures[1]) << "step " << step;
    redraws += renderer_.lastRedrewStillShadows();
    copies += renderer_.lastDrewShadowMap() && !renderer_.lastRedrewStillShadows();
  }
  // The kept map was drawn at the start, once the boxes had stood still, when
  // the light's box moved and when the green box left: not every frame.
  EXPECT_GE(redraws, 4);
  EXPECT_GE(copies, 15);
}

TEST_F(SceneRendererTest, EncodedPngHasTheTargetSize) {
  const glm::ivec2 size(30, 50);
  std::string error;
  auto target = RenderTarget::Create(size, &error);
  ASSERT_TRUE(target) << error;
  target->Bind();
  renderer_.Render(SceneFrame{}, size);
  const std::string png = EncodePng(ReadPixels(size), size.x, size.y);
  ASSERT_GT(png.size(), 24u);
  // PNG stores numbers with the high byte first. Each byte goes through unsigned char because a
  // plain char may be signed, and a value of 128 or more would then spread its sign over the
  // higher bits.
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24) |
           (static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16) |
           (static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8) |
           static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
  };
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The 8-byte signature is followed by the header chunk's length and type, 4 bytes each, so the
  // width starts at 16 and the height at 20.
  EXPECT_EQ(be32(16), 30u);
  EXPECT_EQ(be32(20), 50u);
  // Three bytes cannot fill 30 * 50 * 4 = 6000, and the encoder answers with an empty string.
  EXPECT_TRUE(EncodePng({1, 2, 3}, 30, 50).empty());
}

}  // namespace
}  // namespace Engine
