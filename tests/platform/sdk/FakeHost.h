#pragma once
// A host for the stand-ins with a clock the test moves and a fresh data folder.

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/Host.h"
#include "platform/sdk/Services.h"

namespace Sdk::Testing {

class FakeHost : public Host {
public:
  FakeHost() {
    std::random_device device;
    _folder = std::filesystem::temp_directory_path() / ("stackway-sdk-" + std::to_string(device()));
    std::filesystem::create_directories(_folder);
  }
  ~FakeHost() override {
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }

  double Now() const override { return now; }
  std::filesystem::path DataFolder() const override { return _folder; }
  bool Append(const std::filesystem::path& path, std::string_view text) override {
    if (failWrites) return false;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
  }
  bool WriteAtomic(const std::filesystem::path& path, std::string_view text) override {
    return Append(path, text);
  }
  void Log(LogLevel level, std::string_view text) override { lines.push_back({level, std::string(text)}); }

  /// The records of an event log, in order.
  std::vector<nlohmann::json> Records(const std::string& log) const {
    return EventLog::Read(_folder / "events" / (log + ".jsonl"));
  }
  /// The "call" (or, for callbacks, the callback's "name") of each record of a log.
  std::vector<std::string> Calls(const std::string& log) const {
    std::vector<std::string> calls;
    for (const auto& r : Records(log)) {
      calls.push_back(r["call"] == "callback" ? r["name"].get<std::string>() : r["call"].get<std::string>());
    }
    return calls;
  }

  double now = 0;
  bool failWrites = false;
  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;

private:
  std::filesystem::path _folder;
};

/// Services on a fake host, with a helper that runs frames of real time.
struct ServicesFixture {
  FakeHost host;
  Services services{host};

  /// Advances the clock by `seconds` in frames of 1/60 s, ticking each frame.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      host.now += 1.0 / 60.0;
      services.Tick();
    }
  }
  void Frame() { Run(1.0 / 60.0); }
};

}  // namespace Sdk::Testing
