/*
 * Checks the pixel operations of Image by comparing their results with values worked out
 * independently. Copies between images are tested for how they combine colours and how they clip,
 * lines for their end points and clipping. The last test follows the changed box: a new image
 * starts with all of itself marked, TakeChanged returns the box and empties it, and later writes
 * widen it again. A test that wants the box of one write therefore has to take the earlier box
 * first.
 */
#include "platform/image.h"

#include <gtest/gtest.h>

namespace {

using platform::BitBlt;
using platform::Image;
using platform::Rgb;
using platform::Rop;

TEST(BitBlt, RasterOperationsActOnEveryColourBit) {
  struct Row {
    Rop rop;
    platform::Pixel expected;
  } rows[] = {
      {Rop::SrcCopy, Rgb(0x0F, 0xF0, 0x55)},
      {Rop::SrcPaint, Rgb(0x3F, 0xF0, 0xF5) | Rgb(0x0F, 0xF0, 0x55)},
      {Rop::SrcAnd, Rgb(0x30, 0xC0, 0xA5) & Rgb(0x0F, 0xF0, 0x55)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.rop));
    // For SrcAnd the blue parts 0xA5 and 0x55 share only the bits of 0x05, so a plain copy or an
    // OR would give a different colour.
    Image dst(2, 2, row.rop == Rop::SrcPaint ? Rgb(0x3F, 0xF0, 0xF5) : Rgb(0x30, 0xC0, 0xA5));
    const Image src(2, 2, Rgb(0x0F, 0xF0, 0x55));
    BitBlt(dst, 0, 0, 2, 2, src, 0, 0, row.rop);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) EXPECT_EQ(dst.At(x, y), row.expected);
  }
}

TEST(BitBlt, ClipsAgainstBothImagesAndMovesTheCornersTogether) {
  Image src(4, 4);
  // Each source pixel holds its own coordinates as its colour, so a wrong offset shows up as a
  // wrong colour.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.Set(x, y, Rgb(x, y, 0));
  struct Row {
    int dx, dy, w, h, sx, sy;
  } rows[] = {
      {-2, -1, 4, 4, 0, 0},  // hangs over the target's top-left corner
      {3, 3, 4, 4, 0, 0},    // hangs over its bottom-right corner
      {0, 0, 4, 4, -1, -2},  // starts left of and above the source
      {1, 1, 9, 9, 2, 2},    // larger than what the source holds
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.dx << "," << r.dy << " from " << r.sx << "," << r.sy);
    Image dst(5, 5, platform::kBlack);
    BitBlt(dst, r.dx, r.dy, r.w, r.h, src, r.sx, r.sy, Rop::SrcCopy);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) {
        // The source point for a target pixel. Clipping must move both corners together: with dx
        // -2 and dy -1, target pixel (0, 0) gets source pixel (2, 1) and not (0, 0).
        const int fx = x - r.dx + r.sx, fy = y - r.dy + r.sy;
        // A pixel is written only if it lies in the requested rectangle and its source point
        // exists. In the row starting at source (-1, -2), the first pixel written is (1, 2), and
        // those before it stay black.
        const bool covered = x >= r.dx && x < r.dx + r.w && y >= r.dy && y < r.dy + r.h &&
                             fx >= 0 && fy >= 0 && fx < 4 && fy < 4;
        EXPECT_EQ(dst.At(x, y), covered ? Rgb(fx, fy, 0) : platform::kBlack) << x << "," << y;
      }
  }
}

TEST(Image, LinesIncludeBothEndsAndStayInside) {
  Image img(10, 5, platform::kWhite);
  // Both ends lie outside the 10 pixels of width, so the line must be cut to the image and still
  // fill row 0.
  img.Line(-3, 0, 12, 0, platform::kBlack);
  img.Line(9, 0, 9, 4, platform::kBlack);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(img.At(x, 0), platform::kBlack) << x;
  for (int y = 0; y < 5; ++y) EXPECT_EQ(img.At(9, y), platform::kBlack) << y;
  EXPECT_EQ(img.At(5, 1), platform::kWhite);
}

// The changed box is what the window composes and presents: every write must widen it to
// cover what it changed, and a write that changes nothing may leave it as it was.
TEST(Image, ChangedBoxCoversEveryWriteSinceItWasTaken) {
  using platform::Rect;
  const Image sheet(4, 4, Rgb(1, 2, 3));
  struct Row {
    const char* name;
    void (*write)(Image&, const Image&);
    // Left, top, width and height. A line's ends are both included, so the one from (1, 6) to (4,
    // 3) gives a box 4 wide and 4 high; an empty box means nothing changed.
    Rect changed;
  } rows[] = {
      {"nothing", [](Image&, const Image&) {}, {}},
      {"set", [](Image& i, const Image&) { i.Set(3, 5, Rgb(9, 9, 9)); }, {3, 5, 1, 1}},
      {"fill", [](Image& i, const Image&) { i.Fill(Rgb(9, 9, 9)); }, {0, 0, 10, 8}},
      {"clipped rectangle",
       [](Image& i, const Image&) { i.FillRect(8, -2, 5, 4, 0); },
       {8, 0, 2, 2}},
      {"line", [](Image& i, const Image&) { i.Line(1, 6, 4, 3, 0); }, {1, 3, 4, 4}},
      {"writable row", [](Image& i, const Image&) { i.Row(2)[0] = 0; }, {0, 2, 10, 1}},
      {"copy",
       [](Image& i, const Image& s) { BitBlt(i, 2, 1, 4, 4, s, 0, 0, Rop::SrcCopy); },
       {2, 1, 4, 4}},
      {"copy of what is there",
       [](Image& i, const Image&) {
         const Image white(4, 4, platform::kWhite);
         BitBlt(i, 2, 1, 4, 4, white, 0, 0, Rop::SrcCopy);
       },
       {}},
      {"OR that changes one row",
       [](Image& i, const Image&) {
         // Only the middle pixel has a bit set, so just row 5 + 1 = 6 of the target changes. The
         // expected box is still 3 wide: it covers the copied width of that row, not the single
         // pixel.
         Image one(3, 3, 0);
         one.Set(1, 1, Rgb(0, 0, 1));
         i.FillRect(0, 0, 10, 8, 0);
         // Drops the box left by the black fill, which would otherwise hide that of the copy.
         i.TakeChanged();
         BitBlt(i, 5, 5, 3, 3, one, 0, 0, Rop::SrcPaint);
       },
       {5, 6, 3, 1}},
      {"AND that changes nothing",
       [](Image& i, const Image&) {
         const Image white(3, 3, platform::kWhite);
         BitBlt(i, 5, 5, 3, 3, white, 0, 0, Rop::SrcAnd);
       },
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Image image(10, 8, platform::kWhite);
    EXPECT_EQ(image.Changed(), (Rect{0, 0, 10, 8})) << "a new image is all new";
    // Clears the box of the new image; without this each row would report the full 10 by 8.
    image.TakeChanged();
    row.write(image, sheet);
    EXPECT_EQ(image.TakeChanged(), row.changed);
    EXPECT_TRUE(image.Changed().Empty()) << "taken";
  }
}

}  // namespace
