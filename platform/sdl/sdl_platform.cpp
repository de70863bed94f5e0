#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <future>
#include <string>

#include "platform/sdl/font.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface.h"

namespace platform {

namespace {

using sdl::SurfacePtr;
using sdl::WindowPtr;

constexpr int kWidth = 720;
constexpr int kHeight = 600;
constexpr char kTitle[] = "Rondelix";
constexpr char kIconFile[] = "icon.bmp";

// Start-up failures leave nothing to show a box with: the reason goes to stderr.
[[noreturn]] void Stop(const std::string& why) {
  // std::_Exit runs no destructors or exit handlers and need not flush streams, hence the explicit
  // flush.
  std::fprintf(stderr, "Rondelix: %s\n", why.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// The folder of the executable, with a trailing slash; never the current directory.
std::string ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) Stop(std::string("cannot find the program's folder: ") + SDL_GetError());
  std::string folder(base);
  // The string from SDL_GetBasePath belongs to the caller and must be released with SDL_free, so
  // it is copied first.
  SDL_free(base);
  return folder;
}

std::string WithoutTrailingSlash(std::string path) {
  // Turns "/opt/game/" into "/opt/game" but leaves a lone "/" as it is, since removing that would
  // leave an empty path.
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// When `known` comes back false, as for the extra side buttons of a mouse, the returned value
// means nothing and the caller must drop the event.
MouseButton ButtonOf(Uint8 sdl_button, bool& known) {
  known = true;
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      known = false;
      return MouseButton::Left;
  }
}

class SdlPlatform : public Platform {
 public:
  SdlPlatform() : folder_path_(ExecutableFolder()), folder_(WithoutTrailingSlash(folder_path_)) {
    // Finding and reading the face takes about as long as opening the display: both at once.
    std::string font_why;
    std::future<std::optional<sdl::FontFace>> face =
        std::async(std::launch::async, [&font_why] { return sdl::LoadJapaneseGothic(font_why); });

    // The window surface on plain pixels: far cheaper than the OpenGL renderer for one blit a
    // frame. Without SDL's signal handlers an interrupt ends the game like any other program.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
      Stop(std::string("cannot open the display: ") + SDL_GetError());
    SDL_StopTextInput();

    window_.reset(
        SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | sdl::kNoTaskbarButton));
    if (!window_) Stop(std::string("cannot create the window: ") + SDL_GetError());
    window_id_ = SDL_GetWindowID(window_.get());
    SetIcon();

    std::optional<sdl::FontFace> found = face.get();
    if (!found) Stop(font_why);
    std::string why;
    text_ = sdl::SdlText::Open(std::move(*found), why);
    if (!text_) Stop(why);
  }

  // Members are destroyed only after this body, which would be after SDL_Quit. The font and the
  // windows are therefore released by hand while their libraries still run.
  ~SdlPlatform() override {
    text_.reset();
    box_window_.reset();
    window_.reset();
    TTF_Quit();
    SDL_Quit();
  }

  // The 64-bit count is cut to 32 bits and wraps after about 49.7 days; unsigned subtraction still
  // gives correct intervals across the wrap.
  std::uint32_t Ticks() override { return static_cast<std::uint32_t>(SDL_GetTicks64()); }

  bool PollEvent(Event& out) override {
    // A parked event is older than anything left in SDL's queue, so it goes out first to keep the
    // order.
    if (!pending_.empty()) {
      out = pending_.front();
      pending_.pop_front();
      return true;
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev) != 0)
      if (Translate(ev, out)) return true;
    return false;
  }

  // Returns once a game event is parked, the time is up or SDL's wait fails. With 0 it returns at
  // once.
  void WaitForEvent(std::uint32_t max_ms) override {
    if (!pending_.empty()) return;
    const Uint64 deadline = SDL_GetTicks64() + max_ms;
    for (;;) {
      // The rest of the time is worked out anew on every turn, so ignored events do not prolong
      // the wait: with 16 ms allowed and a mouse movement after 10, only 6 more are waited.
      const Uint64 now = SDL_GetTicks64();
      if (now >= deadline) return;
      SDL_Event ev;
      if (SDL_WaitEventTimeout(&ev, static_cast<int>(deadline - now)) == 0) return;
      // What the game can use is kept for the next PollEvent; the rest is handled here.
      Event e;
      if (Translate(ev, e)) {
        pending_.push_back(e);
        return;
      }
    }
  }

  void ShowWindow() override {
    if (!ever_shown_) {
      SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      // If nothing was presented yet the window starts out white; a picture presented while it was
      // hidden is kept instead.
      if (!presented_) sdl::ShowOnWindow(window_.get(), Image(kWidth, kHeight, kWhite));
      ever_shown_ = true;
    }
    SDL_ShowWindow(window_.get());
    shown_ = true;
    TakeFocus();
    // Sends the surface to the screen again now that the window is shown, as it may have been
    // drawn while hidden.
    SDL_UpdateWindowSurface(window_.get());
  }

  void Present(const Image& screen, std::span<const Rect> changed) override {
    // The surface keeps what was shown, so the changed parts are enough, unless it is new.
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    const bool all = !presented_ || show_all_ || surface != last_surface_;
    presented_ = true;
    show_all_ = false;
    last_surface_ = surface;
    const bool shown = all ? sdl::ShowOnWindow(window_.get(), screen)
                           : sdl::ShowPartsOnWindow(window_.get(), screen, changed);
    if (!shown && !present_failed_) {
      present_failed_ = true;  // said once; the game goes on without a picture
      std::fprintf(stderr, "Rondelix: cannot draw the window: %s\n", SDL_GetError());
    }
  }

  TextRenderer& Text() override { return *text_; }

  // Never returns an empty image: a file that cannot be read or converted is reported on stderr
  // and in a box, and then the program ends with code 1.
  Image LoadPicture(std::string_view name) override {
    const std::string path = folder_path_ + "assets/" + std::string(name);
    SurfacePtr loaded(SDL_LoadBMP(path.c_str()));
    Image image = loaded ? sdl::ImageOfSurface(loaded.get()) : Image();
    if (image.Empty()) {
      // Copied before the box opens, because further SDL calls may replace the error text.
      const std::string reason = loaded ? "it cannot be converted" : SDL_GetError();
      std::fprintf(stderr, "Rondelix: cannot load the picture %s: %s\n", path.c_str(),
                   reason.c_str());
      std::fflush(stderr);
      MessageBox("画像ファイルを読み込めません。\n" + path + "\n" + reason, kTitle,
                 MsgIcon::Exclamation, MsgButtons::Ok);
      std::_Exit(1);
    }
    return image;
  }

  MsgResult MessageBox(std::string_view text, std::string_view title, MsgIcon icon,
                       MsgButtons buttons) override {
    const sdl::BoxAnswer answer =
        sdl::RunMessageBox(box_window_, window_.get(), shown_, *text_, text, title, icon, buttons);
    // The press that answered must not reach the game when its key comes back up or repeats.
    if (answer.key != SDLK_UNKNOWN) swallow_key_ = answer.key;
    if (shown_) TakeFocus();
    show_all_ = true;  // after a box, the whole window once more
    return answer.result;
  }

  Folder& ProgramFolder() override { return folder_; }

  [[noreturn]] void EndNow() override { std::_Exit(0); }

 private:
  void SetIcon() {
    const std::string path = folder_path_ + "assets/" + kIconFile;
    SurfacePtr icon(SDL_LoadBMP(path.c_str()));
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());  // without one the window has none
  }

  void TakeFocus() {
    SDL_RaiseWindow(window_.get());
    SDL_SetWindowInputFocus(window_.get());
  }

  // SDL gives ID 0 to input that belongs to no particular window, and this counts as the game's.
  // Late input for the message-box window has another ID and is refused.
  bool ForGameWindow(Uint32 window_id) const { return window_id == window_id_ || window_id == 0; }

  // True when `ev` becomes an event of the game; expose events are served on the way.
  bool Translate(const SDL_Event& ev, Event& out) {
    switch (ev.type) {
      case SDL_QUIT:
        out = {Event::Kind::CloseRequest};
        return true;
      case SDL_WINDOWEVENT:
        if (ev.window.windowID != window_id_) return false;
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED && shown_)
          SDL_UpdateWindowSurface(window_.get());  // the surface still holds the last picture
        if (ev.window.event != SDL_WINDOWEVENT_CLOSE) return false;
        out = {Event::Kind::CloseRequest};
        return true;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        return TranslateKey(ev.key, out);
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (!ForGameWindow(ev.button.windowID)) return false;
        bool known = false;
        const MouseButton button = ButtonOf(ev.button.button, known);
        if (!known) return false;
        out = {ev.type == SDL_MOUSEBUTTONDOWN ? Event::Kind::MouseDown : Event::Kind::MouseUp};
        out.button = button;
        out.x = ev.button.x;
        out.y = ev.button.y;
        return true;
      }
      default:
        return false;
    }
  }

  bool TranslateKey(const SDL_KeyboardEvent& key, Event& out) {
    if (!ForGameWindow(key.windowID)) return false;
    const bool down = key.type == SDL_KEYDOWN;
    if (swallow_key_ != SDLK_UNKNOWN && key.keysym.sym == swallow_key_) {
      if (!down || key.repeat != 0) {
        if (!down) swallow_key_ = SDLK_UNKNOWN;
        return false;
      }
      swallow_key_ = SDLK_UNKNOWN;  // a fresh press is the game's again
    }
    const int code = sdl::VirtualKeyOf(
        key.keysym.sym, (key.keysym.mod & KMOD_NUM) != 0 ? sdl::NumLock::On : sdl::NumLock::Off);
    if (code == 0) return false;
    out = {down ? Event::Kind::KeyDown : Event::Kind::KeyUp, code};
    return true;
  }

  std::string folder_path_;
  Folder folder_;
  std::unique_ptr<sdl::SdlText> text_;
  WindowPtr window_;
  WindowPtr box_window_;
  Uint32 window_id_ = 0;
  std::deque<Event> pending_;
  bool ever_shown_ = false;
  bool shown_ = false;
  bool presented_ = false;
  bool show_all_ = false;
  SDL_Surface* last_surface_ = nullptr;
  bool present_failed_ = false;
  SDL_Keycode swallow_key_ = SDLK_UNKNOWN;
};

}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform() { return std::make_unique<SdlPlatform>(); }

}  // namespace platform
