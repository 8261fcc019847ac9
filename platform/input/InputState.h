#pragma once
// The input of one frame, built from the events a backend reported since the
// last frame. Every control changes at most once per frame: when a key goes
// down and up again between two frames, the frame sees it go down and the next
// frame sees it go up, so no tap is lost. The first touch also drives the
// primary mouse button and the pointer position, as on a phone.

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"

namespace Engine {

class InputState {
 public:
  static constexpr int kMouseButtons = 3;

  /// Queues a change for the next Sample.
  void Push(const InputEvent& event);
  /// Starts a new frame: applies the queued changes (at most one per control)
  /// and moves the axes towards their keys over `deltaSeconds` of real time.
  void Sample(float deltaSeconds);
  /// Releases everything at once (the window lost the keyboard): keys and
  /// buttons go up in the next frame, touches are canceled.
  void ReleaseAll();

  bool GetKey(KeyCode key) const;      ///< held this frame
  bool GetKeyDown(KeyCode key) const;  ///< went down this frame
  bool GetKeyUp(KeyCode key) const;    ///< went up this frame
  bool anyKey() const;                 ///< any key or mouse button held
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  /// Pointer position in screen pixels from the bottom-left corner (the first
  /// touch's position while a finger is down).
  glm::vec2 mousePosition() const;
  /// The mouse wheel's turn this frame, in notches (y positive away from the player).
  glm::vec2 mouseScrollDelta() const { return scroll_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// The i-th touch, oldest first; an index outside 0..touchCount()-1 gives an
  /// ended touch at the origin.
  const Touch& GetTouch(int index) const;
  /// "Horizontal" (right/D positive, left/A negative) or "Vertical" (up/W
  /// positive, down/S negative), smoothed in -1..1; none for other names.
  std::optional<float> GetAxis(std::string_view name) const;
  /// The same axes unsmoothed: -1, 0 or 1.
  std::optional<float> GetAxisRaw(std::string_view name) const;

  /// Smoothing of the axes, in units per second: how fast a held key moves the
  /// value towards ±1, and how fast it falls back to 0 once released.
  static constexpr float kAxisSensitivity = 3.0f;
  static constexpr float kAxisGravity = 3.0f;

 private:
  struct Axis {
    KeyCode positive, negative, altPositive, altNegative;
    float value = 0.0f;
  };
  bool Apply(const InputEvent& e);  // true when it changed a held state
  float RawAxis(const Axis& a) const;
  const Axis* FindAxis(std::string_view name) const;

  // Events waiting for a frame: a queue per control, each event stamped with
  // its place in the order of arrival (see Sample).
  struct Waiting {
    std::uint64_t order;
    InputEvent event;
  };
  std::map<int, std::deque<Waiting>> pending_;
  std::uint64_t arrivals_ = 0;
  std::bitset<static_cast<std::size_t>(KeyCode::Count)> keys_, previousKeys_;
  std::array<bool, kMouseButtons> physicalButtons_{}, buttons_{}, previousButtons_{};
  glm::vec2 pointer_{0.0f};
  glm::vec2 scroll_{0.0f};
  std::vector<Touch> touches_;
  std::array<Axis, 2> axes_{{{KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::D, KeyCode::A},
                             {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::W, KeyCode::S}}};
};

}  // namespace Engine
