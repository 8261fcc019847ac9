#pragma once
// The input of one frame, built from the events a backend reported since the
// last frame. Every control changes at most once per frame: when a key goes
// down and up again between two frames, the frame sees it go down and the next
// frame sees it go up, so no tap is lost. The first touch also drives the
// primary mouse button and the pointer position, as on a phone.
//
// Two views of the same frame: the plain getters give the controls as they
// are (the interface reads them), the Game* getters what the game's rules see
// through the static Input API. The game's view differs in two ways:
//  - the up arrow also counts as held while Space, a gamepad's South button
//    or its right trigger is held (the one control that drives);
//  - a control the interface claimed for itself (a press on a pause button,
//    a key that moved the interface's focus) is hidden from the game from the
//    frame it was claimed until it is let go, so it neither starts nor ends a
//    hold there.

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

  /// Gamepad buttons, any pad: held, went down, went up this frame.
  bool GetPadButton(PadButton button) const;
  bool GetPadButtonDown(PadButton button) const;
  bool GetPadButtonUp(PadButton button) const;
  /// The window's focus changed this frame: false when it was lost, true when
  /// it came back; none otherwise.
  std::optional<bool> focusChange() const { return focusChange_; }

  /// Hide a held control from the game's view until it is let go.
  void ClaimKey(KeyCode key);
  void ClaimPad(PadButton button);
  /// The primary pointer (mouse button 0, which the first touch also holds).
  void ClaimPrimaryPointer();
  /// The game's view (see the file comment).
  bool GameKey(KeyCode key) const;
  bool GameKeyDown(KeyCode key) const;
  bool GameKeyUp(KeyCode key) const;
  bool GameMouseButton(int button) const;
  bool GameMouseButtonDown(int button) const;
  bool GameMouseButtonUp(int button) const;
  bool GamePadButton(PadButton button) const;
  bool GamePadButtonDown(PadButton button) const;
  bool GamePadButtonUp(PadButton button) const;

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
  struct View {
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keys;
    std::array<bool, kMouseButtons> buttons{};
    std::bitset<static_cast<std::size_t>(PadButton::Count)> pad;
  };
  bool Apply(const InputEvent& e);  // true when it changed a held state
  void UpdateGameView();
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
  std::bitset<static_cast<std::size_t>(PadButton::Count)> pad_, previousPad_;
  std::optional<bool> focusChange_;
  std::bitset<static_cast<std::size_t>(KeyCode::Count)> claimedKeys_;
  std::bitset<static_cast<std::size_t>(PadButton::Count)> claimedPad_;
  bool claimedPointer_ = false;
  View game_, previousGame_;
  std::array<Axis, 2> axes_{{{KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::D, KeyCode::A},
                             {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::W, KeyCode::S}}};
};

}  // namespace Engine
