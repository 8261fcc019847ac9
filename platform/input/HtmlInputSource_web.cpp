/*
 * Turns the browser's touch, mouse, wheel, key and focus events into InputEvents and hands them to
 * InputState once a frame. The constructor registers free callbacks with `this` as their user
 * pointer; each one translates its event and calls Report or ReportReleaseAll, which only append
 * to pending_. Pump later replays that list in order and empties it, so InputState is touched from
 * there alone. The destructor has to unhook the callbacks, since they hold the raw pointer.
 */
#include "platform/input/HtmlInputSource.h"

#include <emscripten/html5.h>

#include "platform/input/DomKeyCode.h"
#include "platform/input/InputState.h"

namespace Engine {
namespace {

constexpr const char* kCanvas = "#canvas";
using K = InputEvent::Kind;

// CSS pixels from the canvas' top-left corner to drawing-buffer pixels from
// its bottom-left corner (the page sets the buffer at the device pixel ratio).
glm::vec2 ToScreen(double x, double y) {
  // With a canvas of 400 by 300 CSS pixels and a buffer of 800 by 600, the point (50, 100) gives x
  // = 50 * 2 = 100 and y = 600 - 100 * 2 = 400. A canvas without a CSS size falls back to a scale
  // of 1, which avoids dividing by zero.
  int w = 0, h = 0;
  double cssW = 0, cssH = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  const double sx = cssW > 0 ? w / cssW : 1.0;
  const double sy = cssH > 0 ? h / cssH : 1.0;
  return {static_cast<float>(x * sx), static_cast<float>(h - y * sy)};
}

HtmlInputSource& Source(void* user) { return *static_cast<HtmlInputSource*>(user); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  HtmlInputSource& source = Source(user);
  if (source.ignoresPlayer()) return EM_TRUE;
  const K kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? K::TouchDown
                 : type == EMSCRIPTEN_EVENT_TOUCHEND  ? K::TouchUp
                 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? K::TouchMove
                                                      : K::TouchCancel;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that took no part in this event; reporting those would give them
    // a false down or up.
    if (!t.isChanged) continue;
    const int slot = source.fingers().Slot(t.identifier, kind == K::TouchDown);
    if (slot < 0) continue;
    source.Report(InputEvent::TouchAt(kind, slot, ToScreen(t.targetX, t.targetY)));
    // A new finger may get the freed slot. It then shares the old one's queue in InputState, so
    // its landing is seen in a later frame than this lift and the two touches stay apart.
    if (kind == K::TouchUp || kind == K::TouchCancel) source.fingers().Free(slot);
  }
  return EM_TRUE;  // no scrolling, zoom, long-press menu, nor the mouse events a browser makes up
}

// The DOM counts middle as 1 and secondary as 2, the engine the other way round. Further buttons
// give -1, which the callers drop.
int ButtonIndex(unsigned short domButton) {
  switch (domButton) {
    case 0: return 0;  // primary
    case 2: return 1;  // secondary
    case 1: return 2;  // middle
    default: return -1;
  }
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  HtmlInputSource& source = Source(user);
  if (source.ignoresPlayer()) return EM_TRUE;
  // Reported ahead of the button, so a press is never seen with a pointer position older than
  // itself.
  source.Report(InputEvent::Pointer(ToScreen(e->targetX, e->targetY)));
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
    const int b = ButtonIndex(e->button);
    if (b >= 0) source.Report(InputEvent::Button(b, type == EMSCRIPTEN_EVENT_MOUSEDOWN));
  }
  return EM_TRUE;
}

// A button let go outside the canvas still ends the hold.
EM_BOOL OnMouseUpAnywhere(int, const EmscriptenMouseEvent* e, void* user) {
  HtmlInputSource& source = Source(user);
  const int b = ButtonIndex(e->button);
  if (!source.ignoresPlayer() && b >= 0) source.Report(InputEvent::Button(b, false));
  return EM_FALSE;
}

// For example, a delta of 250 pixels down gives -2.5 notches, and one of 3 lines gives -3.
EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
  HtmlInputSource& source = Source(user);
  if (source.ignoresPlayer()) return EM_TRUE;
  // Lines or pages count as notches; pixels as a notch per 100 (a wheel's usual step).
  const double perNotch = e->deltaMode == DOM_DELTA_PIXEL ? 100.0 : 1.0;
  // The browser's y grows towards the player; ours grows away from them.
  source.Report(InputEvent::Wheel({static_cast<float>(e->deltaX / perNotch), static_cast<float>(-e->deltaY / perNotch)}));
  return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
  HtmlInputSource& source = Source(user);
  const KeyCode k = KeyCodeFromDom(e->code, e->key);
  if (k == KeyCode::None) return EM_FALSE;
  // Auto-repeats are not reported because the key is already down, yet they still reach the return
  // below, which keeps the page from scrolling.
  if (!source.ignoresPlayer() && !e->repeat) source.Report(InputEvent::Key(k, type == EMSCRIPTEN_EVENT_KEYDOWN));
  // Arrows and space would scroll the page; the function keys stay the browser's.
  return k < KeyCode::F1 || k > KeyCode::F12;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
  Source(user).ReportReleaseAll();
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  if (e->hidden) Source(user).ReportReleaseAll();
  return EM_FALSE;
}

}  // namespace

HtmlInputSource::HtmlInputSource() {
  emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, OnMouse);
  emscripten_set_mouseup_callback(kCanvas, this, EM_FALSE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_FALSE, OnMouse);
  // A release over the canvas bubbles up to the document after OnMouse has reported it. The second
  // report finds the button already up and changes nothing.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, OnMouseUpAnywhere);
  emscripten_set_wheel_callback(kCanvas, this, EM_FALSE, OnWheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnBlur);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
}

HtmlInputSource::~HtmlInputSource() {
  // A null callback removes the handler. Both targets are needed because mouseup was set on each.
  for (const char* target : {kCanvas, EMSCRIPTEN_EVENT_TARGET_DOCUMENT}) {
    emscripten_set_touchstart_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, EM_FALSE, nullptr);
    emscripten_set_wheel_callback(target, nullptr, EM_FALSE, nullptr);
  }
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void HtmlInputSource::Report(const InputEvent& event) { pending_.push_back({false, event}); }

void HtmlInputSource::ReportReleaseAll() {
  if (ignorePlayer_) return;
  // The slots are free at once, while the marker waits its turn in pending_. A finger that lands
  // afterwards is queued behind the cancel of the touch that had its slot.
  fingers_.Clear();
  pending_.push_back({true, {}});
}

void HtmlInputSource::Pump(InputState& state, double) {
  for (const Pending& p : pending_) {
    if (p.releaseAll)
      state.ReleaseAll();
    else
      state.Push(p.event);
  }
  pending_.clear();
}

}  // namespace Engine
