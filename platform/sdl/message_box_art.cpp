/*
 * Lays out and paints a modal message box using only pixel and font operations. LayOutBox measures
 * the text, title and captions and returns a BoxLayout with coordinates counted from the box's own
 * top-left corner. DrawBox then paints that layout into an image without changing it, so one
 * layout can serve many repaints as the focus or the pressed button changes. Both must be given
 * the same font, because the positions come from its measured widths and line height.
 */
#include "platform/sdl/message_box_art.h"

#include <algorithm>

namespace platform::sdl {

namespace {

constexpr Pixel kFace = Rgb(192, 192, 192);
constexpr Pixel kLight = Rgb(223, 223, 223);
constexpr Pixel kShadow = Rgb(128, 128, 128);
constexpr Pixel kCaption = Rgb(0, 0, 128);
constexpr Pixel kWarningYellow = Rgb(255, 255, 0);
constexpr Pixel kInformationBlue = Rgb(0, 0, 255);

constexpr int kFrame = 3;  // two bevel lines and a line of face colour
constexpr int kCaptionHeight = 18;
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconGap = 14;
constexpr int kButtonHeight = 23;
constexpr int kButtonMinWidth = 75;
constexpr int kButtonGap = 8;
constexpr int kMinWidth = 180;

// Splits at each '\n' and drops one '\r' before it, so "a\r\nb" gives "a" and "b". Empty text
// gives one empty line and a final '\n' adds another, so the result is never empty.
std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    std::string line(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// Light on the top and left edges, dark on the bottom and right.
void Bevel(Image& img, const Box& b, Pixel top_left, Pixel bottom_right) {
  // These are the last column and row inside the box. The light lines are given ends one pixel
  // short and the dark ones come last, so the top-right and bottom-left corners take the dark
  // colour.
  const int right = b.x + b.w - 1, bottom = b.y + b.h - 1;
  img.Line(b.x, b.y, right - 1, b.y, top_left);
  img.Line(b.x, b.y, b.x, bottom - 1, top_left);
  img.Line(b.x, bottom, right, bottom, bottom_right);
  img.Line(right, b.y, right, bottom, bottom_right);
}

Box Inset(const Box& b, int by) { return {b.x + by, b.y + by, b.w - 2 * by, b.h - 2 * by}; }

void DottedFrame(Image& img, const Box& b) {
  for (int x = b.x; x < b.x + b.w; x += 2) {
    img.Set(x, b.y, kBlack);
    img.Set(x, b.y + b.h - 1, kBlack);
  }
  for (int y = b.y; y < b.y + b.h; y += 2) {
    img.Set(b.x, y, kBlack);
    img.Set(b.x + b.w - 1, y, kBlack);
  }
}

void DrawButton(Image& img, TextRenderer& font, const BoxButton& button, bool focused,
                bool pressed) {
  // A focused button gives its outermost pixel to a black border and the bevel moves in by one.
  // The caption stays put: with width 75 and a caption of 20 the offset is 55 / 2 = 27 unfocused,
  // and 1 + 53 / 2 = 27 focused.
  Box face = button.area;
  img.FillRect(face.x, face.y, face.w, face.h, kFace);
  if (focused) {
    Bevel(img, face, kBlack, kBlack);
    face = Inset(face, 1);
  }
  if (pressed) {
    Bevel(img, face, kShadow, kShadow);
  } else {
    Bevel(img, face, kWhite, kBlack);
    Bevel(img, Inset(face, 1), kLight, kShadow);
  }
  const int shift = pressed ? 1 : 0;
  const int tx = face.x + (face.w - font.Width(button.caption)) / 2 + shift;
  const int ty = face.y + (face.h - font.LineHeight()) / 2 + shift;
  font.Draw(img, tx, ty, button.caption, kBlack);
  if (focused) DottedFrame(img, Inset(face, 3));
}

// A yellow warning triangle with a black "!".
void DrawExclamation(Image& img, const Box& at) {
  const int apex_x = at.x + at.w / 2, top = at.y + 1, bottom = at.y + at.h - 2;
  for (int y = top; y <= bottom; ++y) {
    // Multiplying before dividing keeps the slope in whole numbers. For a 32-pixel icon, bottom -
    // top is 29 and half runs from 0 to 15; ten rows down it is 10 * 15 / 29 = 5.
    const int half = (y - top) * (at.w / 2 - 1) / (bottom - top);
    img.Line(apex_x - half, y, apex_x + half - 1, y, kWarningYellow);
  }
  // The outline goes over the fill, covering its stepped edges.
  img.Line(apex_x - 1, top, at.x + 1, bottom, kBlack);
  img.Line(apex_x, top, at.x + at.w - 2, bottom, kBlack);
  img.Line(at.x + 1, bottom, at.x + at.w - 2, bottom, kBlack);
  img.FillRect(apex_x - 2, at.y + 10, 4, 12, kBlack);
  img.FillRect(apex_x - 2, at.y + 24, 4, 4, kBlack);
}

// A blue disc with a white "i".
void DrawInformation(Image& img, const Box& at) {
  // The centre of an even-sized icon falls between pixels, so distances are doubled to stay whole,
  // and the squared radius is therefore multiplied by 4. At size 32 the limit is 1024: pixel (0,
  // 15) gives 961 + 1 and is inside, the corner (0, 0) gives 961 + 961 and is outside.
  const int r2 = (at.w / 2) * (at.w / 2);
  for (int y = 0; y < at.h; ++y)
    for (int x = 0; x < at.w; ++x) {
      const int dx = 2 * x + 1 - at.w, dy = 2 * y + 1 - at.h;  // doubled, from the centre
      if (dx * dx + dy * dy <= 4 * r2) img.Set(at.x + x, at.y + y, kInformationBlue);
    }
  const int cx = at.x + at.w / 2;
  img.FillRect(cx - 2, at.y + 6, 4, 4, kWhite);
  img.FillRect(cx - 2, at.y + 12, 4, 14, kWhite);
}

}  // namespace

// Sizes come before positions: the box width depends on the button widths, and the buttons can be
// centred only once that width is known. Lines are not wrapped, so the longest one widens the box.
BoxLayout LayOutBox(TextRenderer& font, std::string_view text, std::string_view title,
                    MsgButtons buttons) {
  BoxLayout l;
  l.title = std::string(title);
  l.lines = LinesOf(text);
  const int line_height = font.LineHeight();
  int text_w = 0;
  for (const std::string& line : l.lines) text_w = std::max(text_w, font.Width(line));
  const int text_h = line_height * static_cast<int>(l.lines.size());

  if (buttons == MsgButtons::YesNo)
    l.buttons = {{{}, MsgResult::Yes, "はい"}, {{}, MsgResult::No, "いいえ"}};
  else
    l.buttons = {{{}, MsgResult::Ok, "OK"}};
  // Starting one gap below zero cancels the extra gap the loop adds. Two buttons of 75 give -8 +
  // 83 + 83 = 158.
  int buttons_w = -kButtonGap;
  for (BoxButton& b : l.buttons) {
    b.area.w = std::max(kButtonMinWidth, font.Width(b.caption) + 16);
    b.area.h = kButtonHeight;
    buttons_w += b.area.w + kButtonGap;
  }

  const int body_top = kFrame + kCaptionHeight + kMargin;
  l.icon = {kFrame + kMargin, body_top, kIconSize, kIconSize};
  l.text_x = l.icon.x + kIconSize + kIconGap;
  // Text shorter than the icon is centred beside it: one line of 12 starts (32 - 12) / 2 = 10
  // lower. Taller text starts level with the icon and pushes the buttons down.
  l.text_y = body_top + std::max(0, (kIconSize - text_h) / 2);
  const int buttons_y = body_top + std::max(kIconSize, text_h) + kMargin + 2;

  // The widest need wins. Two 75-pixel buttons need 158 + 30 = 188, which beats the minimum of
  // 180, while a single one needs only 105.
  l.width = std::max({l.text_x + text_w + kMargin + kFrame, buttons_w + 2 * (kMargin + kFrame),
                      font.Width(l.title) + 40, kMinWidth});
  l.height = buttons_y + kButtonHeight + kMargin + kFrame;
  l.caption_bar = {kFrame, kFrame, l.width - 2 * kFrame, kCaptionHeight};
  int x = (l.width - buttons_w) / 2;
  for (BoxButton& b : l.buttons) {
    b.area.x = x;
    b.area.y = buttons_y;
    x += b.area.w + kButtonGap;
  }
  return l;
}

// Paints from back to front, since later steps cover earlier ones. `focused` and `pressed` are
// indexes into the layout's buttons; a value that matches none, such as -1, leaves them all plain.
void DrawBox(Image& img, const BoxLayout& l, TextRenderer& font, MsgIcon icon, int focused,
             int pressed) {
  img.Fill(kFace);
  const Box whole{0, 0, l.width, l.height};
  Bevel(img, whole, kLight, kBlack);
  Bevel(img, Inset(whole, 1), kWhite, kShadow);

  const Box& bar = l.caption_bar;
  img.FillRect(bar.x, bar.y, bar.w, bar.h, kCaption);
  font.Draw(img, bar.x + 4, bar.y + (bar.h - font.LineHeight()) / 2, l.title, kWhite);

  // Any icon other than Exclamation is drawn as the information disc.
  if (icon == MsgIcon::Exclamation)
    DrawExclamation(img, l.icon);
  else
    DrawInformation(img, l.icon);
  int y = l.text_y;
  for (const std::string& line : l.lines) {
    font.Draw(img, l.text_x, y, line, kBlack);
    y += font.LineHeight();
  }
  for (std::size_t i = 0; i < l.buttons.size(); ++i)
    DrawButton(img, font, l.buttons[i], static_cast<int>(i) == focused,
               static_cast<int>(i) == pressed);
}

}  // namespace platform::sdl
