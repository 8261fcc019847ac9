#pragma once
// The four screen corners that the debug menu's opening presses must hit, in the
// menu's reference units: the screen is 1080 units wide and 1080 x height / width
// units tall, y measured up from the bottom edge.

#include <string_view>

namespace Kestrane {

enum class CheatCorner {
  None,         ///< a press outside every corner region
  BottomLeft,   ///< x < 100, y < 100
  BottomRight,  ///< x > 980, y < 100
  TopLeft,      ///< x < 100, y > 1820
  TopRight,     ///< x > 980, y > 1820
};

/// The corner region of a press at (x, y) reference units; all bounds are strict,
/// so a screen less than 1820 units tall has no reachable top corners.
CheatCorner ClassifyCheatCorner(float x, float y);

/// Short name used in the build setting ("BL", "BR", "TL", "TR"; "-" for none).
std::string_view CheatCornerName(CheatCorner corner);

/// Progress through the opening sequence after one press: one further when the
/// press hits the corner the sequence prescribes at `counter`, else back to 0.
/// `counter` is 0 to the sequence length; a complete sequence stays complete.
int AdvanceCheatSequence(int counter, CheatCorner press);

}  // namespace Kestrane
