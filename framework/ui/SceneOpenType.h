#pragma once

namespace Kestrane {

/// How an opened scene joins the visible ones.
enum class SceneOpenType : int {
  Single = 0,    ///< the new scene replaces every visible scene (popups stay)
  Additive = 1,  ///< the new scene is added on top
};

}  // namespace Kestrane
