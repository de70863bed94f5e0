// The real game on a real X server: a fresh copy of rondelix with its pictures, driven by real
// X key events and watched through screenshots.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "assets/bmp.h"
#include "platform/image.h"
#include "scores/scores.h"
#include "tests/support/masked_sprite.h"
#include "tests/support/program_folder.h"
#include "tests/support/records_file.h"
#include "tests/support/scratch_folder.h"
#include "tests/window/child_process.h"
#include "tests/window/x_display.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;
using platform::Image;

constexpr int kLeft = (kScreenWidth - 720) / 2;
constexpr int kTop = (kScreenHeight - 600) / 2;
constexpr int kPlayfieldTop = kTop + 24;  // the playfield's row 0 on the screen
constexpr Millis kPatience{15000};
constexpr platform::Pixel kBackgroundPixel = platform::Rgb(255, 208, 208);

constexpr Rgb RgbOf(platform::Pixel p) {
  return {platform::RedOf(p), platform::GreenOf(p), platform::BlueOf(p)};
}

std::optional<WindowId> WaitForGameWindow() {
  return WaitForWindow("^Rondelix$",
                       [](const Geometry& g) { return g.width == 720 && g.height == 600; });
}

// Pixels of the screen's w×h rectangle at (sx, sy) that differ from `expected` at (ex, ey).
int Differing(const Screenshot& shot, int sx, int sy, const Image& expected, int ex, int ey, int w,
              int h) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!(shot.At(sx + x, sy + y) == RgbOf(expected.At(ex + x, ey + y)))) ++n;
  return n;
}

std::optional<testing_support::Bytes> ReadFile(const std::string& path) {
  const auto bytes = assets::ReadBytes(path);
  if (!bytes) return std::nullopt;
  return testing_support::Bytes(bytes->begin(), bytes->end());
}

// A fresh program folder: the game and its pictures, and no highscore.dat.
class GameWindowTest : public ::testing::Test {
 protected:
  GameWindowTest() : game_folder_(folder_.Path()), program_(folder_.PathOf("rondelix")) {
    testing_support::LayOutProgram(folder_, RONDELIX_GAME, "rondelix");
  }
  // For a game laid out elsewhere: the caller sets `program_` and `game_folder_`.
  enum class Laid { kElsewhere };
  explicit GameWindowTest(Laid) {}

  // Starts the game from the root folder, so that it finds its files only beside itself.
  std::unique_ptr<ChildProcess> Start() {
    return std::make_unique<ChildProcess>(std::vector<std::string>{program_}, "/");
  }

  std::optional<testing_support::Bytes> Records() const {
    return ReadFile(game_folder_ + "/highscore.dat");
  }

  Image Picture(const std::string& file) const {
    const auto bytes = assets::ReadBytes(game_folder_ + "/assets/" + file);
    const auto bmp = bytes ? assets::DecodeBmp(*bytes) : std::nullopt;
    if (!bmp) ADD_FAILURE() << "cannot read " << file;
    return bmp ? bmp->ToImage() : Image(1, 1);
  }

  // Takes screenshots until one passes `done`, or the time runs out; the last one taken.
  std::optional<Screenshot> ShotWhen(const std::function<bool(const Screenshot&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    std::optional<Screenshot> shot;
    do {
      shot = Screenshot::Take(folder_.Path());
      if (shot && done(*shot)) return shot;
      std::this_thread::sleep_for(Millis(100));
    } while (std::chrono::steady_clock::now() < deadline);
    return shot;
  }

  void KeepIfFailed(const Screenshot& shot, const std::string& name) const {
    if (!::testing::Test::HasFailure()) return;
    const std::string path = fs::current_path().string() + "/" + name + ".png";
    shot.SavePng(path);
    std::printf("screenshot kept in %s\n", path.c_str());
  }

  // A key held long enough for a menu pass to see it: a press and release within one of its
  // 50 ms pauses goes unseen.
  static bool Press(WindowId w, const std::string& key) {
    if (!Focus(w) || !XDoTool({"keydown", key})) return false;
    std::this_thread::sleep_for(Millis(200));
    return XDoTool({"keyup", key});
  }

  // A digit of the digit sheet as the menu draws it.
  Image Digit(int d) const {
    return testing_support::SpriteOnBackground(Picture("digits.bmp"), 40 * d, 0, 40 * d, 50, 40, 50,
                                               kBackgroundPixel);
  }

  // Starts the game and waits for its window and its title menu, both numbers at 01.
  std::optional<WindowId> StartOnTitleMenu() {
    game_ = Start();
    const auto window = WaitForGameWindow();
    if (!window) {
      ADD_FAILURE() << "no game window; the game said: " << game_->Errors();
      return std::nullopt;
    }
    const Image zero = Digit(0), one = Digit(1);
    menu_ = ShotWhen([&](const Screenshot& s) {
      return Differing(s, kLeft + 350, kPlayfieldTop + 272, zero, 0, 0, 40, 50) == 0 &&
             Differing(s, kLeft + 390, kPlayfieldTop + 341, one, 0, 0, 40, 50) == 0;
    });
    if (!menu_) return std::nullopt;
    return window;
  }

  // Saves by hand: clicks the Save control and answers its overwrite question Yes with Return.
  static bool SaveByHand() {
    if (!ClickAt(kLeft + 584, kTop + 12, 1)) return false;
    const auto box = WaitForWindow(
        "^Rondelix$", [](const Geometry& g) { return g.width < 720 || g.height < 600; });
    if (!box) ADD_FAILURE() << "no overwrite question";
    return box && Focus(*box) && XDoTool({"key", "Return"});
  }

  // Escape ends the game at once, well, and with nothing saved.
  void ExpectEscapeEndsIt(WindowId window) {
    ASSERT_TRUE(Focus(window) && XDoTool({"key", "Escape"}));
    const auto status = game_->WaitForExit(Millis(5000));
    ASSERT_TRUE(status) << "still running after Escape";
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(Records(), testing_support::Bytes{})
        << "created empty at start-up, and nothing saved";
  }

  testing_support::ScratchFolder folder_;
  std::string game_folder_;  // where the game keeps its pictures and highscore.dat
  std::string program_;      // what starts it
  std::unique_ptr<ChildProcess> game_;
  std::optional<Screenshot> menu_;  // the first screenshot of the title menu
};

// The course numbers' places: tens of "start", units of "start", then those of "trial".
struct Place {
  int x, y;
};
constexpr Place kDigitPlaces[] = {{350, 272}, {390, 272}, {350, 341}, {390, 341}};

// Dark pixels (the status line's text) in a rectangle of the window.
int DarkPixels(const Screenshot& shot, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const Rgb c = shot.At(kLeft + x, kTop + y);
      if (c.r + c.g + c.b < 3 * 110) ++n;
    }
  return n;
}

bool SameRectangle(const Screenshot& a, const Screenshot& b, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (!(a.At(kLeft + x, kTop + y) == b.At(kLeft + x, kTop + y))) return false;
  return true;
}

// The middle of the yellow pixels in the playfield: the ball, as nothing else there is yellow
// during a run of course number 1.
std::optional<std::pair<double, double>> BallCentre(const Screenshot& shot) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < 576; ++y)
    for (int x = 0; x < 720; ++x) {
      const Rgb c = shot.At(kLeft + x, kPlayfieldTop + y);
      if (c.r == c.g && c.b == 0 && c.r >= 138) sx += x, sy += y, ++n;
    }
  if (n == 0) return std::nullopt;
  return std::pair{sx / n, sy / n};
}

TEST_F(GameWindowTest, StartsOnTheTitleMenuAndEscapeEndsIt) {
  const auto window = StartOnTitleMenu();
  ASSERT_TRUE(window);
  const Screenshot& shot = *menu_;
  const Image zero = Digit(0), one = Digit(1);
  for (int i = 0; i < 4; ++i) {
    const Place& p = kDigitPlaces[i];
    EXPECT_EQ(
        Differing(shot, kLeft + p.x, kPlayfieldTop + p.y, i % 2 == 0 ? zero : one, 0, 0, 40, 50), 0)
        << "digit place (" << p.x << ", " << p.y << ")";
  }
  EXPECT_EQ(Differing(shot, kLeft + 16, kPlayfieldTop + 48, Picture("title.bmp"), 0, 0, 688, 168),
            0)
      << "title logo";
  EXPECT_EQ(Differing(shot, kLeft + 136, kPlayfieldTop + 272, Picture("menu.bmp"), 0, 0, 125, 201),
            0)
      << "menu picture";
  const Image tiles = Picture("tiles.bmp");
  const Image ball =
      testing_support::SpriteOnBackground(tiles, 0, 0, 16, 0, 16, 16, kBackgroundPixel);
  for (int c = 0; c < 3; ++c) {
    const int y = kPlayfieldTop + 295 + 69 * c;
    EXPECT_EQ(c == 0 ? Differing(shot, kLeft + 110, y, ball, 0, 0, 16, 16)
                     : Differing(shot, kLeft + 110, y, tiles, 48, 0, 16, 16),
              0)
        << "cursor place " << c;
  }
  // The backdrop's blocks at the four edges of the playfield.
  for (Place p : {Place{0, 0}, Place{704, 0}, Place{0, 560}, Place{704, 560}, Place{352, 0},
                  Place{352, 560}, Place{0, 288}, Place{704, 288}})
    EXPECT_EQ(Differing(shot, kLeft + p.x, kPlayfieldTop + p.y, tiles, 32, 0, 16, 16), 0)
        << "block at (" << p.x << ", " << p.y << ")";
  EXPECT_EQ(DarkPixels(shot, 1, 1, 273, 23), 0) << "the status line is blank";
  KeepIfFailed(shot, "title_menu");

  ExpectEscapeEndsIt(*window);
}

TEST_F(GameWindowTest, SpaceStartsCourseOneWithARunningTime) {
  const auto window = StartOnTitleMenu();
  ASSERT_TRUE(window);

  ASSERT_TRUE(Press(*window, "space"));
  const Image blank(40, 50, kBackgroundPixel);
  // The run is on once the status line has text and the course numbers are gone.
  const auto first = ShotWhen([&](const Screenshot& s) {
    return DarkPixels(s, 1, 1, 90, 23) > 20 && BallCentre(s).has_value() &&
           Differing(s, kLeft + 350, kPlayfieldTop + 272, blank, 0, 0, 40, 50) == 0;
  });
  ASSERT_TRUE(first);
  EXPECT_GT(DarkPixels(*first, 1, 1, 90, 23), 20) << "コース 1";
  EXPECT_GT(DarkPixels(*first, 100, 1, 174, 23), 40) << "the running time";
  const Image tiles = Picture("tiles.bmp");
  // Course number 1: its goal tiles at columns 41 to 43 of row 21.
  for (int c = 41; c <= 43; ++c)
    EXPECT_EQ(Differing(*first, kLeft + 16 * c, kPlayfieldTop + 16 * 21, tiles, 16 * 7, 0, 16, 16),
              0)
        << "goal tile at column " << c;
  KeepIfFailed(*first, "course_one_first");
  const auto ball_then = BallCentre(*first);
  ASSERT_TRUE(ball_then);

  // The time runs and the ball moves.
  const auto later = ShotWhen([&](const Screenshot& s) {
    const auto ball_now = BallCentre(s);
    return !SameRectangle(*first, s, 100, 1, 174, 23) && ball_now && *ball_now != *ball_then;
  });
  ASSERT_TRUE(later);
  EXPECT_FALSE(SameRectangle(*first, *later, 100, 1, 174, 23)) << "the running time changes";
  EXPECT_NE(BallCentre(*later), ball_then) << "the ball moves";
  EXPECT_TRUE(SameRectangle(*first, *later, 1, 1, 90, 23)) << "the course number stays";
  KeepIfFailed(*later, "course_one_later");

  ExpectEscapeEndsIt(*window);
}

// Records as a save of the game writes them: course number 5 cleared, best times of courses
// 1 to 5, and their check value.
testing_support::Bytes RecordsFile() {
  std::vector<std::pair<int, std::int32_t>> times;
  for (int k = 0; k < 5; ++k) times.push_back({k, 20000 + 1234 * k});
  return testing_support::RecordsFile(5, times);
}

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(GameWindowTest, RecordsSavedByTheSaveControlReadBackAfterARestart) {
  const testing_support::Bytes records = RecordsFile();
  folder_.Write("highscore.dat", records);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first start" : "after the restart");
    // A file that failed its check would put up a warning before the window ever showed.
    const auto window = StartOnTitleMenu();
    ASSERT_TRUE(window);
    // Course number 5 cleared: "start" goes up to 06 and no further.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(Press(*window, "Right"));
    const Image zero = Digit(0), six = Digit(6);
    const auto shot = ShotWhen([&](const Screenshot& s) {
      return Differing(s, kLeft + 350, kPlayfieldTop + 272, zero, 0, 0, 40, 50) == 0 &&
             Differing(s, kLeft + 390, kPlayfieldTop + 272, six, 0, 0, 40, 50) == 0;
    });
    ASSERT_TRUE(shot);
    EXPECT_EQ(Differing(*shot, kLeft + 390, kPlayfieldTop + 272, six, 0, 0, 40, 50), 0)
        << "start offers course number 6";
    KeepIfFailed(*shot, "records_menu");
    if (round == 0) {
      const ino_t before = InodeOf(folder_.PathOf("highscore.dat"));
      ASSERT_TRUE(SaveByHand());
      // A save puts a new file in place of the old one.
      const auto deadline = std::chrono::steady_clock::now() + kPatience;
      while (InodeOf(folder_.PathOf("highscore.dat")) == before &&
             std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(Millis(50));
      EXPECT_NE(InodeOf(folder_.PathOf("highscore.dat")), before) << "the save did not happen";
    }
    ASSERT_TRUE(Focus(*window) && XDoTool({"key", "Escape"}));
    ASSERT_TRUE(game_->WaitForExit(Millis(5000)));
    // Nothing was cleared in this session, so the save writes the same records back.
    EXPECT_EQ(folder_.Read("highscore.dat"), records);
  }
}

// The game as `cmake --install` lays it out under a prefix of the user's: the launcher on
// bin/, the game's own folder with its pictures, the desktop entry and the icon.
class InstalledGameTest : public GameWindowTest {
 protected:
  InstalledGameTest() : GameWindowTest(Laid::kElsewhere) {
    game_folder_ = Prefix() + "/" RONDELIX_INSTALL_GAMEDIR;
    program_ = Prefix() + "/bin/rondelix";
    ChildProcess install({RONDELIX_CMAKE, "--install", RONDELIX_BUILD_DIR, "--prefix", Prefix()});
    const auto status = install.WaitForExit(Millis(60000));
    if (status != 0) ADD_FAILURE() << "cmake --install failed: " << install.Errors();
  }
  std::string Prefix() const { return folder_.PathOf("prefix"); }
};

TEST_F(InstalledGameTest, LauncherStartsTheGameInItsOwnFolderWhereTheRecordsAreSaved) {
  ASSERT_FALSE(HasFailure());
  EXPECT_FALSE(fs::exists(Prefix() + "/bin/rondelix-sim")) << "no test tools to play";
  const auto window = StartOnTitleMenu();
  ASSERT_TRUE(window);
  EXPECT_EQ(Differing(*menu_, kLeft + 16, kPlayfieldTop + 48, Picture("title.bmp"), 0, 0, 688, 168),
            0)
      << "title logo from the installed pictures";
  KeepIfFailed(*menu_, "installed_title_menu");

  ASSERT_TRUE(SaveByHand());
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (Records().value_or(testing_support::Bytes{}).size() != 128 &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(Millis(50));
  const auto records = Records();
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 128u) << "saved in the installed game's folder";
  const scores::Table empty = testing_support::Sealed({});
  for (int slot = 0; slot < 32; ++slot)
    EXPECT_EQ(testing_support::SlotOf(*records, slot), empty[static_cast<std::size_t>(slot)])
        << "slot " << slot;
  ASSERT_TRUE(Focus(*window) && XDoTool({"key", "Escape"}));
  EXPECT_TRUE(game_->WaitForExit(Millis(5000)));
}

TEST_F(InstalledGameTest, DesktopEntryValidatesAndTheIconIsClearOutsideTheBall) {
  ASSERT_FALSE(HasFailure());
  const std::string entry = Prefix() + "/share/applications/rondelix.desktop";
  ChildProcess validate({"desktop-file-validate", entry});
  EXPECT_EQ(validate.WaitForExit(Millis(10000)), 0) << validate.Errors() << validate.Unfinished();
  const auto text = ReadFile(entry);
  ASSERT_TRUE(text);
  const std::string desktop(text->begin(), text->end());
  for (const char* line : {"Type=Application\n", "Name=Rondelix\n", "Exec=rondelix\n",
                           "Icon=rondelix\n", "Categories=Game;ArcadeGame;\n"})
    EXPECT_NE(desktop.find(line), std::string::npos) << line;

  // ImageMagick reads the PNG, so the test does not trust our own encoder to check itself.
  const std::string icon = Prefix() + "/share/icons/hicolor/32x32/apps/rondelix.png";
  const std::string raw = folder_.PathOf("icon.rgba");
  ChildProcess convert({"convert", icon, "-depth", "8", "rgba:" + raw});
  ASSERT_EQ(convert.WaitForExit(Millis(10000)), 0) << convert.Errors();
  const auto rgba = ReadFile(raw);
  ASSERT_TRUE(rgba);
  ASSERT_EQ(rgba->size(), 32u * 32u * 4u) << "a 32x32 picture";
  const auto alpha = [&](int x, int y) {
    return (*rgba)[static_cast<std::size_t>((y * 32 + x) * 4 + 3)];
  };
  for (Place corner : {Place{0, 0}, Place{31, 0}, Place{0, 31}, Place{31, 31}})
    EXPECT_EQ(alpha(corner.x, corner.y), 0) << "corner (" << corner.x << ", " << corner.y << ")";
  EXPECT_EQ(alpha(16, 16), 255) << "the ball's middle";
  const auto assets_icon =
      assets::ReadBytes(Prefix() + "/" RONDELIX_INSTALL_GAMEDIR "/assets/icon.bmp");
  const auto bmp = assets_icon ? assets::DecodeBmp(*assets_icon) : std::nullopt;
  ASSERT_TRUE(bmp) << "the window's icon beside the game";
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(alpha(x, y), bmp->pixels[static_cast<std::size_t>(y * 32 + x)] >> 24)
          << "the same drawing as the window's icon, at (" << x << ", " << y << ")";
}

}  // namespace
}  // namespace window_test
