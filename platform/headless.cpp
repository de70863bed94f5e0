/*
 * Plays the platform's part in memory, with no window and no real waiting. Events are scheduled
 * against a simulated clock with At or ClickAt; PollEvent hands out the ones that are due, and
 * WaitForEvent moves that clock forward instead of sleeping. Drawn text, presents, message boxes
 * and clock reads are recorded as they happen, so that a caller can inspect them afterwards.
 */
#include "platform/headless.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace platform {

namespace {

// Counts UTF-8 code points; continuation bytes do not start a character.
int CountCodePoints(std::string_view s) {
  int n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

constexpr int kGlyphWidth = 8;

// Signed distance from `from` to `to` on the wrapping clock.
std::int32_t Ahead(std::uint32_t from, std::uint32_t to) {
  // Unsigned subtraction wraps, so from 0xFFFFFFF0 to 0x10 gives 32. The sign is right only while
  // the two times are less than 2^31 ticks apart.
  return static_cast<std::int32_t>(to - from);
}

}  // namespace

int HeadlessText::Draw(Image& target, int x, int y, std::string_view utf8, Pixel colour) {
  drawn.push_back({x, y, std::string(utf8), colour});
  const int n = CountCodePoints(utf8);
  for (int i = 0; i < n; ++i) {
    const int gx = x + i * kGlyphWidth;
    target.Line(gx + 1, y + 2, gx + 6, y + 2, colour);
    target.Line(gx + 1, y + 13, gx + 6, y + 13, colour);
    target.Line(gx + 1, y + 2, gx + 1, y + 13, colour);
    target.Line(gx + 6, y + 2, gx + 6, y + 13, colour);
  }
  return n * kGlyphWidth;
}

int HeadlessText::Width(std::string_view utf8) { return CountCodePoints(utf8) * kGlyphWidth; }

HeadlessPlatform::HeadlessPlatform(std::string folder_path) : folder_(std::move(folder_path)) {}

std::uint32_t HeadlessPlatform::Ticks() {
  ++tick_reads;
  // Taken before the callback, so a callback that moves the clock does not change this read.
  const std::uint32_t now = now_;
  if (on_ticks) on_ticks(now);
  return now;
}

void HeadlessPlatform::At(std::uint32_t when, Event e) {
  events_.push_back({when, next_order_++, e});
}

void HeadlessPlatform::ClickAt(std::uint32_t when, int x, int y, MouseButton b) {
  // Both share one time; the order number given by At keeps the press ahead of the release.
  At(when, {Event::Kind::MouseDown, 0, x, y, b});
  At(when, {Event::Kind::MouseUp, 0, x, y, b});
}

bool HeadlessPlatform::PollEvent(Event& out) {
  ++polls;
  auto due = events_.end();
  for (auto it = events_.begin(); it != events_.end(); ++it) {
    if (Ahead(it->when, now_) < 0) continue;  // not yet due
    // The list is unsorted, so the scan keeps the earliest due event, and among equal times the
    // one scheduled first.
    if (due == events_.end() || Ahead(it->when, due->when) > 0 ||
        (it->when == due->when && it->order < due->order))
      due = it;
  }
  if (due == events_.end()) return false;
  out = due->event;
  events_.erase(due);
  return true;
}

void HeadlessPlatform::WaitForEvent(std::uint32_t max_ms) {
  std::uint32_t step = max_ms;
  for (const Scheduled& s : events_) {
    const std::int32_t ahead = Ahead(now_, s.when);
    if (ahead <= 0) return;  // one is pending already
    // Stops at the nearest event: with max_ms 50 and an event 20 ahead, the clock moves 20 and
    // that event is due.
    step = std::min(step, static_cast<std::uint32_t>(ahead));
  }
  now_ += step;
}

void HeadlessPlatform::Present(const Image& shown, std::span<const Rect> changed) {
  ++presents;
  if (screen.Width() != shown.Width() || screen.Height() != shown.Height()) {
    screen = shown;  // the first present shows it all
    presented_pixels +=
        static_cast<std::uint64_t>(shown.Width()) * static_cast<std::uint64_t>(shown.Height());
    return;
  }
  for (const Rect& r : changed) {
    BitBlt(screen, r.x, r.y, r.w, r.h, shown, r.x, r.y, Rop::SrcCopy);
    // A negative size would become a huge unsigned number, hence the clamp to 0. Overlapping
    // rectangles count twice.
    presented_pixels +=
        static_cast<std::uint64_t>(std::max(r.w, 0)) * static_cast<std::uint64_t>(std::max(r.h, 0));
  }
}

Image HeadlessPlatform::LoadPicture(std::string_view name) {
  auto it = pictures_.find(name);
  if (it == pictures_.end()) {
    std::fprintf(stderr, "Rondelix: the picture %.*s is missing\n", static_cast<int>(name.size()),
                 name.data());
    // Throws, so the end iterator is never dereferenced below.
    EndNow();
  }
  return it->second;
}

MsgResult HeadlessPlatform::MessageBox(std::string_view message, std::string_view title,
                                       MsgIcon icon, MsgButtons buttons) {
  // Used only when no answer is queued; a queued one is taken as it is, without a check against
  // the buttons.
  MsgResult answer = buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Yes;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  messages.push_back({std::string(message), std::string(title), icon, buttons, answer});
  return answer;
}

void HeadlessPlatform::EndNow() {
  ended = true;
  throw ProgramEnded{};
}

}  // namespace platform
