#include "InterfaceFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace Engine {
namespace {

// A scroll view of 600 x 800 units in the middle of the screen, its content
// 2000 units tall hanging from the viewport's top, and a 400 x 150 button
// 100 units below the content's top. On the 540 x 960 screen (half a pixel
// per unit) the button's centre is at pixel (270, 630).
class InteractionTest : public InterfaceFixture {
 protected:
  InteractionTest() {
    viewport_ = Element("Viewport", canvasObject_->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 800});
    viewport_->gameObject().AddComponent<Image>()->setColor({1, 1, 1, 0.2f});
    scroll_ = viewport_->gameObject().AddComponent<ScrollRect>();
    content_ = Element("Content", viewport_->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 2000});
    scroll_->content = content_;
    scroll_->viewport = viewport_;
    scroll_->horizontal = false;
    RectTransform* b = Element("Button", content_->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {400, 150});
    b->gameObject().AddComponent<Image>();
    button_ = b->gameObject().AddComponent<Button>();
    click_ = button_->onClick.Subscribe([this] { ++clicks_; });
    world_.Step();
  }

  const Vector2 onButton_{270, 630};
  RectTransform* viewport_ = nullptr;
  RectTransform* content_ = nullptr;
  ScrollRect* scroll_ = nullptr;
  Button* button_ = nullptr;
  int clicks_ = 0;
  Connection click_;
};

TEST_F(InteractionTest, PressOnAButtonInsideAScrollViewClicksIt) {
  MouseDown(onButton_);
  EXPECT_TRUE(button_->pressed());
  EXPECT_EQ(clicks_, 0);
  MouseUp(onButton_);
  EXPECT_EQ(clicks_, 1);
  EXPECT_FALSE(button_->pressed());
}

TEST_F(InteractionTest, PressBesideTheButtonDoesNotClickButCountsAsOverTheInterface) {
  struct Case { Vector2 at; bool overInterface; };
  for (const Case& c : {Case{{270, 560}, true},    // on the viewport, below the button
                        Case{{160, 630}, true},    // on the viewport, left of the button
                        Case{{270, 900}, false},   // above the scroll view
                        Case{{20, 20}, false}}) {  // a screen corner
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    MouseDown(c.at);
    EXPECT_EQ(EventSystem::IsPointerOverUI(-1), c.overInterface);
    MouseUp(c.at);
    EXPECT_EQ(clicks_, 0);
  }
  MouseTo(onButton_);
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
}

TEST_F(InteractionTest, ReleasingAwayFromTheButtonOrWhileGreyedDoesNotClick) {
  MouseDown(onButton_);
  MouseUp({20, 20});
  EXPECT_EQ(clicks_, 0);
  button_->setInteractable(false);
  MouseDown(onButton_);
  EXPECT_FALSE(button_->pressed());
  MouseUp(onButton_);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(InteractionTest, DraggingFromTheButtonScrollsInsteadOfClicking) {
  int changes = 0;
  Connection c = scroll_->onValueChanged.Subscribe([&](Vector2) { ++changes; });
  MouseDown(onButton_);
  for (int i = 1; i <= 10; ++i) MouseTo(onButton_ + Vector2(0, 10.0f * i));
  EXPECT_FALSE(button_->pressed());
  // 100 pixels up is 200 units: the content followed the pointer.
  EXPECT_NEAR(content_->anchoredPosition().y, 200.0f, 1.0f);
  MouseUp(onButton_ + Vector2(0, 100));
  EXPECT_EQ(clicks_, 0);
  EXPECT_GT(changes, 5);
  EXPECT_GT(scroll_->velocity().y, 100.0f);  // flung: it glides on
}

TEST_F(InteractionTest, InertiaComesToRestWithinTheEnds) {
  scroll_->setVelocity({0, 3000});
  float previous = content_->anchoredPosition().y;
  world_.Step();
  EXPECT_GT(content_->anchoredPosition().y, previous);
  world_.StepSeconds(6);
  EXPECT_EQ(scroll_->velocity(), Vector2(0, 0));
  const float rest = content_->anchoredPosition().y;
  EXPECT_GT(rest, 300.0f);
  EXPECT_LE(rest, 1200.0f + 0.5f);  // 2000 of content through 800 of viewport
  world_.StepFrames(10);
  EXPECT_EQ(content_->anchoredPosition().y, rest);
}

TEST_F(InteractionTest, PulledPastAnEndItSpringsBack) {
  content_->setAnchoredPosition({0, -300});
  world_.StepSeconds(2);
  EXPECT_NEAR(content_->anchoredPosition().y, 0.0f, 0.5f);
  content_->setAnchoredPosition({0, 1500});
  world_.StepSeconds(2);
  EXPECT_NEAR(content_->anchoredPosition().y, 1200.0f, 0.5f);
}

TEST_F(InteractionTest, DragPastTheTopStretchesLessThanThePointerMoves) {
  MouseDown(onButton_);
  for (int i = 1; i <= 20; ++i) MouseTo(onButton_ - Vector2(0, 10.0f * i));  // pull down 200 px = 400 units
  const float y = content_->anchoredPosition().y;
  EXPECT_LT(y, -50.0f);
  EXPECT_GT(y, -400.0f);
  MouseUp(onButton_ - Vector2(0, 200));
  world_.StepSeconds(2);
  EXPECT_NEAR(content_->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(InteractionTest, ButtonScrolledOutOfTheViewportIsNotHit) {
  // Scrolled 500 units, the button's centre sits 800 units above the canvas
  // centre (pixel y 880), above the viewport's top edge (pixel y 680): clipped.
  content_->setAnchoredPosition({0, 500});
  world_.Step();
  MouseDown({270, 880});
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  MouseUp({270, 880});
  EXPECT_EQ(clicks_, 0);
}

TEST_F(InteractionTest, TheWheelScrollsTheViewUnderThePointerWithinItsEnds) {
  input().Push(InputEvent::Pointer(onButton_));
  input().Push(InputEvent::Wheel({0, -2}));  // towards the player: further down the list
  world_.Step();
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 2 * scroll_->scrollSensitivity);
  input().Push(InputEvent::Wheel({0, 50}));  // far up: stops at the top
  world_.Step();
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 0.0f);
  input().Push(InputEvent::Pointer({20, 20}));  // away from the view: nothing moves
  input().Push(InputEvent::Wheel({0, -2}));
  world_.Step();
  EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 0.0f);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(InteractionTest, TouchesPressAndAskPerFinger) {
  using K = InputEvent::Kind;
  input().Push(InputEvent::TouchAt(K::TouchDown, 2, onButton_));
  world_.Step();
  EXPECT_TRUE(EventSystem::IsPointerOverUI(2));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(0));  // no such finger
  input().Push(InputEvent::TouchAt(K::TouchUp, 2, onButton_));
  world_.Step();
  EXPECT_EQ(clicks_, 1);
}

TEST_F(InteractionTest, DisabledCanvasTakesNoPresses) {
  canvas_->setEnabled(false);
  MouseDown(onButton_);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  MouseUp(onButton_);
  EXPECT_EQ(clicks_, 0);
}

TEST_F(InteractionTest, TheTopMostElementTakesThePress) {
  // A cover over everything, later in the hierarchy, swallows the press.
  RectTransform* cover = Element("Cover", canvasObject_->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  cover->gameObject().AddComponent<Image>()->setColor({0, 0, 0, 0.5f});
  MouseDown(onButton_);
  MouseUp(onButton_);
  EXPECT_EQ(clicks_, 0);
  cover->gameObject().SetActive(false);
  MouseDown(onButton_);
  MouseUp(onButton_);
  EXPECT_EQ(clicks_, 1);
}

}  // namespace
}  // namespace Engine
