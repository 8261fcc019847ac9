#pragma once
// The light's box: the part of the world the sun's shadow map covers. It is
// a box around the shadowed part of the view, in the light's frame, with a
// margin on every side, and it stays where it is while the view's needs stay
// inside that margin. A map of the casters that do not move can then be kept
// across many frames while the camera follows the player.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/SceneFrame.h"

namespace Engine {

struct ShadowBox {
  glm::mat4 viewProjection{1.0f};  ///< world to the map's clip space
  int texels = 0;                  ///< the map's width and height
  float texel = 0.0f;              ///< one texel's width in world units
  /// One step of the lookup's depth bias in the map's 0..1 depth: a
  /// 1024th of the depth the shadowed sphere and the casters behind it span,
  /// whatever the margin adds to the box.
  float bias = 0.0f;
  bool operator==(const ShadowBox&) const = default;
};

class ShadowBoxFollower {
 public:
  /// `baseTexels` texels span the sphere around the shadowed part of the
  /// view; `marginTexels` more on every side let the view move before the
  /// box must.
  ShadowBoxFollower(int baseTexels, int marginTexels) : baseTexels_(baseTexels), marginTexels_(marginTexels) {}

  /// The box for this frame: the last one while it still holds the view's
  /// sphere (and the casters up to its reach behind it), else one centred on
  /// the view again. Its centre lies on the texel grid, so shadow edges do not
  /// crawl as the box moves.
  const ShadowBox& Follow(const SceneFrame& frame);

  int texels() const { return baseTexels_ + 2 * marginTexels_; }

 private:
  int baseTexels_, marginTexels_;
  ShadowBox box_;
  // What the box was made for: the light's frame and the sphere's radius, and
  // the box's centre in the light's frame.
  glm::quat rotation_{0.0f, 0.0f, 0.0f, 0.0f};
  float radius_ = -1.0f;
  glm::vec3 centre_{0.0f};
};

}  // namespace Engine
