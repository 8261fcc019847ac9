// Moving the interface's focus and pressing with keys and a gamepad only.

#include "InterfaceFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"

namespace Engine {
namespace {

// Three buttons stacked top to bottom on a panel, and one button outside it.
class FocusTest : public InterfaceFixture {
 protected:
  FocusTest() {
    // Centred at -700 and 150 tall, this button ends at -625, well below the panel's lower edge at
    // -450.
    outside_ = MakeButton("Outside", canvasObject_->transform(), -700);
    panel_ = Element("Panel", canvasObject_->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                     {800, 900})
                 ->gameObject()
                 .AddComponent<FocusGroup>();
    // Centres fall at y 300, 0 and -300, so index order is top to bottom and all three lie inside
    // the panel's 900 units.
    for (int i = 0; i < 3; ++i) buttons_[i] = MakeButton("Button", panel_->transform(), 300 - 300 * i);
    // One frame lets the panel take the focus, so each test starts with buttons_[0] focused.
    world_.Step();
  }

  Button* MakeButton(const char* name, Transform& parent, float y) {
    RectTransform* r = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {400, 150});
    r->gameObject().AddComponent<Image>();
    Button* b = r->gameObject().AddComponent<Button>();
    clicks_.push_back(b->onClick.Subscribe([this, b] { clicked_.push_back(b); }));
    return b;
  }

  // Press and release go in separate frames, so each is handled by its own Step and the key is up
  // again before the next tap.
  void Tap(KeyCode key) {
    input().Push(InputEvent::Key(key, true));
    world_.Step();
    input().Push(InputEvent::Key(key, false));
    world_.Step();
  }
  void Tap(PadButton button) {
    input().Push(InputEvent::Pad(button, true));
    world_.Step();
    input().Push(InputEvent::Pad(button, false));
    world_.Step();
  }
  Button* focused() { return world_.Get<FocusNavigator>().focused(); }

  FocusGroup* panel_ = nullptr;
  Button* outside_ = nullptr;
  Button* buttons_[3] = {};
  std::vector<Button*> clicked_;
  std::vector<Connection> clicks_;
};

TEST_F(FocusTest, AShownPanelFocusesItsFirstButtonAndKeysWalkItsButtonsOnly) {
  EXPECT_EQ(focused(), buttons_[0]);
  struct Step {
    KeyCode key;
    int expected;
  };
  // From button 0: Down gives 1, Tab 2, Right wraps to 0, Up wraps back to 2, Left gives 1 and Tab
  // 2. Left and Right walk the stack just as Up and Down do, and outside_ never gets a turn.
  const Step steps[] = {{KeyCode::DownArrow, 1}, {KeyCode::Tab, 2}, {KeyCode::RightArrow, 0},
                        {KeyCode::UpArrow, 2},   {KeyCode::LeftArrow, 1}, {KeyCode::Tab, 2}};
  for (const Step& s : steps) {
    Tap(s.key);
    EXPECT_EQ(focused(), buttons_[s.expected]) << KeyCodeName(s.key);
  }
  Tap(KeyCode::Return);
  ASSERT_EQ(clicked_.size(), 1u);
  EXPECT_EQ(clicked_[0], buttons_[2]);
}

TEST_F(FocusTest, TheGamepadMovesAndPresses) {
  Tap(PadButton::DPadDown);
  Tap(PadButton::South);
  ASSERT_EQ(clicked_.size(), 1u);
  EXPECT_EQ(clicked_[0], buttons_[1]);
}

TEST_F(FocusTest, KeysThatNavigateAreKeptFromTheGame) {
  input().Push(InputEvent::Key(KeyCode::UpArrow, true));
  world_.Step();
  EXPECT_TRUE(input().GetKey(KeyCode::UpArrow));
  // GetKey still reports the raw key, while GameKey hides a press that the focus has used.
  EXPECT_FALSE(input().GameKey(KeyCode::UpArrow));
  input().Push(InputEvent::Key(KeyCode::UpArrow, false));
  world_.Step();
  // The release is hidden too, or the game would see a key go up that it never saw go down.
  EXPECT_FALSE(input().GameKeyUp(KeyCode::UpArrow));
}

// Outside a panel Tab and Return still reach every button, while the arrows
// keep driving even with a button focused.
TEST_F(FocusTest, WithoutAPanelTabFocusesAndArrowsStayTheGames) {
  panel_->gameObject().SetActive(false);
  world_.Step();
  EXPECT_EQ(focused(), nullptr);
  // With the panel's three buttons inactive, outside_ is the one button left for Tab to find.
  Tap(KeyCode::Tab);
  EXPECT_EQ(focused(), outside_);
  input().Push(InputEvent::Key(KeyCode::UpArrow, true));
  world_.Step();
  EXPECT_TRUE(input().GameKey(KeyCode::UpArrow));
  EXPECT_EQ(focused(), outside_);
  input().Push(InputEvent::Key(KeyCode::UpArrow, false));
  world_.Step();
  Tap(KeyCode::Return);
  ASSERT_EQ(clicked_.size(), 1u);
  EXPECT_EQ(clicked_[0], outside_);
}

TEST_F(FocusTest, TheFocusedButtonStandsOnAHighlightJustBehindIt) {
  Tap(KeyCode::DownArrow);
  Transform& parent = panel_->transform();
  const int index = buttons_[1]->transform().GetSiblingIndex();
  // Guards GetChild(index - 1) below: the highlight holds the sibling slot just before the button,
  // which puts it behind.
  ASSERT_GE(index, 1);
  Object& highlight = parent.GetChild(index - 1)->gameObject();
  EXPECT_EQ(highlight.name(), "Focus Highlight");
  EXPECT_TRUE(highlight.activeInHierarchy());
  auto* frame = highlight.GetComponent<RectTransform>();
  EXPECT_EQ(frame->anchoredPosition(), buttons_[1]->GetComponent<RectTransform>()->anchoredPosition());
  // The frame must be wider than the button's 400 units for a rim to show around it, and that rim
  // must not catch pointer presses, hence the raycast check below.
  EXPECT_GT(frame->sizeDelta().x, 400.0f);
  EXPECT_FALSE(highlight.GetComponent<Image>()->raycastTarget());
  panel_->gameObject().SetActive(false);
  world_.Step();
  EXPECT_FALSE(highlight.activeInHierarchy());
}

}  // namespace
}  // namespace Engine
