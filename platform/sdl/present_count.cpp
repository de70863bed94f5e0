// For the game benchmark only, never in the game: counts what the SDL platform puts on the
// screen. The benchmark's copy of the game is linked with --wrap for the two SDL calls that
// present the window surface, so every present passes through here first, whole-window or
// rectangles alike, without a line of the platform changed.
//
// On SIGUSR1 it writes to stderr:
//   presents N pixels P               totals since the start
//   present K T HASH                  for each of the first presents: the wall clock (ns since
//                                     the epoch) and a hash of the window surface after it

#include <SDL.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>

extern "C" int __real_SDL_UpdateWindowSurface(SDL_Window* window);
extern "C" int __real_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects,
                                                   int count);

namespace {

constexpr int kTimed = 64;  // enough to reach the settled title menu; hashing costs

std::atomic<std::uint64_t> presents{0};
std::atomic<std::uint64_t> pixels{0};
std::atomic<int> timed{0};
std::uint64_t times[kTimed];
std::uint64_t hashes[kTimed];

std::uint64_t Now() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<std::uint64_t>(t.tv_sec) * 1000000000u + static_cast<std::uint64_t>(t.tv_nsec);
}

// Eight bytes a step: the timed presents must stay cheap enough not to move the start-up.
std::uint64_t HashOf(SDL_Surface* s) {
  std::uint64_t h = 1469598103934665603u;
  const std::size_t row_bytes = static_cast<std::size_t>(s->w) * s->format->BytesPerPixel;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    std::size_t x = 0;
    for (; x + 8 <= row_bytes; x += 8) {
      std::uint64_t word;
      std::memcpy(&word, row + x, 8);
      h = (h ^ word) * 1099511628211u;
    }
    for (; x < row_bytes; ++x) h = (h ^ row[x]) * 1099511628211u;
  }
  return h;
}

void Count(SDL_Window* window, std::uint64_t area) {
  presents.fetch_add(1);
  pixels.fetch_add(area);
  const int k = timed.load();
  if (k >= kTimed) return;
  times[k] = Now();
  SDL_Surface* s = SDL_GetWindowSurface(window);
  hashes[k] = s != nullptr ? HashOf(s) : 0;
  timed.store(k + 1);
}

// Only what a signal handler may call: write(2) and hand-made decimals.
char* Put(char* at, const char* text) {
  while (*text != '\0') *at++ = *text++;
  return at;
}
char* Put(char* at, std::uint64_t v) {
  char digits[24];
  int n = 0;
  do digits[n++] = static_cast<char>('0' + v % 10);
  while ((v /= 10) != 0);
  while (n > 0) *at++ = digits[--n];
  return at;
}

void Report(int) {
  char line[96];
  char* end = Put(Put(Put(Put(line, "presents "), presents.load()), " pixels "), pixels.load());
  end = Put(end, "\n");
  (void)!write(2, line, static_cast<std::size_t>(end - line));
  const int n = timed.load();
  for (int k = 0; k < n; ++k) {
    end = Put(
        Put(Put(Put(Put(Put(line, "present "), static_cast<std::uint64_t>(k + 1)), " "), times[k]),
            " "),
        hashes[k]);
    end = Put(end, "\n");
    (void)!write(2, line, static_cast<std::size_t>(end - line));
  }
}

const bool installed = [] {
  struct sigaction action {};
  action.sa_handler = Report;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  return sigaction(SIGUSR1, &action, nullptr) == 0;
}();

}  // namespace

extern "C" int __wrap_SDL_UpdateWindowSurface(SDL_Window* window) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  const int result = __real_SDL_UpdateWindowSurface(window);
  if (s != nullptr)
    Count(window, static_cast<std::uint64_t>(s->w) * static_cast<std::uint64_t>(s->h));
  return result;
}

extern "C" int __wrap_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects,
                                                   int count) {
  const int result = __real_SDL_UpdateWindowSurfaceRects(window, rects, count);
  std::uint64_t area = 0;
  for (int i = 0; i < count; ++i)
    area += static_cast<std::uint64_t>(rects[i].w) * static_cast<std::uint64_t>(rects[i].h);
  Count(window, area);
  return result;
}
