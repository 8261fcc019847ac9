// The save file: decryption, then the profile's load of whatever came out.
// The first byte picks what the rest is: even, the save file's text itself
// (Base64 of salt, IV and cipher text); odd, the record inside, encrypted here
// with the build's pass phrase so the fuzzer reaches the record reader past
// the cipher. Either way the profile must load as some sound profile and save
// it again.
#include <array>
#include <cstdlib>

#include "framework/core/Settings.h"
#include "framework/data/Profile.h"
#include "framework/data/Security.h"
#include "platform/engine/World.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/QuietLog.h"

STACKWAY_FUZZ_TARGET("save") {
  using Kestrane::Profile;
  Fuzz::QuietLog();
  if (data.empty()) return;
  static const std::string pass =
      Kestrane::Settings::Find(STACKWAY_FUZZ_CONTENT, Profile::PassphaseSetting).value.value_or("");
  static Fuzz::FuzzFolder folder("save");
  folder.Fresh();

  std::string file(Fuzz::Text(data.subspan(1)));
  if (data[0] & 1) {
    // Fixed salt and IV keep each input's file the same from run to run.
    const std::array<std::uint8_t, 32> salt{1}, iv{2};
    file = Kestrane::Security::EncryptWith(file, pass, salt, iv).value();
  }
  folder.Write("save.dat", file);

  Engine::World world(Engine::WorldConfig{.contentDir = STACKWAY_FUZZ_CONTENT, .dataDir = folder.path(), .seed = 1});
  if (Profile::Level() < 1 || !Profile::Skins() || Profile::Skins()->empty()) std::abort();
  (void)Profile::Get()->CurrentSkin();
  (void)Profile::FirstOpenTime();
  world.Step();  // saves what was mended
  world.Shutdown();
}
