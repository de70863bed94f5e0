// rondelix-bench-wait: opens the real window and measures the waiting procedure on it: the
// time from start to the first picture on screen, the overshoot of Wait(35) past its 35 ms,
// the processor time the waits use, and the cost of one present. Needs a display (xvfb-run works).

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "shell/window.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

rusage Usage() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return use;
}

double CpuSeconds() {
  const rusage use = Usage();
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  const int waits = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;

  const auto platform = platform::MakeSdlPlatform();
  shell::KeyTable keys{};
  shell::Window window(*platform, keys);
  window.SetBackColour(shell::kBackground);
  window.Show();  // shows the window and presents its first picture
  const double first_present_ms = Ms(Clock::now() - start);

  std::vector<double> overshoot_ms;
  overshoot_ms.reserve(static_cast<std::size_t>(waits));
  const double cpu_before = CpuSeconds();
  const Clock::time_point waits_start = Clock::now();
  for (int i = 0; i < waits; ++i) {
    const Clock::time_point t0 = Clock::now();
    window.Wait(35);
    overshoot_ms.push_back(Ms(Clock::now() - t0) - 35.0);
  }
  const double wall_s = Ms(Clock::now() - waits_start) / 1000.0;
  const double cpu_s = CpuSeconds() - cpu_before;

  // One present of the whole window, as the game makes after a message box.
  std::vector<double> present_ms;
  for (int i = 0; i < 100; ++i) {
    const Clock::time_point t0 = Clock::now();
    const platform::Rect all{0, 0, shell::kWindowWidth, shell::kWindowHeight};
    platform->Present(window.Screen(), {&all, 1});
    present_ms.push_back(Ms(Clock::now() - t0));
  }
  std::sort(present_ms.begin(), present_ms.end());

  std::sort(overshoot_ms.begin(), overshoot_ms.end());
  std::printf("first present: %.1f ms after start\n", first_present_ms);
  std::printf("Wait(35) x %d: overshoot median %.3f ms, largest %.3f ms, smallest %.3f ms\n", waits,
              overshoot_ms[overshoot_ms.size() / 2], overshoot_ms.back(), overshoot_ms.front());
  std::printf("CPU during the waits: %.3f s in %.2f s (%.2f %% of a core)\n", cpu_s, wall_s,
              100.0 * cpu_s / wall_s);
  std::printf("Present of 720x600: median %.3f ms, largest %.3f ms over %zu\n",
              present_ms[present_ms.size() / 2], present_ms.back(), present_ms.size());
  std::printf("CPU of the whole run: %.3f s; peak resident size %.1f MB\n", CpuSeconds(),
              static_cast<double>(Usage().ru_maxrss) / 1024.0);
}
