#include "assets/contact_sheet.h"

#include <algorithm>

#include "assets/art.h"
#include "assets/tile_cells.h"
#include "shell/window.h"

namespace assets {
namespace {

using platform::DrawMasked;
using platform::Image;
using platform::Rop;

constexpr int kZoom = 3, kGap = 24;

void PutZoomed(Image& sheet, const Image& picture, int x, int y) {
  for (int py = 0; py < picture.Height(); ++py)
    for (int px = 0; px < picture.Width(); ++px)
      sheet.FillRect(x + px * kZoom, y + py * kZoom, kZoom, kZoom, picture.At(px, py));
}

// Expects the image part at the sheet's top-left corner; only the place of the mask is passed in.
Image Masked(const Image& sheet, int mask_x, int mask_y, int width, int height) {
  Image out(width, height, shell::kBackground);
  DrawMasked(out, 0, 0, width, height, sheet, mask_x, mask_y, 0, 0);
  return out;
}

// Lays pictures out left to right in rows.
class Layout {
 public:
  // Keeps a reference, so the sheet must outlive the layout.
  explicit Layout(Image& sheet) : sheet_(sheet) {}
  void Add(const Image& picture) {
    PutZoomed(sheet_, picture, x_, y_);
    x_ += picture.Width() * kZoom + kGap;
    row_height_ = std::max(row_height_, picture.Height() * kZoom);
  }
  // The tallest picture of the finished row decides how far down the next one starts.
  void NextRow() {
    x_ = kGap;
    y_ += row_height_ + kGap;
    row_height_ = 0;
  }
  // Counts the row still being filled, so no NextRow is needed after the last picture.
  int Bottom() const { return y_ + row_height_ + kGap; }

 private:
  Image& sheet_;
  int x_ = kGap, y_ = kGap, row_height_ = 0;
};

// A corner of a playfield with every kind of tile and the ball in flight. The tiles go by the
// game's own letters; the switch blocks show in both their states, so their cells are named.
constexpr int kSceneColumns = 20, kSceneRows = 6;
constexpr const char* kScene[kSceneRows] = {
    "11111111111111111111",  //
    "10000000000000000051",  //
    "10000000000000000001",  //
    "10044088aa0bb9900001",  //
    "12233000007000066111",  //
    "11111111111111111111",  //
};

// A scene letter's cell: a tile character as the switch's first state shows it, or "a" and "b"
// for the switch blocks as the other state shows them.
int SceneCell(char letter) {
  if (letter == 'a') return CellOf(course::TileSwitch1, 0);
  if (letter == 'b') return CellOf(course::TileSwitch2, 0);
  return CellOf(letter, -1);
}

Image Scene(const Image& tiles) {
  constexpr int t = course::kTile;
  Image scene(t * kSceneColumns, t * kSceneRows, shell::kBackground);
  for (int r = 0; r < kSceneRows; ++r)
    for (int c = 0; c < kSceneColumns; ++c)
      platform::BitBlt(scene, t * c, t * r, t, t, tiles, t * SceneCell(kScene[r][c]), 0,
                       Rop::SrcCopy);
  DrawMasked(scene, 75, 29, t, t, tiles, t * kBallMaskCell, 0, t * kBallImageCell, 0);
  return scene;
}

}  // namespace

Image ContactSheet() {
  const Image tiles = TileSheet(), digits = DigitSheet(), goal = GoalSheet(), miss = MissSheet();
  Image icon(32, 32, shell::kBackground);
  const std::vector<std::uint32_t> argb = WindowIcon();
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Blended over the background, as a desktop would show it.
      const std::uint32_t p = argb[static_cast<std::size_t>(y * 32 + x)];
      const int a = static_cast<int>(p >> 24);
      // Alpha 0 gives under and 255 gives over. With a = 51, over 255 and under 208 the result is
      // (13005 + 42432) / 255 = 217.
      auto mix = [&](int over, int under) { return (over * a + under * (255 - a)) / 255; };
      icon.Set(x, y,
               platform::Rgb(mix(platform::RedOf(p), 255), mix(platform::GreenOf(p), 208),
                             mix(platform::BlueOf(p), 208)));
    }
  }
  Image digits_drawn(400, 50, shell::kBackground);
  for (int d = 0; d < 10; ++d)
    DrawMasked(digits_drawn, 40 * d, 0, 40, 50, digits, 40 * d, 50, 40 * d, 0);

  // The width is the enlarged title plus a gap on either side. The height is provisional and must
  // exceed the final Bottom(), which is 2763 with the rows below; more or taller rows may need a
  // larger value.
  Image sheet(2 * kGap + 688 * kZoom, 3000, shell::kBackground);
  Layout layout(sheet);
  layout.Add(TitleLogo());
  layout.NextRow();
  layout.Add(tiles);
  layout.Add(icon);
  layout.NextRow();
  layout.Add(Scene(tiles));
  layout.Add(MenuPicture());
  layout.NextRow();
  layout.Add(digits);
  layout.NextRow();
  layout.Add(digits_drawn);
  layout.NextRow();
  layout.Add(goal);
  layout.Add(miss);
  layout.NextRow();
  layout.Add(Masked(goal, 0, 102, 268, 102));
  layout.Add(Masked(miss, 0, 99, 265, 99));
  Image used(sheet.Width(), layout.Bottom(), shell::kBackground);
  platform::BitBlt(used, 0, 0, used.Width(), used.Height(), sheet, 0, 0, Rop::SrcCopy);
  return used;
}

}  // namespace assets
