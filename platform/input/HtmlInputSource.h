#pragma once
// Live input in the browser: the page canvas' touches (with their phases,
// several fingers), mouse and wheel, and the page's keys, through emscripten's
// HTML5 events, turned into the same InputEvents as the desktop's SDL source
// (screen pixels of the canvas' drawing buffer from the bottom-left corner).
// The canvas' events are taken from the page: no scrolling, pinch zoom,
// selection or long-press menu while playing. When the page loses the focus
// or is hidden, everything held is let go.

#include <vector>

#include "platform/input/FingerSlots.h"
#include "platform/input/InputSource.h"

namespace Engine {

class HtmlInputSource : public InputSource {
 public:
  /// Listens to the canvas "#canvas" and the page from now on.
  HtmlInputSource();
  ~HtmlInputSource() override;
  HtmlInputSource(const HtmlInputSource&) = delete;
  HtmlInputSource& operator=(const HtmlInputSource&) = delete;

  /// Hands what happened since the last frame to `state`.
  void Pump(InputState& state, double time) override;
  /// A scripted timeline drives the run: the player's touches and keys are ignored.
  void setIgnorePlayer(bool ignore) { ignorePlayer_ = ignore; }

  // What the event handlers report (called from the browser's event callbacks).
  void Report(const InputEvent& event);
  void ReportReleaseAll();
  FingerSlots& fingers() { return fingers_; }
  bool ignoresPlayer() const { return ignorePlayer_; }

 private:
  struct Pending {
    bool releaseAll = false;
    InputEvent event;
  };
  std::vector<Pending> pending_;
  FingerSlots fingers_;  // the browser's touch identifiers
  bool ignorePlayer_ = false;
};

}  // namespace Engine
