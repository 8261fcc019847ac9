/*
 * Turns the JSON text of an input script into a list of events sorted by time, and replays that
 * list into an InputState. Load reads the file and hands its bytes to Parse, which checks each
 * entry while the JSON parser is still running and sorts what it kept. Feed then walks the list
 * with a cursor that only moves forward, so an event fires once, and calling it later with an
 * earlier time replays nothing. Because entries are fully checked on the way in, Feed uses their
 * indices and positions without checking them again.
 */
#include "platform/input/InputTimeline.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// Must not exceed the size of fingers_ in the header: Feed indexes that array with the finger
// number accepted here.
constexpr int kMaxFingers = 5;

// Tries the numbered controls, then "focus", then pad buttons, then key names. The event is
// written to only when a name matches, so a false return leaves it as it was.
bool ParseControl(const std::string& name, InputTimeline::Event& e) {
  auto numbered = [&](std::string_view prefix, int count, InputTimeline::ControlKind kind) {
    // Exactly one character may follow the prefix: "mouse1" has 5 + 1 characters and gives index
    // 1, while "mouse12" is refused by its length. The length test also keeps back() off an empty
    // name.
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) return false;
    const int n = name.back() - '0';
    if (n < 0 || n >= count) return false;
    e.kind = kind;
    e.index = n;
    return true;
  };
  if (numbered("mouse", InputState::kMouseButtons, InputTimeline::ControlKind::Mouse) ||
      numbered("touch", kMaxFingers, InputTimeline::ControlKind::Touch))
    return true;
  if (name == "focus") {
    e.kind = InputTimeline::ControlKind::Focus;
    return true;
  }
  // A bare "pad", or "pad" with an unknown button name, is not refused here but goes on to the key
  // lookup below.
  if (name.size() > 3 && name.compare(0, 3, "pad") == 0)
    if (const auto pad = PadButtonFromName(std::string_view(name).substr(3))) {
      e.kind = InputTimeline::ControlKind::Pad;
      e.pad = *pad;
      return true;
    }
  if (const auto key = KeyCodeFromName(name)) {
    e.kind = InputTimeline::ControlKind::Key;
    e.key = *key;
    return true;
  }
  return false;
}

// Checks one entry; returns the reason it is refused, or an empty text.
std::string ParseEvent(const Json& j, InputTimeline::Event& e) {
  if (!j.is_object()) return "an event must be an object";
  const auto at = j.find("at");
  if (at == j.end() || !at->is_number()) return "\"at\" must be a number of seconds";
  e.at = at->get<double>();
  // Finite times also matter to the sort in Parse, whose comparison would not be a valid ordering
  // with NaN among them.
  if (!std::isfinite(e.at) || e.at < 0.0) return "\"at\" must be zero or more";
  static constexpr std::pair<const char*, InputTimeline::Action> kActions[] = {
      {"down", InputTimeline::Action::Down}, {"up", InputTimeline::Action::Up},
      {"tap", InputTimeline::Action::Tap}, {"move", InputTimeline::Action::Move}};
  // The loop looks for all four action names instead of stopping at the first, so an entry with
  // both "down" and "up" counts 2 and is refused below.
  int actions = 0;
  std::string control;
  for (const auto& [name, action] : kActions) {
    const auto it = j.find(name);
    if (it == j.end()) continue;
    ++actions;
    if (!it->is_string()) return std::string("\"") + name + "\" must name a control";
    e.action = action;
    control = it->get<std::string>();
  }
  if (actions != 1) return "an event needs exactly one of \"down\", \"up\", \"tap\" or \"move\"";
  if (!ParseControl(control, e)) return "unknown control \"" + control + "\"";
  const auto x = j.find("x"), y = j.find("y");
  if ((x == j.end()) != (y == j.end())) return "\"x\" and \"y\" go together";
  if (x != j.end()) {
    if (!x->is_number() || !y->is_number()) return "\"x\" and \"y\" must be numbers";
    // Finiteness is tested after narrowing to float, since a number such as 1e39 fits a double but
    // not a float.
    const glm::vec2 p(x->get<float>(), y->get<float>());
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "\"x\" and \"y\" must be finite";
    e.position = p;
  }
  if (e.kind == InputTimeline::ControlKind::Focus &&
      (e.action == InputTimeline::Action::Tap || e.action == InputTimeline::Action::Move))
    return "the focus is only lost (\"up\") or regained (\"down\")";
  if (e.action == InputTimeline::Action::Move) {
    if (e.kind == InputTimeline::ControlKind::Key || e.kind == InputTimeline::ControlKind::Pad)
      return "a key cannot move";
    if (!e.position) return "\"move\" needs \"x\" and \"y\"";
  }
  // Refusing unknown fields turns a misspelt optional one, such as "X" for "x", into an error
  // instead of a silently missing position.
  for (const auto& [key, value] : j.items()) {
    if (key != "at" && key != "down" && key != "up" && key != "tap" && key != "move" &&
        key != "x" && key != "y")
      return "unknown field \"" + key + "\"";
  }
  return {};
}

}  // namespace

std::optional<InputTimeline> InputTimeline::Parse(std::string_view json, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<InputTimeline> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Each event is checked as soon as it is read and then dropped from the
  // tree, so a timeline of a million events never sits in memory as JSON.
  InputTimeline timeline;
  // Holds the first refused entry's message. Later entries are still counted and dropped but no
  // longer checked, and the message is returned only once the whole text has proved to be valid
  // JSON.
  std::string firstFault;
  std::size_t count = 0;
  std::string rootKey;
  // True between the start and end of the root's "events" array. The parser reports the root's
  // keys and that array at depth 1 and the array's elements at depth 2, so fields inside an event,
  // at depth 3, are not taken for entries.
  bool inEvents = false;
  const Json::parser_callback_t readEvent = [&](int depth, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    if (depth == 1 && event == E::key) rootKey = parsed.get<std::string>();
    if (depth == 1 && event == E::array_start && rootKey == "events") inEvents = true;
    if (depth == 1 && event == E::array_end) inEvents = false;
    // Plain values and nested arrays count as elements too, so a stray number in the list gets its
    // own numbered error from ParseEvent.
    const bool element = inEvents && depth == 2 && (event == E::object_end || event == E::value || event == E::array_end);
    if (!element) return true;
    ++count;
    Event e;
    const std::string why = firstFault.empty() ? ParseEvent(parsed, e) : std::string();
    if (!why.empty())
      firstFault = "input timeline: event " + std::to_string(count) + " " + parsed.dump() + ": " + why;
    else if (firstFault.empty())
      timeline.events_.push_back(e);
    // False tells the parser to discard the element just read; the true above keeps everything
    // else.
    return false;
  };
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
  const Json doc = Json::parse(json.begin(), json.end(), readEvent, false);
  if (doc.is_discarded()) return fail("input timeline: not valid JSON");
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
    return fail("input timeline: expected an object with an \"events\" list");
  if (!firstFault.empty()) return fail(firstFault);
  // Feed stops at the first event that is not yet due, so it relies on this order.
  std::stable_sort(timeline.events_.begin(), timeline.events_.end(),
                   [](const Event& a, const Event& b) { return a.at < b.at; });
  return timeline;
}

std::optional<InputTimeline> InputTimeline::Load(const std::string& path, std::string* error) {
  const Engine::FileRead read = Engine::Files::ReadPlain(path, Engine::ReadBound::kInputTimeline, "an input timeline");
  if (!read.ok()) {
    if (error) *error = "input timeline " + path + ": cannot read the file: " + read.reason;
    return std::nullopt;
  }
  std::string why;
  auto timeline = Parse(read.bytes, &why);
  if (!timeline && error) *error = path + ": " + why;
  return timeline;
}

void InputTimeline::Feed(double time, InputState& state) {
  using K = InputEvent::Kind;
  // A frame time summed up frame by frame falls a hair short of round
  // values (30 frames of 1/60 s give 0.4999999 s): a microsecond of slack
  // lets an event at 0.5 s fire on frame 30, as written.
  constexpr double kSlack = 1e-6;
  // One call can fire several events: after a long frame, all those that fell due are pushed in
  // order.
  for (; next_ < events_.size() && events_[next_].at <= time + kSlack; ++next_) {
    const Event& e = events_[next_];
    // A tap sets both flags, so its down and up are pushed in the same call, down first.
    const bool down = e.action == Action::Down || e.action == Action::Tap;
    const bool up = e.action == Action::Up || e.action == Action::Tap;
    switch (e.kind) {
      case ControlKind::Key:
        if (down) state.Push(InputEvent::Key(e.key, true));
        if (up) state.Push(InputEvent::Key(e.key, false));
        break;
      case ControlKind::Pad:
        if (down) state.Push(InputEvent::Pad(e.pad, true));
        if (up) state.Push(InputEvent::Pad(e.pad, false));
        break;
      case ControlKind::Focus: state.Push(InputEvent::Focus(down)); break;
      case ControlKind::Mouse:
        // The pointer moves before the button changes, so the press belongs to the new place. A
        // "move" sets neither flag and pushes just the pointer.
        if (e.position) state.Push(InputEvent::Pointer(*e.position));
        if (down) state.Push(InputEvent::Button(e.index, true));
        if (up) state.Push(InputEvent::Button(e.index, false));
        break;
      case ControlKind::Touch: {
        // The last position is remembered per finger, so an entry without x and y reuses it: after
        // a move to (270, 300), a plain "up" lifts the finger at (270, 300).
        glm::vec2& at = fingers_[static_cast<std::size_t>(e.index)];
        if (e.position) at = *e.position;
        if (e.action == Action::Move) state.Push(InputEvent::TouchAt(K::TouchMove, e.index, at));
        if (down) state.Push(InputEvent::TouchAt(K::TouchDown, e.index, at));
        if (up) state.Push(InputEvent::TouchAt(K::TouchUp, e.index, at));
        break;
      }
    }
  }
}

}  // namespace Engine
