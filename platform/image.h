#pragma once
// A persistent picture of 32-bit 0x00RRGGBB pixels and the three block transfers the game draws
// with.

#include <cstdint>
#include <vector>

namespace platform {

using Pixel = std::uint32_t;

constexpr Pixel Rgb(int r, int g, int b) {
  return (static_cast<Pixel>(r & 0xFF) << 16) | (static_cast<Pixel>(g & 0xFF) << 8) |
         static_cast<Pixel>(b & 0xFF);
}
constexpr int RedOf(Pixel p) { return static_cast<int>((p >> 16) & 0xFF); }
constexpr int GreenOf(Pixel p) { return static_cast<int>((p >> 8) & 0xFF); }
constexpr int BlueOf(Pixel p) { return static_cast<int>(p & 0xFF); }

constexpr Pixel kWhite = Rgb(255, 255, 255);
constexpr Pixel kBlack = Rgb(0, 0, 0);

// SRCCOPY, SRCPAINT (OR) and SRCAND (AND) of the raster operations.
enum class Rop { SrcCopy, SrcPaint, SrcAnd };

// A rectangle of pixels: its top-left corner and its size.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool operator==(const Rect&) const = default;
};
// The smallest rectangle holding both; an empty one adds nothing.
Rect Union(const Rect& a, const Rect& b);
// The part the two share; empty when they do not meet.
Rect Intersection(const Rect& a, const Rect& b);

class Image {
 public:
  Image() = default;
  Image(int width, int height, Pixel fill = kWhite);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }

  Pixel At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, Pixel p) {
    Mark(x, y, 1, 1);
    pixels_[Index(x, y)] = p & 0xFFFFFF;
  }
  // Counts the whole row as written.
  Pixel* Row(int y) {
    Mark(0, y, width_, 1);
    return pixels_.data() + Index(0, y);
  }
  const Pixel* Row(int y) const { return pixels_.data() + Index(0, y); }
  const std::vector<Pixel>& Pixels() const { return pixels_; }

  void Fill(Pixel p);
  // Clipped to the image.
  void FillRect(int x, int y, int w, int h, Pixel p);
  // Both end points included; clipped to the image.
  void Line(int x0, int y0, int x1, int y1, Pixel p);

  // The bounding box of every pixel written since the last TakeChanged; a new image counts as
  // written all over. The window composes and presents only what changed.
  Rect Changed() const;
  Rect TakeChanged();

  // The pictures alone: what was written when does not count.
  bool operator==(const Image& other) const {
    return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
  }

 private:
  friend void BitBlt(Image&, int, int, int, int, const Image&, int, int, Rop);
  // Clipped to the image by the caller.
  void Mark(int x, int y, int w, int h) {
    if (x < changed_x0_) changed_x0_ = x;
    if (y < changed_y0_) changed_y0_ = y;
    if (x + w > changed_x1_) changed_x1_ = x + w;
    if (y + h > changed_y1_) changed_y1_ = y + h;
  }

  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
  // The changed box as its corners, the far ones excluded; x1 <= x0 when nothing changed.
  int changed_x0_ = 0, changed_y0_ = 0, changed_x1_ = width_, changed_y1_ = height_;
};

// Block transfer of a w×h rectangle; the parts outside either image are clipped.
// Source and destination may be the same image only when the rectangles do not overlap.
void BitBlt(Image& dst, int dx, int dy, int w, int h, const Image& src, int sx, int sy, Rop rop);

// A masked sprite: the mask ORed in, then the image ANDed, both w×h from the same sheet.
void DrawMasked(Image& target, int x, int y, int w, int h, const Image& sheet, int mask_x,
                int mask_y, int image_x, int image_y);

}  // namespace platform
