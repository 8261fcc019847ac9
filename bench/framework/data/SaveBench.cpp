// The cost of one profile save: key derivation (PBKDF2, 1000 iterations),
// Rijndael-256 encryption and the atomic replace of the save file. Target:
// within 1.5 ms, since a save runs inside a frame update.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "framework/data/Profile.h"
#include "framework/data/Security.h"
#include "platform/engine/Files.h"
#include "platform/engine/World.h"

namespace {

const std::string kRecord =
    R"({"nCoins":12345,"level":42,"playCount":97,"firstTime":"12/18/2023 09:41:07",)"
    R"("skins":["Boy","Racer","Zo\u00eb","Bus Driver"],"currentSkin":2})";

// Under the system's temporary folder (a real disk: flushing waits for the
// device, and so depends on how busy it is), or in memory (/dev/shm, where it
// exists), which shows the save's own cost.
std::filesystem::path BenchDir(const char* name, bool inMemory = false) {
  const std::filesystem::path base =
      inMemory && std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  auto dir = base / (std::string("stackway-bench-") + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Encryption and the atomic write, the way the profile saves.
void BM_EncryptAndWriteSave(benchmark::State& state) {
  const auto dir = BenchDir("write", state.range(0) != 0);
  for (auto _ : state) {
    auto text = Kestrane::Security::Encrypt(kRecord, "Velo7305");
    benchmark::DoNotOptimize(Engine::Files::WriteAtomic(dir / "save.dat", text.value()));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EncryptAndWriteSave)->ArgName("inMemory")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole frame in which the profile changes and saves, world overhead included.
void BM_ProfileFrameWithSave(benchmark::State& state) {
  const auto dir = BenchDir("profile");
  Engine::World world(Engine::WorldConfig{.contentDir = STACKWAY_BENCH_CONTENT, .dataDir = dir, .seed = 1});
  Kestrane::Profile::SetLevel(2);
  world.Step();
  int coins = 0;
  for (auto _ : state) {
    Kestrane::Profile::SetCoinAmount(++coins);
    world.Step();
  }
  world.Shutdown();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProfileFrameWithSave)->Unit(benchmark::kMicrosecond);

// Decrypting a save, as the profile does once at start.
void BM_DecryptSave(benchmark::State& state) {
  const std::string text = Kestrane::Security::Encrypt(kRecord, "Velo7305").value();
  for (auto _ : state) benchmark::DoNotOptimize(Kestrane::Security::Decrypt(text, "Velo7305"));
}
BENCHMARK(BM_DecryptSave)->Unit(benchmark::kMicrosecond);

}  // namespace
