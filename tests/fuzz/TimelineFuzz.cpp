// The scripted input timeline: parsed, then replayed frame by frame into the
// input state as a run would, until every event has fired.
#include <cstdlib>

#include "platform/input/InputState.h"
#include "platform/input/InputTimeline.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/QuietLog.h"

STACKWAY_FUZZ_TARGET("timeline") {
  Fuzz::QuietLog();
  std::string error;
  std::optional<Engine::InputTimeline> timeline = Engine::InputTimeline::Parse(Fuzz::Text(data), &error);
  if (!timeline) {
    if (error.empty()) std::abort();  // a refused file always names its fault
    return;
  }
  Engine::InputState state;
  // Jump to each event's time in turn (frame by frame could take forever for
  // an event far in the future), with one extra frame so taps finish.
  for (const auto& event : timeline->events()) {
    timeline->Feed(event.at, state);
    state.Sample(1.0f / 60.0f);
    state.Sample(1.0f / 60.0f);
    (void)state.mousePosition();
    for (int i = 0; i < state.touchCount(); ++i) (void)state.GetTouch(i);
  }
  if (!timeline->finished()) std::abort();
}
