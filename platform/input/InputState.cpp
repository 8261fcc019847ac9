/*
 * Turns a stream of input events into one steady state per frame. Push files each event in its
 * control's queue; Sample keeps the old state as the previous one, feeds the queues through Apply,
 * merges the first touch into mouse button 0, ends stale claims, rebuilds the game's view and
 * moves the axes. The Down and Up getters only compare the current state with the previous one, so
 * Sample has to run exactly once a frame, before they are read. Claims come between two Samples
 * and rebuild the game's view at once.
 */
#include "platform/input/InputState.h"

#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <vector>

namespace Engine {
namespace {

// Gives the key of the queue an event waits in. A control's down and up share a number, so they
// keep their order, and the ranges must not overlap: mouse button 1 is 1001 and finger 2 is 3002,
// so key codes have to stay below 1000.
int ControlOf(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: return static_cast<int>(e.key);
    case InputEvent::Kind::ButtonDown:
    case InputEvent::Kind::ButtonUp: return 1000 + e.index;
    case InputEvent::Kind::PointerMove:
    case InputEvent::Kind::Scroll: return 2000;
    case InputEvent::Kind::PadDown:
    case InputEvent::Kind::PadUp: return 4000 + static_cast<int>(e.pad);
    case InputEvent::Kind::FocusLost:
    case InputEvent::Kind::FocusGained: return 5000;
    default: return 3000 + e.index;  // touches, by finger
  }
}

bool IsTransition(const InputEvent& e) {
  return e.kind != InputEvent::Kind::PointerMove && e.kind != InputEvent::Kind::TouchMove &&
         e.kind != InputEvent::Kind::Scroll;
}

bool Finished(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

// Indexing a bitset past its end is undefined, so an out-of-range control reads as not held.
template <class Bits>
bool Held(const Bits& bits, std::size_t i) {
  return i < bits.size() && bits[i];
}

}  // namespace

void InputState::Push(const InputEvent& event) { pending_[ControlOf(event)].push_back({arrivals_++, event}); }

void InputState::ReleaseAll() {
  for (std::size_t k = 0; k < keys_.size(); ++k)
    if (keys_[k]) Push(InputEvent::Key(static_cast<KeyCode>(k), false));
  // Reads the physical buttons and not buttons_: a button 0 held by a touch goes up by itself once
  // that touch is canceled below.
  for (int b = 0; b < kMouseButtons; ++b)
    if (physicalButtons_[static_cast<std::size_t>(b)]) Push(InputEvent::Button(b, false));
  for (const Touch& t : touches_)
    if (!Finished(t)) Push(InputEvent::TouchAt(InputEvent::Kind::TouchCancel, t.fingerId, t.position));
  for (std::size_t b = 0; b < pad_.size(); ++b)
    if (pad_[b]) Push(InputEvent::Pad(static_cast<PadButton>(b), false));
}

// The result tells Sample whether the control has used up its one change for this frame. An event
// that repeats the held state returns false: for a key already down, a second down followed by an
// up still lets the up through in the same frame.
bool InputState::Apply(const InputEvent& e) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::KeyDown:
    case K::KeyUp: {
      if (e.key == KeyCode::None || e.key == KeyCode::Count) return false;
      const bool down = e.kind == K::KeyDown;
      const auto k = static_cast<std::size_t>(e.key);
      if (keys_[k] == down) return false;
      keys_[k] = down;
      return true;
    }
    case K::ButtonDown:
    case K::ButtonUp: {
      if (e.index < 0 || e.index >= kMouseButtons) return false;
      bool& held = physicalButtons_[static_cast<std::size_t>(e.index)];
      const bool down = e.kind == K::ButtonDown;
      if (held == down) return false;
      held = down;
      return true;
    }
    case K::PadDown:
    case K::PadUp: {
      const auto b = static_cast<std::size_t>(e.pad);
      if (b >= pad_.size()) return false;
      const bool down = e.kind == K::PadDown;
      if (pad_[b] == down) return false;
      pad_[b] = down;
      return true;
    }
    case K::FocusLost:
    case K::FocusGained: focusChange_ = e.kind == K::FocusGained; return true;
    case K::PointerMove: pointer_ = e.position; return false;
    // Turns add up over the frame: 1 and 0.5 notches give 1.5.
    case K::Scroll: scroll_ += e.position; return false;
    case K::TouchDown:
    case K::TouchMove:
    case K::TouchUp:
    case K::TouchCancel: {
      // A finished touch with the same finger id doesn't match, so a new landing gets its own
      // entry.
      auto it = std::find_if(touches_.begin(), touches_.end(),
                             [&](const Touch& t) { return t.fingerId == e.index && !Finished(t); });
      if (it == touches_.end()) {
        if (e.kind != K::TouchDown) return false;  // a finger we never saw land
        touches_.push_back({e.index, e.position, glm::vec2(0.0f), TouchPhase::Began});
        return true;
      }
      // The delta sums all moves of the frame: (10, 10) to (12, 10) to (15, 11) gives (5, 1). A
      // finger that moves in the frame it landed stays Began, so the landing is not missed. A
      // second down for a live finger is treated as a move.
      it->deltaPosition += e.position - it->position;
      it->position = e.position;
      if (e.kind == K::TouchUp) it->phase = TouchPhase::Ended;
      else if (e.kind == K::TouchCancel) it->phase = TouchPhase::Canceled;
      else if (it->phase != TouchPhase::Began && it->deltaPosition != glm::vec2(0.0f))
        it->phase = TouchPhase::Moved;
      return e.kind == K::TouchUp || e.kind == K::TouchCancel;
    }
  }
  return false;
}

void InputState::Sample(float deltaSeconds) {
  // The copies must be taken before any event is applied, or no Down or Up would show.
  previousKeys_ = keys_;
  previousButtons_ = buttons_;
  previousPad_ = pad_;
  previousGame_ = game_;
  focusChange_.reset();
  // Last frame's lifted fingers are gone; the rest stand still until an event moves them.
  std::erase_if(touches_, Finished);
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }

  scroll_ = glm::vec2(0.0f);
  // A control takes one change of its held state a frame (a press and its
  // release in the same frame would never be seen): at its next transition it
  // stops, and that event and all after it of the control wait for the next
  // frame, while other controls go on. The events are applied in their order
  // of arrival across controls, so the frame's cost is that of the events it
  // applies, never that of all the events waiting.
  using Front = std::pair<std::uint64_t, int>;  // the order of a control's first waiting event, the control
  std::priority_queue<Front, std::vector<Front>, std::greater<>> fronts;
  for (const auto& [control, queue] : pending_) fronts.push({queue.front().order, control});
  std::vector<int> changed;
  // Say A down, a pointer move, A up and B down wait in that order. A down is applied and marks A
  // as changed, and the move is applied. A up is then skipped without going back into `fronts`, so
  // it stays in its queue, and B down is applied. The next frame starts with A up.
  while (!fronts.empty()) {
    const int control = fronts.top().second;
    fronts.pop();
    std::deque<Waiting>& queue = pending_[control];
    const bool hasChanged = std::find(changed.begin(), changed.end(), control) != changed.end();
    if (IsTransition(queue.front().event) && hasChanged) continue;
    if (Apply(queue.front().event) && !hasChanged) changed.push_back(control);
    queue.pop_front();
    if (!queue.empty()) fronts.push({queue.front().order, control});
  }
  // No empty queue may remain, because the next Sample calls front() on each one.
  std::erase_if(pending_, [](const auto& entry) { return entry.second.empty(); });

  buttons_ = physicalButtons_;
  // A lifted first finger lets button 0 go in the very frame its touch shows as finished, while
  // the pointer still takes its last position below. The release is thus seen where the finger
  // left.
  if (!touches_.empty() && !Finished(touches_.front())) buttons_[0] = true;
  if (!touches_.empty()) pointer_ = touches_.front().position;

  // A claim ends once its control is let go.
  claimedKeys_ &= keys_;
  claimedPad_ &= pad_;
  // Tests the merged button, so this has to come after the touch was added to it.
  if (!buttons_[0]) claimedPointer_ = false;
  UpdateGameView();

  for (Axis& a : axes_) {
    const float target = RawAxis(a);
    // At 0.02 seconds a frame the step is 0.06, so a held key takes the value from 0 to 1 in 17
    // frames.
    const float step = deltaSeconds * (target != 0.0f ? kAxisSensitivity : kAxisGravity);
    // Pressing the opposite way starts from the centre instead of crawling back.
    if (target != 0.0f && a.value != 0.0f && (target > 0.0f) != (a.value > 0.0f)) a.value = 0.0f;
    a.value = MoveTowards(a.value, target, step);
  }
}

void InputState::UpdateGameView() {
  game_.keys = keys_ & ~claimedKeys_;
  game_.pad = pad_ & ~claimedPad_;
  game_.buttons = buttons_;
  if (claimedPointer_) game_.buttons[0] = false;
  // Reads the view after the claims were masked out, so a claimed Space doesn't drive. An
  // unclaimed one sets the up arrow even while the arrow itself is claimed.
  const bool drive = game_.keys[static_cast<std::size_t>(KeyCode::Space)] ||
                     game_.pad[static_cast<std::size_t>(PadButton::South)] ||
                     game_.pad[static_cast<std::size_t>(PadButton::RightTrigger)];
  if (drive) game_.keys[static_cast<std::size_t>(KeyCode::UpArrow)] = true;
}

void InputState::ClaimKey(KeyCode key) {
  const auto k = static_cast<std::size_t>(key);
  // Only a held key can be claimed. Sample applies events before it trims the claims, so a claim
  // on a key that is up would survive a press in the next frame and hide it.
  if (k >= keys_.size() || !keys_[k]) return;
  claimedKeys_[k] = true;
  UpdateGameView();
}

void InputState::ClaimPad(PadButton button) {
  const auto b = static_cast<std::size_t>(button);
  if (b >= pad_.size() || !pad_[b]) return;
  claimedPad_[b] = true;
  UpdateGameView();
}

void InputState::ClaimPrimaryPointer() {
  if (!buttons_[0]) return;
  claimedPointer_ = true;
  UpdateGameView();
}

bool InputState::GameKey(KeyCode key) const { return Held(game_.keys, static_cast<std::size_t>(key)); }
bool InputState::GameKeyDown(KeyCode key) const {
  const auto k = static_cast<std::size_t>(key);
  return Held(game_.keys, k) && !Held(previousGame_.keys, k);
}
bool InputState::GameKeyUp(KeyCode key) const {
  const auto k = static_cast<std::size_t>(key);
  return !Held(game_.keys, k) && Held(previousGame_.keys, k);
}
bool InputState::GameMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && game_.buttons[static_cast<std::size_t>(button)];
}
bool InputState::GameMouseButtonDown(int button) const {
  // The first test also checks the range, which keeps the index into the previous buttons valid.
  return GameMouseButton(button) && !previousGame_.buttons[static_cast<std::size_t>(button)];
}
bool InputState::GameMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && !game_.buttons[static_cast<std::size_t>(button)] &&
         previousGame_.buttons[static_cast<std::size_t>(button)];
}
bool InputState::GamePadButton(PadButton button) const { return Held(game_.pad, static_cast<std::size_t>(button)); }
bool InputState::GamePadButtonDown(PadButton button) const {
  const auto b = static_cast<std::size_t>(button);
  return Held(game_.pad, b) && !Held(previousGame_.pad, b);
}
bool InputState::GamePadButtonUp(PadButton button) const {
  const auto b = static_cast<std::size_t>(button);
  return !Held(game_.pad, b) && Held(previousGame_.pad, b);
}

bool InputState::GetPadButton(PadButton button) const { return Held(pad_, static_cast<std::size_t>(button)); }
bool InputState::GetPadButtonDown(PadButton button) const {
  const auto b = static_cast<std::size_t>(button);
  return Held(pad_, b) && !Held(previousPad_, b);
}
bool InputState::GetPadButtonUp(PadButton button) const {
  const auto b = static_cast<std::size_t>(button);
  return !Held(pad_, b) && Held(previousPad_, b);
}

bool InputState::GetKey(KeyCode key) const {
  const auto k = static_cast<std::size_t>(key);
  return k < keys_.size() && keys_[k];
}
bool InputState::GetKeyDown(KeyCode key) const {
  const auto k = static_cast<std::size_t>(key);
  return k < keys_.size() && keys_[k] && !previousKeys_[k];
}
bool InputState::GetKeyUp(KeyCode key) const {
  const auto k = static_cast<std::size_t>(key);
  return k < keys_.size() && !keys_[k] && previousKeys_[k];
}
bool InputState::anyKey() const {
  return keys_.any() || std::any_of(buttons_.begin(), buttons_.end(), [](bool b) { return b; });
}

bool InputState::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && buttons_[static_cast<std::size_t>(button)];
}
bool InputState::GetMouseButtonDown(int button) const {
  return GetMouseButton(button) && !previousButtons_[static_cast<std::size_t>(button)];
}
bool InputState::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && !buttons_[static_cast<std::size_t>(button)] &&
         previousButtons_[static_cast<std::size_t>(button)];
}

glm::vec2 InputState::mousePosition() const { return pointer_; }

// The reference points into touches_, so it must not be kept past the next Sample, which may erase
// or add entries.
const Touch& InputState::GetTouch(int index) const {
  static const Touch none{0, glm::vec2(0.0f), glm::vec2(0.0f), TouchPhase::Ended};
  if (index < 0 || index >= touchCount()) return none;
  return touches_[static_cast<std::size_t>(index)];
}

float InputState::RawAxis(const Axis& a) const {
  // Either key of a pair is enough, so Right and D together give 1, not 2. Right and A cancel out
  // to 0.
  const bool positive = GetKey(a.positive) || GetKey(a.altPositive);
  const bool negative = GetKey(a.negative) || GetKey(a.altNegative);
  return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

const InputState::Axis* InputState::FindAxis(std::string_view name) const {
  // The indices follow the order in which axes_ is initialised in the header.
  if (name == "Horizontal") return &axes_[0];
  if (name == "Vertical") return &axes_[1];
  return nullptr;
}

std::optional<float> InputState::GetAxis(std::string_view name) const {
  const Axis* a = FindAxis(name);
  if (!a) return std::nullopt;
  // Tiny remainders read as exactly 0, such as 0.0004; the stored value is left alone.
  return std::abs(a->value) < 0.001f ? 0.0f : a->value;
}

std::optional<float> InputState::GetAxisRaw(std::string_view name) const {
  const Axis* a = FindAxis(name);
  if (!a) return std::nullopt;
  return RawAxis(*a);
}

}  // namespace Engine
