/*
 * Maps a press to a corner and moves the opening sequence's counter on or back. Both steps are
 * pure functions: the caller keeps the counter and passes it in again with the next press.
 */
#include "framework/ui/CheatCorner.h"

#include "framework/ui/CheatSequence.h"

namespace Kestrane {

CheatCorner ClassifyCheatCorner(float x, float y) {
  // On a screen 1920 units tall, (50, 1850) is top left, while (100, 1850) is in no corner.
  const bool left = x < 100.0f;
  const bool right = x > 980.0f;
  const bool bottom = y < 100.0f;
  const bool top = y > 1820.0f;
  if (left && bottom) return CheatCorner::BottomLeft;
  if (right && bottom) return CheatCorner::BottomRight;
  if (left && top) return CheatCorner::TopLeft;
  if (right && top) return CheatCorner::TopRight;
  return CheatCorner::None;
}

std::string_view CheatCornerName(CheatCorner corner) {
  switch (corner) {
    case CheatCorner::BottomLeft: return "BL";
    case CheatCorner::BottomRight: return "BR";
    case CheatCorner::TopLeft: return "TL";
    case CheatCorner::TopRight: return "TR";
    case CheatCorner::None: break;
  }
  return "-";
}

int AdvanceCheatSequence(int counter, CheatCorner press) {
  const int length = static_cast<int>(kCheatSequence.size());
  // Together with the next check this keeps the index into the sequence in range.
  if (counter >= length) return length;
  if (counter < 0) counter = 0;
  // A wrong press is not taken as the start of a new attempt.
  return press == kCheatSequence[counter] ? counter + 1 : 0;
}

}  // namespace Kestrane
