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

class Image {
 public:
  Image() = default;
  Image(int width, int height, Pixel fill = kWhite);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }

  Pixel At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, Pixel p) { pixels_[Index(x, y)] = p & 0xFFFFFF; }
  Pixel* Row(int y) { return pixels_.data() + Index(0, y); }
  const Pixel* Row(int y) const { return pixels_.data() + Index(0, y); }
  const std::vector<Pixel>& Pixels() const { return pixels_; }

  void Fill(Pixel p);
  // Clipped to the image.
  void FillRect(int x, int y, int w, int h, Pixel p);
  // Both end points included; clipped to the image.
  void Line(int x0, int y0, int x1, int y1, Pixel p);

  bool operator==(const Image&) const = default;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

// Block transfer of a w×h rectangle; the parts outside either image are clipped.
// Source and destination may be the same image only when the rectangles do not overlap.
void BitBlt(Image& dst, int dx, int dy, int w, int h, const Image& src, int sx, int sy, Rop rop);

// A masked sprite: the mask ORed in, then the image ANDed, both w×h from the same sheet.
void DrawMasked(Image& target, int x, int y, int w, int h, const Image& sheet, int mask_x,
                int mask_y, int image_x, int image_y);

}  // namespace platform
