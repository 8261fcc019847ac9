#pragma once
// A headless world with a canvas on a 540 x 960 screen (1080 x 1920 units)
// and helpers that feed pointer input through the same path as the live one.

#include <gtest/gtest.h>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

class InterfaceFixture : public ::testing::Test {
 protected:
  static WorldConfig MakeConfig() {
    WorldConfig config;
    config.contentDir = STACKWAY_TEST_CONTENT;
    return config;
  }

  InterfaceFixture() : world_(MakeConfig()) {
    Screen::SetHeadlessSize(540, 960);
    world_.Get<InputSystem>();
    canvasObject_ = Object::Create("Canvas");
    canvas_ = canvasObject_->AddComponent<Canvas>();
    canvasObject_->AddComponent<RectTransform>();
  }

  /// A child element with its layout rectangle.
  RectTransform* Element(const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 pivot, Vector2 position, Vector2 size) {
    Object* o = Object::Create(name, &parent);
    auto* r = o->AddComponent<RectTransform>();
    r->setAnchorMin(anchorMin);
    r->setAnchorMax(anchorMax);
    r->setPivot(pivot);
    r->setAnchoredPosition(position);
    r->setSizeDelta(size);
    return r;
  }

  InputState& input() { return world_.Get<InputSystem>().state(); }
  void MouseDown(Vector2 at) {
    input().Push(InputEvent::Pointer(at));
    input().Push(InputEvent::Button(0, true));
    world_.Step();
  }
  void MouseTo(Vector2 at) {
    input().Push(InputEvent::Pointer(at));
    world_.Step();
  }
  void MouseUp(Vector2 at) {
    input().Push(InputEvent::Pointer(at));
    input().Push(InputEvent::Button(0, false));
    world_.Step();
  }

  World world_;
  Object* canvasObject_ = nullptr;
  Canvas* canvas_ = nullptr;
};

}  // namespace Engine
