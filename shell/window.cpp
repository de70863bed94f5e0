/*
 * Keeps the picture of the game's window and passes its input on. Drawing goes into persistent
 * images; the compose functions carry it into screen_ and record the touched rectangles in
 * changed_, and Present hands both to the platform. Image drawing therefore stays unseen until a
 * refresh, while label setters present at once. Where the platform shows no pictures screen_ is
 * empty and composition is skipped. Input runs from PumpEvents through Dispatch to the handlers,
 * which write the shared key table, call the Save hook or end the program.
 */
#include "shell/window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace shell {

using platform::BitBlt;
using platform::Rgb;
using platform::Rop;

namespace {

constexpr Pixel kDisabledText = Rgb(128, 128, 128);
constexpr Pixel kDisabledShadow = Rgb(255, 255, 255);
constexpr std::size_t kMostRects = 8;  // more changed parts than this are presented as one

// An image of the window's own, white; none at all where nobody looks.
Image OwnImage(const platform::Platform& p, int width, int height) {
  return p.ShowsPictures() ? Image(width, height, platform::kWhite) : Image();
}

PictureBox Box(const platform::Platform& p, int left, int top, int width, int height,
               bool visible) {
  return PictureBox{
      left, top, width, height, visible, OwnImage(p, width, height), platform::kWhite};
}

// Where a box lies in its container.
platform::Rect PlaceOf(const PictureBox& box) { return {box.left, box.top, box.width, box.height}; }

// An auto-sized box takes the size of its picture.
PictureBox PictureBoxOf(platform::Platform& p, std::string_view file, int left, int top,
                        bool visible) {
  Image picture = p.LoadPicture(file);
  // Braced initialisers are evaluated left to right, so the width and height are read before the
  // picture is moved away.
  PictureBox box{
      left, top, picture.Width(), picture.Height(), visible, std::move(picture), platform::kWhite};
  return box;
}

// The right and bottom edges are exclusive: the exit label at (632, 4), 81 by 17, takes x from 632
// to 712 and y from 4 to 20.
bool Inside(const Label& l, int x, int y) {
  return x >= l.left && x < l.left + l.width && y >= l.top && y < l.top + l.height;
}

}  // namespace

// Boxes made by Box and the window's own images are empty when no pictures are shown, but the
// picture files are loaded either way, because their boxes take their sizes from them.
Window::Window(platform::Platform& p, KeyTable& keys)
    : platform(p),
      image(OwnImage(p, kWindowWidth, kWindowHeight)),
      StatusLine(Box(p, 1, 1, 273, 23, true)),
      Snapshot(Box(p, 56, 40, 720, 576, false)),
      TileSheet(PictureBoxOf(p, kTileSheetFile, 16, 592, false)),
      Playfield(Box(p, 0, 24, 720, 576, true)),
      GoalSheet(PictureBoxOf(p, kGoalSheetFile, 400, 296, false)),
      MissSheet(PictureBoxOf(p, kMissSheetFile, 304, 240, false)),
      DigitSheet(PictureBoxOf(p, kDigitSheetFile, 256, 472, false)),
      MenuPicture(PictureBoxOf(p, kMenuFile, 136, 272, true)),
      TitleLogo(PictureBoxOf(p, kTitleFile, 16, 48, true)),
      BestTimeCaption{280, 2, 225, 22, "", platform::kWhite, platform::kBlack, true, false, false},
      ExitControl{632, 4, 81, 17, "終了", Rgb(0, 0, 192), platform::kWhite, false, true, true},
      SaveControl{544, 4, 81, 17, "セーブ", Rgb(192, 0, 0), platform::kWhite, false, true, true},
      KeyState(keys),
      screen_(OwnImage(p, kWindowWidth, kWindowHeight)) {}

void Window::Show() {
  platform.ShowWindow();
  Refresh();
}

void Window::SetBackColour(Pixel colour) {
  back_colour = colour;
  image.Fill(colour);
}

void Window::Line(int x0, int y0, int x1, int y1, Pixel colour) {
  image.Line(x0, y0, x1, y1, colour);
}

// Paints back to front: window image, status line, playfield, the visible boxes over it, then the
// labels. Box places are relative to the playfield, hence the added offset. Snapshot and TileSheet
// are never painted.
void Window::ComposeAll(Image& target) const {
  BitBlt(target, 0, 0, kWindowWidth, kWindowHeight, image, 0, 0, Rop::SrcCopy);
  BitBlt(target, StatusLine.left, StatusLine.top, StatusLine.width, StatusLine.height,
         StatusLine.image, 0, 0, Rop::SrcCopy);
  BitBlt(target, Playfield.left, Playfield.top, Playfield.width, Playfield.height, Playfield.image,
         0, 0, Rop::SrcCopy);
  for (const PictureBox* child : PlayfieldBoxes())
    if (child->visible)
      BitBlt(target, Playfield.left + child->left, Playfield.top + child->top, child->width,
             child->height, child->image, 0, 0, Rop::SrcCopy);
  for (const Label* l : {&BestTimeCaption, &ExitControl, &SaveControl}) ComposeLabel(target, *l);
}

Image Window::FullComposition() const {
  Image full(kWindowWidth, kWindowHeight);
  ComposeAll(full);
  return full;
}

// Brings one part of the playfield to the screen. With no visible box over the part, the playfield
// is compared with the screen directly; otherwise the finished mix is built off screen first, so
// that a box's unchanged pixels do not count as differences.
void Window::ComposePlayfield(platform::Rect area) {
  if (screen_.Empty()) return;  // nobody looks
  area = platform::Intersection(area, {0, 0, Playfield.width, Playfield.height});
  if (area.Empty()) return;
  const auto boxes = PlayfieldBoxes();
  const bool covered = std::any_of(boxes.begin(), boxes.end(), [&](const PictureBox* child) {
    return child->visible && !platform::Intersection(area, PlaceOf(*child)).Empty();
  });
  if (!covered) {
    ComposeDifferences(Playfield.image, area, Playfield.left + area.x, Playfield.top + area.y);
    return;
  }
  // The playfield with the boxes over it, in the playfield's own pixels, kept from one
  // composition to the next.
  if (covered_.Empty()) covered_ = Image(Playfield.width, Playfield.height);
  // Only the requested part is renewed. The rest of covered_ may be stale, which does no harm
  // because only this part is read below.
  BitBlt(covered_, area.x, area.y, area.w, area.h, Playfield.image, area.x, area.y, Rop::SrcCopy);
  for (const PictureBox* child : boxes) {
    if (!child->visible) continue;
    const platform::Rect over = platform::Intersection(area, PlaceOf(*child));
    if (over.Empty()) continue;
    // The source position is relative to the box: with the menu picture at left 136 and an overlap
    // starting at x = 150, copying starts at its column 14.
    BitBlt(covered_, over.x, over.y, over.w, over.h, child->image, over.x - child->left,
           over.y - child->top, Rop::SrcCopy);
  }
  ComposeDifferences(covered_, area, Playfield.left + area.x, Playfield.top + area.y);
}

// Does no clipping of its own, so callers must pass a part that lies inside both the source and
// the window.
void Window::ComposeDifferences(const Image& source, platform::Rect from, int x, int y) {
  if (screen_.Empty()) return;  // nobody looks
  // The bounding box of the pixels that differ from the screen, in `from`.
  int x0 = from.w, x1 = 0, y0 = from.h, y1 = 0;
  for (int row = 0; row < from.h; ++row) {
    const Pixel* now = screen_.Row(y + row) + x;
    const Pixel* next = source.Row(from.y + row) + from.x;
    // Skipping equal rows also guarantees that the two scans below stop, since a row that gets
    // there has a differing pixel.
    if (std::memcmp(now, next, static_cast<std::size_t>(from.w) * sizeof(Pixel)) == 0) continue;
    int first = 0, last = from.w;
    while (now[first] == next[first]) ++first;
    while (now[last - 1] == next[last - 1]) --last;
    // The right and bottom bounds are exclusive. If pixels 3 to 6 of a row differ, first is 3 and
    // last is 7, giving a width of 4.
    x0 = std::min(x0, first), x1 = std::max(x1, last);
    y0 = std::min(y0, row), y1 = row + 1;
  }
  // With no differing row, x0 is still the full width and x1 still 0, so nothing is copied or
  // recorded.
  if (x1 <= x0) return;
  BitBlt(screen_, x + x0, y + y0, x1 - x0, y1 - y0, source, from.x + x0, from.y + y0, Rop::SrcCopy);
  changed_.push_back({x + x0, y + y0, x1 - x0, y1 - y0});
}

// Taking the changes uses them up, so the caller must compose the returned area or repaint
// everything, as Refresh does. Hidden boxes are asked too, but their changes are not added to the
// area.
platform::Rect Window::TakePlayfieldChanges() {
  platform::Rect area = Playfield.image.TakeChanged();
  for (PictureBox* child : PlayfieldBoxes()) {
    const platform::Rect c = child->image.TakeChanged();
    // A hidden box's changes show when it is shown, all of it at once.
    if (child->visible && !c.Empty())
      area = platform::Union(area, {child->left + c.x, child->top + c.y, c.w, c.h});
  }
  return area;
}

void Window::ComposeChangedPart(PictureBox& box) {
  // The window's rectangle is expressed in the box's own pixels: for the status line at (1, 1) it
  // starts at (-1, -1). This is the clipping that ComposeDifferences relies on.
  const platform::Rect c = platform::Intersection(
      box.image.TakeChanged(), {-box.left, -box.top, kWindowWidth, kWindowHeight});
  if (!c.Empty()) ComposeDifferences(box.image, c, box.left + c.x, box.top + c.y);
}

// Joining the parts may take in unchanged pixels between them; that costs only copying, as screen_
// holds the current picture there too.
void Window::Present() {
  if (changed_.empty()) return;
  if (changed_.size() > kMostRects) {
    platform::Rect all;
    for (const platform::Rect& r : changed_) all = platform::Union(all, r);
    changed_.assign(1, all);
  }
  platform.Present(screen_, changed_);
  changed_.clear();
}

// Works in the order background, border, text. A transparent label takes its background from the
// window's own image, which wipes out the previous caption.
void Window::ComposeLabel(Image& target, const Label& l) const {
  if (l.transparent)
    BitBlt(target, l.left, l.top, l.width, l.height, image, l.left, l.top, Rop::SrcCopy);
  else
    target.FillRect(l.left, l.top, l.width, l.height, l.back_colour);
  if (l.border) {
    target.Line(l.left, l.top, l.left + l.width - 1, l.top, platform::kBlack);
    target.Line(l.left, l.top + l.height - 1, l.left + l.width - 1, l.top + l.height - 1,
                platform::kBlack);
    target.Line(l.left, l.top, l.left, l.top + l.height - 1, platform::kBlack);
    target.Line(l.left + l.width - 1, l.top, l.left + l.width - 1, l.top + l.height - 1,
                platform::kBlack);
  }
  if (l.caption.empty()) return;
  // The text is drawn into the inside of the border only: it never spills over the
  // neighbours, and the 16-pixel line in a 17-pixel label cannot break the bottom border.
  platform::TextRenderer& font = platform.Text();
  const int inset = l.border ? 1 : 0;
  const int inner_width = l.width - 2 * inset, inner_height = l.height - 2 * inset;
  // The scratch image starts as a copy of the label's inside, so the background survives around
  // the letters when it is copied back.
  Image text(inner_width, inner_height);
  BitBlt(text, 0, 0, inner_width, inner_height, target, l.left + inset, l.top + inset,
         Rop::SrcCopy);
  // Where the text starts in the label, then in the inside.
  const int x = (l.centred ? (l.width - font.Width(l.caption)) / 2 : inset) - inset;
  // For a 16-pixel line, a 22-pixel label without border gives y = 3. A bordered 17-pixel label
  // gives max(1, 0) - 1 = 0, the first row inside the border.
  const int y = std::max(inset, (l.height - font.LineHeight()) / 2) - inset;
  if (l.enabled) {
    font.Draw(text, x, y, l.caption, l.fore_colour);
  } else {
    // The white shadow goes first, one pixel right and down, so that the grey text lies on top of
    // it.
    font.Draw(text, x + 1, y + 1, l.caption, kDisabledShadow);
    font.Draw(text, x, y, l.caption, kDisabledText);
  }
  BitBlt(target, l.left + inset, l.top + inset, inner_width, inner_height, text, 0, 0,
         Rop::SrcCopy);
}

// Records the whole label without comparing pixels and presents at once, together with any parts
// still waiting, such as a rewritten status line.
void Window::ShowLabel(const Label& l) {
  if (screen_.Empty()) return;  // nobody looks
  ComposeLabel(screen_, l);
  changed_.push_back({l.left, l.top, l.width, l.height});
  Present();
}

void Window::Refresh() {
  // Everything is composed afresh: no change is left over.
  TakePlayfieldChanges();
  StatusLine.image.TakeChanged();
  if (screen_.Empty()) return;  // nobody looks
  // Although the whole window is composed, only the box around the differing pixels reaches
  // screen_ and the platform.
  ComposeDifferences(FullComposition(), {0, 0, kWindowWidth, kWindowHeight}, 0, 0);
  Present();
}

// The playfield goes its own way because boxes may lie over it. Present runs even when the given
// box is hidden, so parts composed earlier, for instance by ShowStatus, are shown then.
void Window::RefreshPicture(PictureBox& box) {
  if (&box == &Playfield)
    ComposePlayfield(TakePlayfieldChanges());
  else if (box.visible)
    ComposeChangedPart(box);
  Present();
}

void Window::SetVisible(PictureBox& box, bool visible) {
  const bool changes = box.visible != visible;
  // The flag must be set before the changes are collected, since TakePlayfieldChanges counts only
  // boxes that are visible at that moment.
  box.visible = visible;
  platform::Rect area = TakePlayfieldChanges();
  const auto boxes = PlayfieldBoxes();
  // A box over the playfield that appears or goes changes all the place it covers.
  if (changes && std::find(boxes.begin(), boxes.end(), &box) != boxes.end())
    area = platform::Union(area, PlaceOf(box));
  ComposePlayfield(area);
  Present();
}

void Window::SetPictureBackColour(PictureBox& box, Pixel colour) {
  box.back_colour = colour;
  box.image.Fill(colour);
}

void Window::ClearPicture(PictureBox& box) { box.image.Fill(box.back_colour); }

// Draws into the box's persistent image over what is there; earlier text stays unless the box is
// cleared first.
void Window::Print(PictureBox& box, int x, int y, std::string_view text) {
  platform.Text().Draw(box.image, x, y, text, box.fore_colour);
}

void Window::SetCaption(Label& label, std::string caption) {
  label.caption = std::move(caption);
  ShowLabel(label);
}

void Window::SetForeColour(Label& label, Pixel colour) {
  label.fore_colour = colour;
  ShowLabel(label);
}

void Window::SetEnabled(Label& label, bool enabled) {
  label.enabled = enabled;
  ShowLabel(label);
}

void Window::KeyDown(int key_code, int /*shift*/) {
  // KeyState has 256 entries, so a code outside 0 to 255 is dropped before it can index past the
  // table.
  if (key_code < 0 || key_code > 255) return;
  KeyState[static_cast<std::size_t>(key_code)] = -1;
  if (key_code == platform::kKeyEscape) platform.EndNow();
}

void Window::KeyUp(int key_code, int /*shift*/) {
  if (key_code < 0 || key_code > 255) return;
  KeyState[static_cast<std::size_t>(key_code)] = 0;
}

void Window::QueryUnload() {
  platform.EndNow();
  std::abort();  // not reached: EndNow does not return
}

void Window::ExitControl_Click() {
  platform.EndNow();
  std::abort();  // not reached: EndNow does not return
}

void Window::Dispatch(const platform::Event& e) {
  using Kind = platform::Event::Kind;
  switch (e.kind) {
    case Kind::KeyDown:
      KeyDown(e.key, 0);
      break;
    case Kind::KeyUp:
      KeyUp(e.key, 0);
      break;
    case Kind::MouseDown:
      if (Inside(SaveControl, e.x, e.y) && SaveControl.enabled) {
        // The hook is empty until a Scores object sets it and again after that object is gone;
        // calling an empty std::function would throw.
        if (SaveControl_MouseDown) SaveControl_MouseDown(e.button);
      } else if (Inside(ExitControl, e.x, e.y) && e.button == platform::MouseButton::Left) {
        label2_pressed_ = true;
      }
      break;
    case Kind::MouseUp: {
      // A click is a left press and release over the same control.
      const bool click = label2_pressed_ && e.button == platform::MouseButton::Left &&
                         Inside(ExitControl, e.x, e.y);
      // A left release anywhere ends the press, so pressing on the exit label and letting go
      // elsewhere cannot arm a later click.
      if (e.button == platform::MouseButton::Left) label2_pressed_ = false;
      if (click) ExitControl_Click();
      break;
    }
    case Kind::CloseRequest:
      QueryUnload();
  }
}

void Window::PumpEvents() {
  platform::Event e;
  while (platform.PollEvent(e)) Dispatch(e);
}

void Window::Wait(std::int32_t Time) {
  const std::uint32_t start = timeGetTime();
  for (;;) {
    // Unsigned subtraction stays right when the clock wraps: from 4294967290 to 10 it gives 16.
    const std::uint32_t elapsed = timeGetTime() - start;
    // Zero and negative times must be caught before the cast, which would turn -1 into a wait of
    // about 49 days.
    if (Time <= 0 || elapsed >= static_cast<std::uint32_t>(Time)) return;
    PumpEvents();
    // Block on the event queue instead of spinning, but never past the deadline.
    platform.WaitForEvent(static_cast<std::uint32_t>(Time) - elapsed);
  }
}

void Window::ShowStatus(std::int16_t CourseNo, std::int32_t elapsed) {
  // CourseNo counts from zero, so course 0 is shown as 1. The line is cleared first because Print
  // would draw the new digits over the old ones.
  ClearPicture(StatusLine);
  Print(StatusLine, 10, 2, "コース " + std::to_string(CourseNo + 1));
  Print(StatusLine, 100, 2, "経過時間： " + TimeText(elapsed));
  ComposeChangedPart(StatusLine);
}

// Only one-character results are padded: 7 gives "07", while 100 and -5 stay as they are.
std::string TwoDigits(std::int32_t v) {
  std::string s = std::to_string(v);
  return s.size() == 1 ? "0" + s : s;
}

// For t = 83456 the parts are 1 minute, 23 seconds and 456 / 10 = 45 hundredths, giving "01 : 23 :
// 45". Minutes are not carried into hours.
std::string TimeText(std::int32_t t) {
  const std::int32_t minutes = t / 60000;
  const std::int32_t seconds = (t - 60000 * minutes) / 1000;
  const std::int32_t hundredths = (t - 60000 * minutes - 1000 * seconds) / 10;
  return TwoDigits(minutes) + " : " + TwoDigits(seconds) + " : " + TwoDigits(hundredths);
}

std::string HighScoreCaption(std::int32_t t) { return "HighScore： " + TimeText(t); }

// For "a\b.bmp" the first search finds the backslash at 1 and moves pos to 2; the second finds
// none and returns "b.bmp". A trailing backslash gives an empty string, as substr accepts a start
// equal to the length.
std::string CutPath(Window& window, std::string_view fn) {
  std::size_t pos = 0;
  for (;;) {
    window.PumpEvents();
    const std::size_t slash = fn.find('\\', pos);
    if (slash == std::string_view::npos) return std::string(fn.substr(pos));
    pos = slash + 1;
  }
}

}  // namespace shell
