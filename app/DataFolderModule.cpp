// The data folder in a run: one copy of the game at a time writes the
// player's data, and the player hears when progress cannot be saved.
//
// The first copy to start holds a lock on "stackway.lock" in the data folder
// for as long as it runs; the kernel lets go of it when the process ends,
// however it ends, so a crashed copy never blocks the next start. A second
// copy on the same folder says so in the log and on screen, reads the
// player's data and plays, but never writes them.
//
// While the save file or the preference store cannot be written, the player
// is told once on screen that progress could not be saved, and once when it
// is saved again.

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/AppModule.h"
#include "framework/data/Profile.h"
#include "platform/android/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"

namespace {

class DataFolderModule final : public App::AppModule {
 public:
  static constexpr const char* kLockFile = "stackway.lock";
  static constexpr const char* kSecondCopy =
      "Another copy of the game is running: progress made here will not be saved";
  static constexpr const char* kNotSaved = "Progress could not be saved";
  static constexpr const char* kSavedAgain = "Progress saved again";

  ~DataFolderModule() override {
    if (lock_ >= 0) ::close(lock_);
  }

  int order() const override { return -10; }  // before any module reads the player's data

  void Configure(Engine::WorldConfig& config, const App::RunSettings& settings) override {
    if (settings.dataDir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(settings.dataDir, ec);
    const std::filesystem::path file = settings.dataDir / kLockFile;
    lock_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder where nothing can be made: each write says why, with its file.
    if (lock_ < 0) return;
    if (::flock(lock_, LOCK_EX | LOCK_NB) == 0) return;
    const int why = errno;
    ::close(lock_);
    lock_ = -1;
    if (why != EWOULDBLOCK) return;
    config.playerDataReadOnly = true;
    Engine::Debug::LogError("another copy of the game is using the data folder " + settings.dataDir.string() +
                            ": this one does not write the player's data");
  }

  void Attach(Engine::World& world, const App::RunSettings&) override {
    if (world.config().playerDataReadOnly) Android::Device::Current().ShowToast(kSecondCopy, true);
  }

  bool KeepRunning(Engine::World& world, const App::RunSettings&) override {
    const auto* prefs = world.Find<Engine::PrefsStore>();
    const bool failing = (prefs && prefs->saveFailing()) || Kestrane::Profile::SaveFailing();
    if (failing != told_) {
      told_ = failing;
      Android::Device::Current().ShowToast(failing ? kNotSaved : kSavedAgain, true);
    }
    return true;
  }

 private:
  int lock_ = -1;
  bool told_ = false;  // the player was told that progress could not be saved
};

}  // namespace

STACKWAY_APP_MODULE(DataFolderModule)
