#pragma once
// The platform without a window: a clock the test sets, events scripted at clock times,
// pictures held in memory, message-box answers scripted and recorded, and an end of the
// program that a test can watch (EndNow throws ProgramEnded).

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

// Draws each character as a small hollow box and remembers every text it was asked to draw.
class HeadlessText : public TextRenderer {
 public:
  struct Drawn {
    int x, y;
    std::string text;
    Pixel colour;
  };
  int Draw(Image& target, int x, int y, std::string_view utf8, Pixel colour) override;
  int Width(std::string_view utf8) override;
  int LineHeight() override { return 16; }
  std::vector<Drawn> drawn;
};

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(std::string folder_path = ".");

  // Clock.
  std::uint32_t Ticks() override;
  void SetTicks(std::uint32_t now) { now_ = now; }
  void Advance(std::uint32_t ms) { now_ += ms; }
  // Called on every clock reading with the value read; lets a test make work take time.
  std::function<void(std::uint32_t)> on_ticks;
  int tick_reads = 0;

  // Events: each is delivered by PollEvent once the clock has reached its time.
  void At(std::uint32_t when, Event e);
  void KeyDownAt(std::uint32_t when, int key) { At(when, {Event::Kind::KeyDown, key}); }
  void KeyUpAt(std::uint32_t when, int key) { At(when, {Event::Kind::KeyUp, key}); }
  void ClickAt(std::uint32_t when, int x, int y, MouseButton b = MouseButton::Left);
  bool PollEvent(Event& out) override;
  // Moves the clock to the next scripted event or by max_ms, whichever is sooner.
  void WaitForEvent(std::uint32_t max_ms) override;
  std::size_t PendingEvents() const { return events_.size(); }
  int polls = 0;

  void ShowWindow() override { ++shows; }
  // Copies only the changed parts, as a window's surface keeps what it showed: a part left out
  // that did change shows as a difference from the composed picture.
  void Present(const Image& screen, std::span<const Rect> changed) override;
  int shows = 0;
  int presents = 0;
  std::uint64_t presented_pixels = 0;  // the area of every part presented, added up
  Image screen;                        // what the window shows after the last present

  TextRenderer& Text() override { return text; }
  HeadlessText text;

  // Pictures come from AddPicture; a missing one ends the program.
  void AddPicture(std::string name, Image image) { pictures_[std::move(name)] = std::move(image); }
  Image LoadPicture(std::string_view name) override;

  struct Message {
    std::string text, title;
    MsgIcon icon;
    MsgButtons buttons;
    MsgResult answer;
  };
  // Answers are taken in order; with none left a box answers its default button (OK or Yes).
  std::deque<MsgResult> answers;
  std::vector<Message> messages;
  MsgResult MessageBox(std::string_view text, std::string_view title, MsgIcon icon,
                       MsgButtons buttons) override;

  Folder& ProgramFolder() override { return folder_; }

  [[noreturn]] void EndNow() override;
  bool ended = false;

 private:
  struct Scheduled {
    std::uint32_t when;
    std::uint64_t order;
    Event event;
  };
  std::uint32_t now_ = 0;
  std::uint64_t next_order_ = 0;
  std::vector<Scheduled> events_;  // kept sorted by (when, order)
  std::map<std::string, Image, std::less<>> pictures_;
  Folder folder_;
};

}  // namespace platform
