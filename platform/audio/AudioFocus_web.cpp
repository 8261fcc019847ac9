#include "platform/audio/AudioFocus.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace Engine {
namespace {

// AL is emscripten's OpenAL state; each of its contexts owns a Web Audio
// context. Chrome counts only the end of a touch as the player's permission,
// so both ends are listened to.
EM_JS(void, FollowPageFocusJs, (), {
  if (typeof AL === 'undefined') return;
  var unlocked = false;
  function each(action) {
    for (var id in AL.contexts) {
      var audio = AL.contexts[id].audioCtx;
      if (audio) audio[action]().catch(function() {});
    }
  }
  function unlock() {
    unlocked = true;
    if (!document.hidden) each('resume');
  }
  ['touchstart', 'touchend', 'mousedown', 'keydown', 'click'].forEach(function(type) {
    document.addEventListener(type, unlock, {capture: true, passive: true});
  });
  document.addEventListener('visibilitychange', function() {
    if (document.hidden) each('suspend');
    else if (unlocked) each('resume');
  });
  if (document.hidden) each('suspend');
});

}  // namespace

void FollowPageFocus() { FollowPageFocusJs(); }

}  // namespace Engine
