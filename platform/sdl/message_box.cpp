#include "platform/sdl/message_box.h"

#include <cstdio>
#include <string>

#include "platform/sdl/message_box_art.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/surface.h"

namespace platform::sdl {

namespace {

// What Escape and a close request answer: OK, or No when the box asks a question.
MsgResult CancelOf(MsgButtons buttons) {
  // This is also the answer when the box cannot be opened or its event queue fails, so no failure
  // can confirm a question.
  return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
}

class ModalBox {
 public:
  ModalBox(WindowPtr& window, SDL_Window* owner, bool owner_shown, TextRenderer& font,
           std::string_view text, std::string_view title, MsgIcon icon, MsgButtons buttons)
      : window_(window),
        owner_(owner),
        owner_shown_(owner_shown),
        font_(font),
        icon_(icon),
        buttons_(buttons),
        layout_(LayOutBox(font, text, title, buttons)),
        picture_(layout_.width, layout_.height) {}

  ModalBox(const ModalBox&) = delete;
  ModalBox& operator=(const ModalBox&) = delete;
  ~ModalBox() {
    if (window_) SDL_HideWindow(window_.get());
  }

  bool Open() {
    const std::string title = layout_.title;
    if (!window_) {
      window_.reset(SDL_CreateWindow(
          title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, layout_.width,
          layout_.height,
          SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | kNoTaskbarButton));
      if (!window_) return false;
    }
    SDL_SetWindowTitle(window_.get(), title.c_str());
    SDL_SetWindowSize(window_.get(), layout_.width, layout_.height);
    SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    id_ = SDL_GetWindowID(window_.get());
    if (owner_shown_) SDL_SetWindowModalFor(window_.get(), owner_);
    Redraw();
    SDL_ShowWindow(window_.get());
    SDL_RaiseWindow(window_.get());
    SDL_SetWindowInputFocus(window_.get());
    Redraw();
    return true;
  }

  // Blocks on the event queue until a button is chosen.
  BoxAnswer Run() {
    SDL_Event ev;
    while (!answered_) {
      // A failed wait would probably fail again at once, so the loop ends with the cancelling
      // answer instead of spinning.
      if (SDL_WaitEvent(&ev) == 0) {
        std::fprintf(stderr, "Rondelix: the message box lost its events: %s\n", SDL_GetError());
        return {CancelOf(buttons_), SDLK_UNKNOWN};
      }
      Handle(ev);
    }
    return answer_;
  }

 private:
  void Redraw() {
    DrawBox(picture_, layout_, font_, icon_, focused_, pressed_);
    ShowOnWindow(window_.get(), picture_);
  }

  void Answer(MsgResult result, SDL_Keycode key) {
    answer_ = {result, key};
    answered_ = true;
  }

  int Count() const { return static_cast<int>(layout_.buttons.size()); }

  // Gives the index of the button under a point in window coordinates, or -1 for none, the same
  // value pressed_ uses for "nothing held".
  int ButtonAt(int x, int y) const {
    for (int i = 0; i < Count(); ++i)
      if (layout_.buttons[static_cast<std::size_t>(i)].area.Contains(x, y)) return i;
    return -1;
  }

  // Events are told apart by window ID, because the queue also carries those of the game window
  // while this loop runs.
  void Handle(const SDL_Event& ev) {
    switch (ev.type) {
      case SDL_WINDOWEVENT:
        if (ev.window.windowID == id_) {
          if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) ShowOnWindow(window_.get(), picture_);
          if (ev.window.event == SDL_WINDOWEVENT_CLOSE) Answer(CancelOf(buttons_), SDLK_UNKNOWN);
        } else if (owner_shown_ && ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
          SDL_UpdateWindowSurface(owner_);  // its surface still holds the last picture
        }
        break;
      case SDL_KEYDOWN:
        if (ev.key.windowID == id_) Key(ev.key.keysym.sym);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.windowID == id_ && ev.button.button == SDL_BUTTON_LEFT) {
          // A press beside the buttons gives -1: nothing is held then, and the focus stays where
          // it was.
          pressed_ = ButtonAt(ev.button.x, ev.button.y);
          if (pressed_ >= 0) focused_ = pressed_;
          Redraw();
        } else if (ev.button.windowID != id_) {
          SDL_RaiseWindow(window_.get());  // a click on the game window finds the box
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // A button answers only when press and release fall on the same one. Pressing Yes and
        // releasing over No just lifts Yes again. A release whose press came before the box opened
        // finds pressed_ at -1 and is ignored.
        if (ev.button.windowID == id_ && ev.button.button == SDL_BUTTON_LEFT && pressed_ >= 0) {
          const int released_on = ButtonAt(ev.button.x, ev.button.y);
          const int was = pressed_;
          pressed_ = -1;
          if (released_on == was)
            Answer(layout_.buttons[static_cast<std::size_t>(was)].result, SDLK_UNKNOWN);
          else
            Redraw();
        }
        break;
      default:
        break;  // everything else, the game window's input and close requests included, is dropped
    }
  }

  void Key(SDL_Keycode key) {
    switch (key) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
      case SDLK_SPACE:
        Answer(layout_.buttons[static_cast<std::size_t>(focused_)].result, key);
        return;
      case SDLK_ESCAPE:
        Answer(CancelOf(buttons_), key);
        return;
      case SDLK_TAB:
      case SDLK_RIGHT:
      case SDLK_DOWN:
        focused_ = (focused_ + 1) % Count();
        break;
      case SDLK_LEFT:
      case SDLK_UP:
        // Adding Count() first keeps the left operand of % from going negative: from button 0 of
        // two, (0 + 2 - 1) % 2 gives 1. With a single button both directions stay at 0.
        focused_ = (focused_ + Count() - 1) % Count();
        break;
      default:
        return;
    }
    Redraw();
  }

  WindowPtr& window_;
  SDL_Window* owner_;
  bool owner_shown_;
  TextRenderer& font_;
  MsgIcon icon_;
  MsgButtons buttons_;
  // Must stay declared before picture_, whose size is taken from it; members are initialised in
  // order of declaration.
  BoxLayout layout_;
  Image picture_;
  Uint32 id_ = 0;
  int focused_ = 0;
  int pressed_ = -1;
  bool answered_ = false;
  BoxAnswer answer_{MsgResult::Ok, SDLK_UNKNOWN};
};

}  // namespace

BoxAnswer RunMessageBox(WindowPtr& window, SDL_Window* owner, bool owner_shown, TextRenderer& font,
                        std::string_view text, std::string_view title, MsgIcon icon,
                        MsgButtons buttons) {
  ModalBox box(window, owner, owner_shown, font, text, title, icon, buttons);
  if (!box.Open()) {
    // Never a silent Yes: without a box the question is answered No.
    std::fprintf(stderr, "Rondelix: cannot open a message box (%s): %.*s\n", SDL_GetError(),
                 static_cast<int>(text.size()), text.data());
    return {CancelOf(buttons), SDLK_UNKNOWN};
  }
  return box.Run();
}

}  // namespace platform::sdl
