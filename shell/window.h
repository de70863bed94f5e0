#pragma once
// The game's only window with its twelve controls, the key events that feed the key-state
// table, the clock, the waiting procedure and the status line. The game's state, the table
// included, belongs to game::Form1.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace shell {

using platform::Image;
using platform::Pixel;

// The colour of empty space, the menu picture and the title logo.
inline constexpr Pixel kBackground = platform::Rgb(255, 208, 208);
inline constexpr int kWindowWidth = 720;
inline constexpr int kWindowHeight = 600;

inline constexpr char kCaption[] = "Rondelix";

// File names of the pictures, in the assets folder beside the executable.
inline constexpr char kTileSheetFile[] = "tiles.bmp";
inline constexpr char kDigitSheetFile[] = "digits.bmp";
inline constexpr char kMissSheetFile[] = "miss.bmp";
inline constexpr char kGoalSheetFile[] = "goal.bmp";
inline constexpr char kMenuFile[] = "menu.bmp";
inline constexpr char kTitleFile[] = "title.bmp";
inline constexpr char kIconFile[] = "icon.bmp";

struct PictureBox {
  int left, top, width, height;  // in the container's pixels
  bool visible;
  Image image;  // the persistent image
  Pixel back_colour;
  Pixel fore_colour = platform::kBlack;
};

struct Label {
  int left, top, width, height;
  std::string caption;
  Pixel back_colour, fore_colour;
  bool transparent;
  bool centred;
  bool border;
  bool enabled = true;
};

// -1 while a key is held, 0 otherwise; indexed by virtual-key code.
using KeyTable = std::array<std::int16_t, 256>;

class Window {
 public:
  // Key events go into `KeyState` for as long as the window lives.
  Window(platform::Platform& platform, KeyTable& KeyState);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  platform::Platform& platform;

  // The window's own persistent image, 720×600.
  Image image;
  Pixel back_colour = platform::kWhite;

  // The controls, each with its name on the form, in the order they are built. The five from
  // GoalSheet to TitleLogo lie inside the playfield, their places relative to it, and are
  // drawn over it in that order.
  PictureBox StatusLine;   // Picture9: course number and running time
  PictureBox Snapshot;     // Picture3: hidden copy of the playfield under a banner
  PictureBox TileSheet;    // Picture2: hidden, the ball and the tiles
  PictureBox Playfield;    // Picture1: where every tile, sprite and banner is drawn
  PictureBox GoalSheet;    // Picture8: hidden, the goal banner over its mask
  PictureBox MissSheet;    // Picture7: hidden, the miss banner over its mask
  PictureBox DigitSheet;   // Picture6: hidden, the title menu's digits over their masks
  PictureBox MenuPicture;  // Picture5: the title menu's entries
  PictureBox TitleLogo;    // Picture4: shown while the title menu runs
  Label BestTimeCaption;   // Label3: "HighScore： " and the course's best time
  Label ExitControl;       // Label2: "終了"
  Label SaveControl;       // Label1: "セーブ", or "常にセーブ" in always-save mode

  KeyTable& KeyState;

  // Raised by a mouse button going down over the enabled Save control.
  std::function<void(platform::MouseButton)> SaveControl_MouseDown;

  // Window and control operations.
  void Show();
  void SetBackColour(Pixel colour);  // fills the persistent image
  void Line(int x0, int y0, int x1, int y1, Pixel colour);
  void Refresh();                        // the whole window
  void RefreshPicture(PictureBox& box);  // Playfield or StatusLine
  void SetVisible(PictureBox& box, bool visible);
  void SetPictureBackColour(PictureBox& box, Pixel colour);  // also clears it
  void ClearPicture(PictureBox& box);
  void Print(PictureBox& box, int x, int y, std::string_view text);
  void SetCaption(Label& label, std::string caption);
  void SetForeColour(Label& label, Pixel colour);
  void SetEnabled(Label& label, bool enabled);

  // Event handlers.
  void KeyDown(int key_code, int shift);
  void KeyUp(int key_code, int shift);
  [[noreturn]] void QueryUnload();
  [[noreturn]] void ExitControl_Click();

  // Runs the handlers of every pending event.
  void PumpEvents();
  // The millisecond clock (wrapping 32-bit).
  std::uint32_t timeGetTime() { return platform.Ticks(); }
  // Returns at the first clock reading at least Time ms after the first one, pumping events
  // in between; Time of 0 or less returns without pumping.
  void Wait(std::int32_t Time);
  // Rewrites the status line, the course number and the running time, and composes it; the
  // frame's next present shows it, so a play frame presents once.
  void ShowStatus(std::int16_t CourseNo, std::int32_t elapsed);

  // What the screen shows now.
  const Image& Screen() const { return screen_; }
  // The whole window composed afresh from its images and controls: what the screen must show
  // after a present.
  Image FullComposition() const;

 private:
  void ComposeAll(Image& target) const;
  // The part `area` of the playfield, in its own pixels, with the visible boxes over it.
  void ComposePlayfield(platform::Rect area);
  // What changed in the playfield and its visible boxes since they were last composed.
  platform::Rect TakePlayfieldChanges();
  // Puts the part `from` of `source` on the screen at (x, y), inside the window, and notes for
  // the next present the box of the pixels where it differs from what the screen held.
  void ComposeDifferences(const Image& source, platform::Rect from, int x, int y);
  void ComposeChangedPart(PictureBox& box);
  // Draws the label on `screen`, over what lies there.
  void ComposeLabel(Image& screen, const Label& label) const;
  std::array<PictureBox*, 5> PlayfieldBoxes() {
    return {&GoalSheet, &MissSheet, &DigitSheet, &MenuPicture, &TitleLogo};
  }
  std::array<const PictureBox*, 5> PlayfieldBoxes() const {
    return {&GoalSheet, &MissSheet, &DigitSheet, &MenuPicture, &TitleLogo};
  }
  void ShowLabel(const Label& label);
  // Puts the composed changes on the screen, if there are any.
  void Present();
  void Dispatch(const platform::Event& e);

  Image screen_;
  Image covered_;  // where the playfield and the boxes over it are put together
  // The parts of screen_ composed since the last present, in window pixels.
  std::vector<platform::Rect> changed_;
  bool label2_pressed_ = false;
};

// The decimal text of v with a "0" in front when it is one character long: the parts of a
// time and the title menu's course numbers.
std::string TwoDigits(std::int32_t v);

// Minutes, seconds and hundredths, each truncated, joined by " : ".
std::string TimeText(std::int32_t t);
// The high-score caption for a best time t, at a run's start and on a new record.
std::string HighScoreCaption(std::int32_t t);

// The text after the last backslash of fn (fn whole when it has none), pumping events before
// each search. Kept with the window's procedures for its tests; the game has no use for it.
std::string CutPath(Window& window, std::string_view fn);

}  // namespace shell
