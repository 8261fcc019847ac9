#pragma once
// The backends that need a display or a sound device: the window with its
// OpenGL renderer, the player's input from the window, the sound device, and
// the sound file formats beyond plain WAV. They are built into the live module
// (stackway-live.so), which the program loads only when a run asks for a
// window or live sound (LiveModule.h), so a headless run never maps SDL,
// OpenGL, OpenAL or libsndfile. The module exports one C function, named
// kLiveBackendsEntry, that returns them; its engine calls are served by the
// program itself, so both share one engine.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioDecoder.h"

namespace Engine {
class AudioBackend;
class InputSource;
class World;
struct WindowDesc;
}  // namespace Engine

namespace App {

class LiveBackends {
 public:
  /// Opens a window (hidden unless `desc.visible`) and gives `world` its
  /// renderer, which draws every frame from then on (RenderRegistry's
  /// hasWindow tells); false, with the reason, when there is no display or no
  /// OpenGL 3.3. The renderer's type stays inside the module.
  virtual bool OpenWindow(Engine::World& world, const Engine::WindowDesc& desc, std::string* error) const = 0;
  /// The world's renderer draws the scene as it stands and saves it as a PNG
  /// at `path`; false, with an error line, when it cannot.
  virtual bool CaptureNow(Engine::World& world, const std::string& path) const = 0;
  /// The window's keys, mouse and touches; `onQuit` runs when the player
  /// closes the window. With `ignorePlayer` only the closing counts (a
  /// scripted timeline drives the run). Null, with SDL's reason, when it
  /// cannot start.
  virtual std::unique_ptr<Engine::InputSource> OpenInput(std::function<void()> onQuit, bool ignorePlayer,
                                                         std::string* error) const = 0;
  /// The system's default output device; null, after one warning line, when
  /// none opens.
  virtual std::unique_ptr<Engine::AudioBackend> OpenAudioDevice() const = 0;
  /// Decodes a sound file in any format libsndfile knows, whatever its channels.
  virtual Engine::DecodedAudio DecodeSoundFile(const std::filesystem::path& path) const = 0;
  /// True when the display itself calls for each frame at its refresh (a
  /// browser page), so the program must not pace the frames again.
  virtual bool DisplayPacesFrames() const { return false; }

 protected:
  ~LiveBackends() = default;
};

/// The module's entry point: extern "C" const App::LiveBackends* stackway_live_backends();
using LiveBackendsEntry = const LiveBackends* (*)();
inline constexpr const char* kLiveBackendsEntry = "stackway_live_backends";

}  // namespace App
