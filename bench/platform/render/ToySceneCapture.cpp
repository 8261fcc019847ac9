// Draws the toy town and saves it: `toy_scene_capture OUT.png [objects] [t] [superSize]`.
// Used to judge the renderer's look by eye.

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ToyScene.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Window.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Creates a child of `parent` with both anchors on one point, so it is pinned there instead of
// spanning a range of the parent. The returned component also gives callers the object, to which
// they add the text, image or button.
Engine::RectTransform* Element(const char* name, Engine::Transform& parent, Engine::Vector2 anchor,
                               Engine::Vector2 position, Engine::Vector2 size) {
  Engine::Object* o = Engine::Object::Create(name, &parent);
  auto* r = o->AddComponent<Engine::RectTransform>();
  r->setAnchorMin(anchor);
  r->setAnchorMax(anchor);
  r->setAnchoredPosition(position);
  r->setSizeDelta(size);
  return r;
}

// A caption and a button over the town, to judge text and rounded corners.
void BuildHud() {
  Engine::Object* canvas = Engine::Object::Create("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  canvas->AddComponent<Engine::RectTransform>();
  // The anchor is the middle of the top edge, and the negative offset brings the caption down into
  // the picture. The panel below uses the bottom edge and a positive offset.
  auto* caption = Element("Caption", canvas->transform(), {0.5f, 1}, {0, -120}, {900, 120});
  auto* text = caption->gameObject().AddComponent<Engine::Text>();
  text->setText("LEVEL 3");
  text->setFontSize(90);
  text->setAlignment(Engine::TextAnchor::MiddleCenter);
  auto* panel = Element("Panel", canvas->transform(), {0.5f, 0}, {0, 260}, {640, 180});
  auto* image = panel->gameObject().AddComponent<Engine::Image>();
  image->setColor({0.16f, 0.72f, 0.38f, 0.95f});
  // Half the panel's height of 180, so its short ends become full half circles. Change the two
  // together.
  image->cornerRadius = 90;
  panel->gameObject().AddComponent<Engine::Button>();
  auto* label = Element("Label", panel->transform(), {0.5f, 0.5f}, {0, 0}, {640, 180});
  auto* next = label->gameObject().AddComponent<Engine::Text>();
  next->setText("NEXT \u2192");
  next->setFontSize(72);
  next->setAlignment(Engine::TextAnchor::MiddleCenter);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png [objects] [t] [superSize]\n", argv[0]);
    return 2;
  }
  // Text that is not a number reads as 0 here, which leaves the town without scenery.
  const int objects = argc > 2 ? std::atoi(argv[2]) : 500;
  const float t = argc > 3 ? static_cast<float>(std::atof(argv[3])) : 0.1f;
  const int superSize = argc > 4 ? std::atoi(argv[4]) : 1;
  Engine::WorldConfig config;
  config.headless = false;
  config.contentDir = STACKWAY_SOURCE_CONTENT;
  Engine::World world(config);
  std::string error;
  auto rs = Engine::RenderSystem::Open(world, {.visible = false, .vsync = false}, &error);
  // Without a renderer there is nothing to draw, so the reason is printed and the exit code is 1;
  // wrong usage gives 2.
  if (!rs) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Ownership passes to the world and `rs` is empty from here on, so the code below looks the
  // renderer up through the world.
  world.Provide<Engine::RenderSystem>(std::move(rs));
  Engine::Bench::BuildToyTown(objects, t);
  BuildHud();
  // The capture is requested before the single frame is stepped, and the scene must be complete by
  // then. The figures printed below are read after the step, because they describe the last frame
  // drawn.
  Engine::ScreenCapture::CaptureScreenshot(std::filesystem::absolute(argv[1]).string(), superSize);
  world.Step();
  const auto& stats = world.Find<Engine::RenderSystem>()->lastStats();
  std::printf("%s: %d objects, %d draw calls\n", world.Find<Engine::RenderSystem>()->window().rendererName().c_str(),
              stats.objects, stats.drawCalls);
  return 0;
}
