/*
 * Mounts the data folder on IDBFS and tracks it in one object on Module, whose state number C++
 * reads by polling. Open comes first: until its read finishes the state stays 0 and copies out are
 * dropped, and before Open the state reads as refused. Once it is ready, the hook set by
 * KeepWrites turns a reported write into a copy out. A refusal, at mount or in a later copy, ends
 * the copying.
 */
#include "platform/engine/BrowserStorage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {

// Module.stackwayStorage: 0 loading, 1 ready, 2 refused. Some browsers never
// answer an IndexedDB request in private mode: after a few seconds the folder
// counts as refused and the game starts without it.
EM_JS(void, OpenStorageJs, (const char* dir), {
  var path = UTF8ToString(dir);
  var store = Module.stackwayStore = {state: 0, busy: false, again: false, path: path};
  function refuse(why) {
    if (store.state === 2) return;
    store.state = 2;
    console.warn('[warning] the browser refuses storage (' + why + '): progress will not be kept');
    if (Module.stackwayNotice) Module.stackwayNotice('storage');
  }
  store.refuse = refuse;
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    refuse(String(e));
    return;
  }
  var timer = setTimeout(function() { if (store.state === 0) refuse('no answer'); }, 3000);
  try {
    FS.syncfs(true, function(error) {
      clearTimeout(timer);
      // An answer after the 3000 ms timer finds state 2 and is ignored, so a game that started
      // without storage does not turn ready midway.
      if (store.state !== 0) return;
      if (error) refuse(String(error && error.message || error));
      else store.state = 1;
    });
  } catch (e) {
    clearTimeout(timer);
    refuse(String(e));
  }
});

EM_JS(int, StorageStateJs, (), {
  return Module.stackwayStore ? Module.stackwayStore.state : 2;
});

EM_JS(void, CopyOutJs, (), {
  var store = Module.stackwayStore;
  if (!store || store.state !== 1) return;
  if (store.busy) {
    // Three writes during one copy set the same flag, so they cost one further copy, which takes
    // the folder as it then stands.
    store.again = true;
    return;
  }
  store.busy = true;
  FS.syncfs(false, function(error) {
    store.busy = false;
    if (error) {
      store.refuse(String(error && error.message || error));
      return;
    }
    if (Module.stackwaySaved) Module.stackwaySaved();
    if (store.again) {
      // Cleared before the call, so writes during the next copy can ask again.
      store.again = false;
      _stackway_storage_copy_out();
    }
  });
});

}  // namespace

void BrowserStorage::Open(const std::filesystem::path& dir) { OpenStorageJs(dir.c_str()); }

BrowserStorage::State BrowserStorage::state() {
  switch (StorageStateJs()) {
    case 0: return State::Loading;
    case 1: return State::Ready;
    default: return State::Refused;
  }
}

void BrowserStorage::KeepWrites() {
  Files::SetAfterWriteHook([](const std::filesystem::path&) { CopyOutJs(); });
}

}  // namespace Engine

// The copy out folded in while another ran (called from CopyOutJs).
extern "C" EMSCRIPTEN_KEEPALIVE void stackway_storage_copy_out() { Engine::CopyOutJs(); }
