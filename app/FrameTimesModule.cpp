// `--frame-times`: at the end of the run, one line with the median and 99th
// percentile of the time between frames as the player sees it (work plus any
// waiting for the display), in milliseconds:
//
//   frame times: median 16.7 ms, p99 18.4 ms over 1200 frames
//
// The first second is left out (loading, first uploads to the GPU). The same
// line on the desktop and in the browser, so their figures sit side by side.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/AppModule.h"

namespace {

class FrameTimesModule final : public App::AppModule {
 public:
  void AddOptions(CLI::App& cli, App::RunSettings&) override {
    cli.add_flag("--frame-times", on_, "Print the median and 99th percentile frame time at the end of the run");
  }
  bool KeepRunning(Engine::World&, const App::RunSettings&) override {
    if (!on_) return true;
    const auto now = Clock::now();
    if (last_ != Clock::time_point{}) {
      sinceStart_ += now - last_;
      if (sinceStart_ > std::chrono::seconds(1))
        periods_.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
    }
    last_ = now;
    return true;
  }
  void Finish(Engine::World&, const App::RunSettings&) override {
    if (!on_ || periods_.empty()) return;
    std::vector<double> sorted = periods_;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))]; };
    std::printf("frame times: median %.1f ms, p99 %.1f ms over %zu frames\n", at(0.5), at(0.99), sorted.size());
    std::fflush(stdout);
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool on_ = false;
  Clock::time_point last_{};
  Clock::duration sinceStart_{};
  std::vector<double> periods_;
};

}  // namespace

STACKWAY_APP_MODULE(FrameTimesModule)
