// What the live backends share: finger ids mapped to touch slots, and the
// browser's key names mapped to the program's keys.

#include <gtest/gtest.h>

#include "platform/input/DomKeyCode.h"
#include "platform/input/FingerSlots.h"

namespace Engine {
namespace {

TEST(FingerSlotsTest, NewFingersTakeTheLowestFreeSlotAndASixthIsNotFollowed) {
  FingerSlots slots;
  EXPECT_EQ(slots.Slot(70, false), -1);  // an unknown finger that moves is ignored
  for (int i = 0; i < FingerSlots::kSlots; ++i) EXPECT_EQ(slots.Slot(100 + i, true), i);
  EXPECT_EQ(slots.Slot(999, true), -1);
  EXPECT_EQ(slots.Slot(102, false), 2);   // a known finger keeps its slot
  EXPECT_EQ(slots.Slot(102, true), 2);    // a repeated down does not take a second one
  slots.Free(1);
  EXPECT_EQ(slots.Slot(101, false), -1);  // lifted
  EXPECT_EQ(slots.Slot(555, true), 1);    // the freed slot is taken again
  slots.Free(-1);                         // out of range: nothing happens
  slots.Free(FingerSlots::kSlots);
  slots.Clear();
  EXPECT_EQ(slots.Slot(555, false), -1);
  EXPECT_EQ(slots.Slot(7, true), 0);
}

TEST(DomKeyCodeTest, KeyPlacesMapToTheProgramsKeys) {
  struct Case {
    const char* code;
    const char* key;
    KeyCode expected;
  };
  const Case cases[] = {
      {"KeyA", "a", KeyCode::A},          {"KeyZ", "y", KeyCode::Z},  // the place, not the layout's letter
      {"Digit0", "0", KeyCode::Alpha0},   {"Digit9", "(", KeyCode::Alpha9},
      {"F1", "F1", KeyCode::F1},          {"F11", "F11", KeyCode::F11},
      {"F12", "F12", KeyCode::F12},       {"F13", "F13", KeyCode::None},
      {"F1x", "", KeyCode::None},         {"F0", "", KeyCode::None},
      {"ArrowUp", "ArrowUp", KeyCode::UpArrow}, {"ArrowLeft", "ArrowLeft", KeyCode::LeftArrow},
      {"Space", " ", KeyCode::Space},     {"Enter", "Enter", KeyCode::Return},
      {"NumpadEnter", "Enter", KeyCode::Return}, {"Escape", "Escape", KeyCode::Escape},
      {"Backspace", "Backspace", KeyCode::Backspace}, {"ShiftRight", "Shift", KeyCode::RightShift},
      {"", "GoBack", KeyCode::Escape},    {"BrowserBack", "BrowserBack", KeyCode::Escape},
      {"Keya", "a", KeyCode::None},       {"KeyAB", "", KeyCode::None},
      {"Digit", "", KeyCode::None},       {"MetaLeft", "Meta", KeyCode::None},
      {"", "", KeyCode::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyCodeFromDom(c.code, c.key), c.expected) << "code '" << c.code << "' key '" << c.key << "'";
}

}  // namespace
}  // namespace Engine
