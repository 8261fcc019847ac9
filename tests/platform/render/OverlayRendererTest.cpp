// Draws known overlay lists off screen and checks pixels. Needs a display
// (./test runs the suite under Xvfb); without one the cases skip.

#include <gtest/gtest.h>

#include "platform/render/Gl.h"
#include "platform/render/OverlayList.h"
#include "platform/render/OverlayRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Window.h"

namespace Engine {
namespace {

// Rectangles drawn whole and cut by their clip rectangle, in list order:
// each case lists the rectangles (min, max, clip, colour) and pixels with the
// colour expected there (the background is black).
TEST(OverlayRendererTest, QuadsStopAtTheirClipAndBlendInListOrder) {
  std::string error;
  auto window = Window::Open({.width = 64, .height = 64, .visible = false, .vsync = false}, &error);
  if (!window) GTEST_SKIP() << "no display: " << error;
  OverlayRenderer overlay;
  ASSERT_TRUE(overlay.Init(&error)) << error;
  const glm::ivec2 size(100, 100);
  auto target = RenderTarget::Create(size, &error);
  ASSERT_TRUE(target) << error;

  const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, black{0, 0, 0, 1};
  struct Rect {
    glm::vec2 min, max;
    glm::vec4 clip, color;
  };
  struct Probe {
    glm::ivec2 at;
    glm::vec4 color;
  };
  struct Case {
    const char* name;
    std::vector<Rect> rects;
    std::vector<Probe> probes;
    int drawCalls;
  };
  const glm::vec4 none = OverlayList::kNoClip;
  const Case cases[] = {
      {"inside its clip: drawn whole", {{{10, 10}, {50, 50}, {0, 0, 100, 100}, red}},
       {{{12, 12}, red}, {{48, 48}, red}, {{5, 5}, black}, {{55, 30}, black}}, 1},
      {"across its clip's edge: cut there", {{{10, 10}, {50, 50}, {0, 0, 30, 100}, red}},
       {{{20, 30}, red}, {{28, 30}, red}, {{32, 30}, black}, {{45, 30}, black}}, 1},
      {"clip below and left", {{{10, 10}, {50, 50}, {25, 35, 100, 100}, red}},
       {{{30, 40}, red}, {{20, 40}, black}, {{30, 30}, black}}, 1},
      {"whole, cut, whole: each over the one before",
       {{{0, 0}, {100, 100}, none, red}, {{20, 20}, {80, 80}, {0, 0, 50, 100}, green},
        {{40, 40}, {60, 60}, none, blue}},
       {{{10, 10}, red}, {{30, 30}, green}, {{70, 30}, red}, {{45, 50}, blue}, {{55, 50}, blue}, {{55, 70}, red}},
       3},
  };
  for (const Case& c : cases) {
    OverlayList list;
    for (const Rect& r : c.rects) list.AddRect(Placement2D(1.0f), r.min, r.max, r.color, 0.0f, 1.0f, r.clip);
    target->Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    overlay.Render(list, size);
    const auto pixels = ReadPixels(size);
    for (const Probe& p : c.probes) {
      const std::size_t i = (static_cast<std::size_t>(p.at.y) * size.x + p.at.x) * 4;
      const glm::vec4 seen = glm::vec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]) / 255.0f;
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(seen[k], p.color[k], 0.02f) << c.name << " at " << p.at.x << "," << p.at.y << " channel " << k;
    }
    EXPECT_EQ(overlay.lastDrawCalls(), c.drawCalls) << c.name;
  }
}

}  // namespace
}  // namespace Engine
