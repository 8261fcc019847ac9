#pragma once
// Sound in the browser follows the page: browsers start a page's sound only
// after the player touched it or pressed a key, so the sound device (emscripten's
// OpenAL over Web Audio) is started at the first touch, click or key; while the
// tab is hidden it is suspended (silent, music paused where it stands) and it
// resumes where it was when the tab comes back.

namespace Engine {

/// Starts following the page; call once the sound device is open.
void FollowPageFocus();

}  // namespace Engine
