#pragma once
// Which shadow casters stand still: those whose mesh and placement have not
// changed for a few frames. The renderer draws them into a map it keeps, and
// each frame only the others over a copy of it. Objects are known by what
// they draw (mesh and placement), so nothing has to be marked as static.

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/SceneFrame.h"

namespace Engine {

class StillCasters {
 public:
  /// Frames a caster must keep its place before it goes into the kept map.
  static constexpr int kStillFrames = 8;
  /// Casters come to rest that make the kept map worth drawing again by
  /// themselves; fewer wait for the next time it must be (they are drawn
  /// with the moving ones meanwhile), so a car stopping at a crossing does not
  /// cost a frame the whole map.
  static constexpr int kRestingForRedraw = 16;

  struct Split {
    bool redraw = false;                  ///< the kept map must be drawn again, of `still`
    std::vector<const DrawItem*> still;   ///< what the kept map is to hold (only when `redraw`)
    std::vector<const DrawItem*> moving;  ///< what is drawn over it this frame
  };

  /// Sorts this frame's casters. The kept map is drawn again when `boxMoved`,
  /// when a caster it holds moved or went, or when enough others came to
  /// rest; otherwise what it holds is left out of `moving`.
  Split Sort(const std::vector<const DrawItem*>& casters, bool boxMoved);

  /// The kept map holds nothing any more (it is drawn again at the next Sort).
  void Forget();

 private:
  struct Key {
    const GpuMesh* mesh;
    glm::mat4 model;
  };
  static bool Less(const Key& a, const Key& b);
  struct Aged {
    Key key;
    int frames;  ///< frames in a row it was seen at this place
  };
  std::vector<Aged> seen_;  ///< last frame's casters, sorted
  std::vector<Key> kept_;   ///< the casters in the kept map, sorted
  bool valid_ = false;      ///< whether a kept map was drawn
};

}  // namespace Engine
