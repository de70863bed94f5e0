#pragma once
// The one seam between the game and the outside world: clock, events, presentation, text,
// pictures, message boxes, the program's folder and ending at once.
// Two implementations: the SDL window (platform/sdl) and the headless one (platform/headless.h).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/folder.h"
#include "platform/image.h"

namespace platform {

// Virtual-key codes the game reads.
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

// Positions are in window pixels (0..719, 0..599).
struct Event {
  enum class Kind { KeyDown, KeyUp, MouseDown, MouseUp, CloseRequest };
  Kind kind = Kind::KeyDown;
  int key = 0;  // virtual-key code, for key events
  int x = 0, y = 0;
  MouseButton button = MouseButton::Left;
};

enum class MsgIcon { Exclamation, Information };
enum class MsgButtons { Ok, YesNo };  // YesNo has Yes as its default button
enum class MsgResult { Ok, Yes, No };

// Draws text in the game's 12-point Japanese gothic face.
class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // (x, y) is the top-left corner of the text; returns the width drawn.
  virtual int Draw(Image& target, int x, int y, std::string_view utf8, Pixel colour) = 0;
  virtual int Width(std::string_view utf8) = 0;
  virtual int LineHeight() = 0;
};

// Thrown by the headless backend's EndNow so that a test can watch the program end. It derives
// from nothing, so no handler written for the game's own failures can swallow it.
struct ProgramEnded {};

class Platform {
 public:
  virtual ~Platform() = default;

  // Milliseconds since some fixed moment, wrapping after 2^32.
  virtual std::uint32_t Ticks() = 0;
  // Takes the next pending event, if any, without blocking.
  virtual bool PollEvent(Event& out) = 0;
  // Blocks until an event is pending or max_ms have passed, whichever comes first.
  virtual void WaitForEvent(std::uint32_t max_ms) = 0;

  // Makes the 720×600 window visible, centred on the screen the first time.
  virtual void ShowWindow() = 0;
  // Puts the composed 720×600 picture of the window on the screen: the parts in `changed`,
  // which hold everything that differs from the picture presented before. A platform that
  // cannot rely on what it showed before (the first present, after an expose) shows it all.
  virtual void Present(const Image& screen, std::span<const Rect> changed) = 0;
  // False where nobody ever looks at the window (the simulator, which prints traces): the
  // window then keeps no pixels of its own, composes nothing and presents nothing.
  virtual bool ShowsPictures() const { return true; }

  virtual TextRenderer& Text() = 0;
  // One of the pictures supplied with the game, by file name (for example "tiles.bmp").
  // A missing picture ends the program with a message that names it.
  virtual Image LoadPicture(std::string_view name) = 0;

  // Modal: while it is open the game window takes no input.
  virtual MsgResult MessageBox(std::string_view text, std::string_view title, MsgIcon icon,
                               MsgButtons buttons) = 0;

  // The folder that holds the program (highscore.dat lives there).
  virtual Folder& ProgramFolder() = 0;

  // Ends the program at once: nothing is saved, no loop takes another pass.
  [[noreturn]] virtual void EndNow() = 0;
};

}  // namespace platform
