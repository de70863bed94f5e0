#include "platform/image.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

Image::Image(int width, int height, Pixel fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill & 0xFFFFFF) {
}

Rect Union(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersection(const Rect& a, const Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Image::Changed() const {
  if (changed_x1_ <= changed_x0_ || changed_y1_ <= changed_y0_) return {};
  return {changed_x0_, changed_y0_, changed_x1_ - changed_x0_, changed_y1_ - changed_y0_};
}

Rect Image::TakeChanged() {
  const Rect changed = Changed();
  changed_x0_ = width_, changed_y0_ = height_, changed_x1_ = 0, changed_y1_ = 0;
  return changed;
}

void Image::Fill(Pixel p) {
  Mark(0, 0, width_, height_);
  std::fill(pixels_.begin(), pixels_.end(), p & 0xFFFFFF);
}

void Image::FillRect(int x, int y, int w, int h, Pixel p) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  if (x1 <= x0 || y1 <= y0) return;
  Mark(x0, y0, x1 - x0, y1 - y0);
  for (int yy = y0; yy < y1; ++yy)
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(Index(x0, yy)),
              pixels_.begin() + static_cast<std::ptrdiff_t>(Index(x1, yy)), p & 0xFFFFFF);
}

void Image::Line(int x0, int y0, int x1, int y1, Pixel p) {
  // Bresenham, so diagonal lines also come out exact.
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    if (x0 >= 0 && y0 >= 0 && x0 < width_ && y0 < height_) Set(x0, y0, p);
    if (x0 == x1 && y0 == y1) break;
    // Taken once, so both tests see the same error although the first changes err. When both pass,
    // the step is diagonal: (0,0) to (2,1) visits (0,0), (1,1), (2,1).
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void BitBlt(Image& dst, int dx, int dy, int w, int h, const Image& src, int sx, int sy, Rop rop) {
  // Clip against the source first, then against the destination, moving both corners together.
  if (sx < 0) dx -= sx, w += sx, sx = 0;
  if (sy < 0) dy -= sy, h += sy, sy = 0;
  if (dx < 0) sx -= dx, w += dx, dx = 0;
  if (dy < 0) sy -= dy, h += dy, dy = 0;
  w = std::min({w, src.Width() - sx, dst.Width() - dx});
  h = std::min({h, src.Height() - sy, dst.Height() - dy});
  if (w <= 0 || h <= 0) return;
  // A transfer marks only the rows it changes: putting back what is mostly there already (a
  // banner's background or the menu's digits, pass after pass) leaves little to compose.
  int first_changed = h, last_changed = -1;
  for (int row = 0; row < h; ++row) {
    const Pixel* s = src.Row(sy + row) + sx;
    Pixel* d = dst.pixels_.data() + dst.Index(dx, dy + row);
    bool changed = false;
    switch (rop) {
      case Rop::SrcCopy:
        changed = !std::equal(s, s + w, d);
        if (changed) std::copy(s, s + w, d);
        break;
      case Rop::SrcPaint:
        for (int i = 0; i < w; ++i) {
          const Pixel p = d[i] | s[i];
          changed |= p != d[i];
          d[i] = p;
        }
        break;
      case Rop::SrcAnd:
        for (int i = 0; i < w; ++i) {
          const Pixel p = d[i] & s[i];
          changed |= p != d[i];
          d[i] = p;
        }
        break;
    }
    if (!changed) continue;
    first_changed = std::min(first_changed, row);
    last_changed = row;
  }
  if (last_changed >= 0) dst.Mark(dx, dy + first_changed, w, last_changed - first_changed + 1);
}

void DrawMasked(Image& target, int x, int y, int w, int h, const Image& sheet, int mask_x,
                int mask_y, int image_x, int image_y) {
  BitBlt(target, x, y, w, h, sheet, mask_x, mask_y, Rop::SrcPaint);
  BitBlt(target, x, y, w, h, sheet, image_x, image_y, Rop::SrcAnd);
}

}  // namespace platform
