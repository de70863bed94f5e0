// Our modal message box on the real X server: where it lands, what it shows, how it is
// answered, and that the game window takes no input while it is open.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/font.h"
#include "platform/sdl/message_box_art.h"
#include "tests/window/probe_test.h"
#include "tests/window/probe_texts.h"

namespace window_test {
namespace {

using platform::MsgButtons;
using platform::sdl::Box;
using platform::sdl::BoxLayout;

// The layout the box takes for the probe's texts, to know where its parts are on screen.
BoxLayout LayoutOf(const std::string& mode) {
  // The layout is worked out again here with the platform's own font search and layout code, so
  // the expected places follow the font of the machine. A missing font throws, since a function
  // returning a value cannot use ASSERT; GoogleTest reports the exception as a failure of the
  // running test.
  std::string why;
  const auto file = platform::sdl::FindJapaneseGothic(why);
  if (!file) throw std::runtime_error(why);
  const auto font = platform::sdl::SdlText::Open(*file, why);
  if (!font) throw std::runtime_error(why);
  // Each mode but "yesno" gets the warning with its single OK button, so a mode must be paired
  // here with the text the probe shows for it.
  return mode == "yesno" ? LayOutBox(*font, kQuestion, "Rondelix", MsgButtons::YesNo)
                         : LayOutBox(*font, kWarning, "Rondelix", MsgButtons::Ok);
}

// Counts the pixels of `b` that pass `wanted`. `b` is measured from the window's corner and `at`
// moves it to the screen: with the window at x 300, a box of x 10 and w 5 covers screen columns
// 310 to 314.
int CountIn(const Screenshot& shot, const Geometry& at, const Box& b,
            const std::function<bool(const Rgb&)>& wanted) {
  int n = 0;
  for (int y = b.y; y < b.y + b.h; ++y)
    for (int x = b.x; x < b.x + b.w; ++x) n += wanted(shot.At(at.x + x, at.y + y)) ? 1 : 0;
  return n;
}

// All three channels must pass, so plain blues count neither as Dark nor as Light: the caption
// bar's (0, 0, 128) has too much blue for the one and too little red and green for the other.
bool Dark(const Rgb& c) { return c.r < 80 && c.g < 80 && c.b < 80; }
bool Light(const Rgb& c) { return c.r >= 160 && c.g >= 160 && c.b >= 160; }

// The lines the probe has printed, each indented on a line of its own, for failure messages; empty
// when it has printed none.
std::string Said(const ChildProcess& p) {
  std::string all;
  for (const std::string& line : p.Lines()) all += "\n  " + line;
  return all;
}

// Runs the probe with a box open. Open() fills the fields that the other helpers read; a test that
// starts the probe itself has to set `box`, `game`, `where` and `layout` before it uses a helper
// that needs them.
class MessageBoxTest : public ProbeTest {
 protected:
  // Starts the probe with a box and waits for both windows.
  void Open(const std::string& mode) {
    probe = StartShownProbe({mode});
    game = WaitForGameWindow();
    box = WaitForMessageBox();
    ASSERT_TRUE(game && box) << probe->Errors();
    const auto g = GeometryOf(*box);
    ASSERT_TRUE(g);
    where = *g;
    // Must be the mode the probe was started with, or `layout` would describe another box than the
    // one measured in `where`.
    layout = LayoutOf(mode);
  }
  // Where the middle of button i lies on the screen.
  std::pair<int, int> ButtonCentre(std::size_t i) const {
    // Button areas are measured from the box's corner. With the box at x 400 and a button of x 100
    // and w 75 the middle is 400 + 100 + 37 = 537. An index with no button throws.
    const Box& a = layout.buttons.at(i).area;
    return {where.x + a.x + a.w / 2, where.y + a.y + a.h / 2};
  }
  // The box has gone and the game takes keys again.
  void ExpectGameTakesKeys() {
    // Counted once, without waiting, so call this after the probe's answer line has been seen.
    EXPECT_EQ(VisibleTopLevelWindows().size(), 1u) << "the box has gone";
    // The key stays down until the probe reports it, so that a quick press cannot slip by between
    // two looks at the keyboard.
    ASSERT_TRUE(Focus(*game) && XDoTool({"keydown", "a"}));
    EXPECT_TRUE(probe->WaitForLine("KeyState 65 -1", kPatience));
    XDoTool({"keyup", "a"});
    // Where the box was, the game window shows its own picture again: the white playfield.
    const auto shot = Screenshot::Take(ProgramFolder());
    ASSERT_TRUE(shot);
    // The box is centred, so the middle of the screen was under it.
    EXPECT_EQ(ToString(shot->At(kScreenWidth / 2, kScreenHeight / 2)), ToString(Rgb{255, 255, 255}))
        << "the game window was repainted under the box";
    // A wait of zero only asks whether the probe has ended by now; no value means that it is still
    // running.
    const auto ended = probe->WaitForExit(Millis(0));
    EXPECT_FALSE(ended) << "the game ended with status " << ended.value_or(-1) << ": "
                        << probe->Errors() << Said(*probe);
  }

  std::unique_ptr<ChildProcess> probe;
  std::optional<WindowId> game, box;
  // The box's place and size on the screen; the parts in `layout` are relative to its corner.
  Geometry where;
  BoxLayout layout;
};

TEST_F(MessageBoxTest, OpensCentredAndShowsItsParts) {
  Open("yesno");
  EXPECT_EQ(where.width, layout.width);
  EXPECT_EQ(where.height, layout.height);
  // One pixel of play for an odd remainder: 723 spare pixels halve to 361 here, and a box placed
  // at 362 passes too.
  EXPECT_NEAR(where.x, (kScreenWidth - where.width) / 2, 1);
  EXPECT_NEAR(where.y, (kScreenHeight - where.height) / 2, 1);
  EXPECT_EQ(NameOf(*box), "Rondelix");

  const auto shot = Screenshot::Take(ProgramFolder());
  ASSERT_TRUE(shot);
  const Box& bar = layout.caption_bar;
  // A point close to the bar's top right corner, which has to be bare bar and not part of the
  // title.
  EXPECT_EQ(ToString(shot->At(where.x + bar.x + bar.w - 2, where.y + bar.y + 2)),
            ToString(Rgb{0, 0, 128}))
      << "caption bar";
  EXPECT_GE(CountIn(*shot, where, bar, Light), 30) << "the title in the caption bar";
  const Box& icon = layout.icon;
  EXPECT_EQ(ToString(shot->At(where.x + icon.x + 6, where.y + icon.y + 16)),
            ToString(Rgb{0, 0, 255}))
      << "the information icon's disc";
  EXPECT_GE(CountIn(*shot, where, icon, Light), 40) << "the icon's white i";

  // The strip stops three columns short of the box's right edge, to keep the edge out of the
  // count: with a width of 300 and text_x 60 it is 237 wide and covers columns 60 to 296.
  const Box text{layout.text_x, layout.text_y, where.width - layout.text_x - 3, 16};
  EXPECT_GE(CountIn(*shot, where, text, Dark), 80) << "the Japanese question";
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    SCOPED_TRACE(layout.buttons[i].caption);
    const Box& a = layout.buttons[i].area;
    // Four pixels are taken off each side so that the black focus frame is not counted as caption:
    // a 75 by 23 button leaves 67 by 15.
    const Box inside{a.x + 4, a.y + 4, a.w - 8, a.h - 8};
    EXPECT_GE(CountIn(*shot, where, inside, Dark), 12) << "a caption on the button";
  }
  // The default button, Yes, has the focus frame.
  const Box& yes = layout.buttons.at(0).area;
  const Box& no = layout.buttons.at(1).area;
  EXPECT_EQ(ToString(shot->At(where.x + yes.x, where.y + yes.y)), ToString(Rgb{0, 0, 0}));
  EXPECT_EQ(ToString(shot->At(where.x + no.x, where.y + no.y)), ToString(Rgb{255, 255, 255}));
  KeepIfFailed(*shot, "message_box");

  ASSERT_TRUE(Focus(*box) && XDoTool({"key", "Return"}));
  EXPECT_TRUE(probe->WaitForLine("answer Yes", kPatience));
}

// One row of the key test: the probe's mode, the keys in the order pressed, as xdotool names them,
// and the whole line the probe must print.
struct KeyAnswer {
  const char* mode;
  std::vector<std::string> keys;
  const char* answer;
};
// GoogleTest finds this by its name and argument type, so it must stay in the namespace of
// KeyAnswer; without it a row would be printed as raw bytes.
void PrintTo(const KeyAnswer& row, std::ostream* os) {
  *os << row.mode;
  for (const std::string& k : row.keys) *os << " " << k;
}

bool Holds(const std::vector<std::string>& atoms, const std::string& atom) {
  return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

std::string Listed(const std::vector<std::string>& atoms) {
  std::string all;
  for (const std::string& a : atoms) all += " " + a;
  return all.empty() ? " (none)" : all;
}

// A window manager gives the box no taskbar button of its own, just as it gives the game
// window none, whether the box comes before the game window is shown or after.
TEST_F(MessageBoxTest, CarriesTheGameWindowsTaskbarHints) {
  struct Hint {
    const char* property;
    const char* atom;
  };
  const Hint hints[] = {
      {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"},
      {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_PAGER"},
      {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_UTILITY"},
  };
  for (const char* mode : {"yesno", "first"}) {
    SCOPED_TRACE(mode);
    // Open() does not fit here: it waits for both windows, and in mode "first" the game window
    // appears only after the box is answered.
    probe = StartProbe({mode});
    box = WaitForMessageBox();
    ASSERT_TRUE(box) << probe->Errors();
    for (const Hint& h : hints) {
      SCOPED_TRACE(h.atom);
      const auto atoms = AtomsOf(*box, h.property);
      EXPECT_TRUE(Holds(atoms, h.atom)) << "the box's " << h.property << ":" << Listed(atoms);
    }
    ASSERT_TRUE(Focus(*box) && XDoTool({"key", "Return"}));
    EXPECT_TRUE(probe->WaitForLine("shown", kPatience));
    game = WaitForGameWindow();
    ASSERT_TRUE(game);
    for (const Hint& h : hints) {
      SCOPED_TRACE(h.atom);
      const auto atoms = AtomsOf(*game, h.property);
      EXPECT_TRUE(Holds(atoms, h.atom))
          << "the game window's " << h.property << ":" << Listed(atoms);
    }
    // Ends this probe before the next starts. Assigning over it would start the new one first, and
    // the waits could then find the old one's windows.
    probe.reset();
  }
}

// One row a key sequence, so that CTest runs them side by side, each on its own display.
class MessageBoxKeys : public MessageBoxTest, public ::testing::WithParamInterface<KeyAnswer> {};

TEST_P(MessageBoxKeys, AnswerTheBox) {
  const KeyAnswer& row = GetParam();
  Open(row.mode);
  // One xdotool run sends the whole sequence with 30 ms between keys, such as "key --delay 30 Tab
  // Return".
  std::vector<std::string> args{"key", "--delay", "30"};
  args.insert(args.end(), row.keys.begin(), row.keys.end());
  ASSERT_TRUE(Focus(*box) && XDoTool(args));
  EXPECT_TRUE(probe->WaitForLine(row.answer, kPatience));
  // Escape answered the box; it must not also end the game.
  ExpectGameTakesKeys();
}

// There are two buttons and Yes starts with the focus, so one step reaches No, and a second Tab,
// or Left after Right, is back on Yes. Escape means No to the question and Ok to the warning.
INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxKeys,
    ::testing::Values(KeyAnswer{"yesno", {"Return"}, "answer Yes"},
                      KeyAnswer{"yesno", {"KP_Enter"}, "answer Yes"},
                      KeyAnswer{"yesno", {"space"}, "answer Yes"},
                      KeyAnswer{"yesno", {"Tab", "Return"}, "answer No"},
                      KeyAnswer{"yesno", {"Right", "Return"}, "answer No"},
                      KeyAnswer{"yesno", {"Down", "space"}, "answer No"},
                      KeyAnswer{"yesno", {"Right", "Left", "Return"}, "answer Yes"},
                      KeyAnswer{"yesno", {"Tab", "Tab", "Return"}, "answer Yes"},
                      KeyAnswer{"yesno", {"Escape"}, "answer No"},
                      KeyAnswer{"ok", {"Return"}, "answer Ok"},
                      KeyAnswer{"ok", {"Escape"}, "answer Ok"}),
    [](const ::testing::TestParamInfo<KeyAnswer>& row) {
      // Gives names such as yesno_Tab_Return. GoogleTest wants them unique and made of letters,
      // digits and underscores, so a key written with a plus sign would need replacing here.
      std::string name = row.param.mode;
      for (const std::string& k : row.param.keys) name += "_" + k;
      return name;
    });

TEST_F(MessageBoxTest, ClicksAnswerOnlyOnAButton) {
  Open("yesno");
  // Outside the buttons nothing is answered: the answer seen is the later click's.
  ASSERT_TRUE(ClickAt(where.x + layout.text_x + 10, where.y + layout.text_y + 8));
  ASSERT_TRUE(ClickAt(where.x + 8, where.y + where.height - 8));
  // No is clicked because it is not the default button: an answer of Yes would show that a stray
  // click had counted.
  const auto [x, y] = ButtonCentre(1);
  ASSERT_TRUE(ClickAt(x, y));
  // Matched by its start, so that a wrong answer is picked up and reported too.
  const auto answer = probe->WaitForLineStarting("answer ", kPatience);
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, "answer No");
  ExpectGameTakesKeys();
}

TEST_F(MessageBoxTest, ClickOnYesAnswersYes) {
  Open("yesno");
  const auto [x, y] = ButtonCentre(0);
  ASSERT_TRUE(ClickAt(x, y));
  EXPECT_TRUE(probe->WaitForLine("answer Yes", kPatience));
  ExpectGameTakesKeys();
}

TEST_F(MessageBoxTest, GameWindowTakesNoInputMeanwhile) {
  Open("yesno");
  // Everything a player could do to the game window while the box is open.
  ASSERT_TRUE(Focus(*game));
  // These keys stay down until the box has been answered and the probe has reported its key
  // states.
  ASSERT_TRUE(XDoTool({"keydown", "Left", "keydown", "space", "keydown", "Up"}));
  ASSERT_TRUE(XDoTool({"key", "Escape"}));
  ASSERT_TRUE(ClickAt(kWindowLeft + 672, kWindowTop + 12));  // Exit
  ASSERT_TRUE(RunCommand({SendClosePath(), std::to_string(*game)}).status == 0);
  // Answered by the mouse, so that the keyboard focus stays where it is.
  const auto [x, y] = ButtonCentre(0);
  ASSERT_TRUE(ClickAt(x, y));
  EXPECT_TRUE(probe->WaitForLine("answer Yes", kPatience)) << probe->Errors();
  // Left (37), space (32) and Up (38) are still physically down at this point, so their zeros
  // carry the test; letting them go any earlier would make the line prove nothing.
  EXPECT_TRUE(probe->WaitForLine("after box 27=0 32=0 37=0 38=0 39=0 40=0", kPatience))
      << "the keys held meanwhile did not reach KeyState";
  XDoTool({"keyup", "Left", "keyup", "space", "keyup", "Up"});
  EXPECT_TRUE(probe->Running()) << "neither Escape, Exit nor the close request acted";
  ExpectGameTakesKeys();
}

TEST_F(MessageBoxTest, ASecondBoxTakesItsOwnSizeAndPlace) {
  probe = StartProbe({"both"});
  box = WaitForMessageBox();
  ASSERT_TRUE(box) << probe->Errors();
  const auto first = GeometryOf(*box);
  ASSERT_TRUE(first);
  ASSERT_TRUE(Focus(*box) && XDoTool({"key", "Return"}));
  EXPECT_TRUE(probe->WaitForLine("answer Ok", kPatience));
  EXPECT_TRUE(probe->WaitForLine("shown", kPatience));
  game = WaitForGameWindow();
  ASSERT_TRUE(game);

  layout = LayoutOf("yesno");
  // The game window has the same title, so the box is told apart by the size expected for the
  // question.
  box = WaitForWindow("^Rondelix$", [&](const Geometry& g) {
    return g.width == layout.width && g.height == layout.height;
  });
  ASSERT_TRUE(box) << "the question, in a box of its own size";
  where = *GeometryOf(*box);
  // The two boxes must differ in width, or a box that kept its first size would go unnoticed.
  EXPECT_NE(where.width, first->width);
  EXPECT_NEAR(where.x, (kScreenWidth - where.width) / 2, 1);
  EXPECT_NEAR(where.y, (kScreenHeight - where.height) / 2, 1);
  EXPECT_EQ(VisibleTopLevelWindows().size(), 2u) << "the game window and one box";
  const auto [x, y] = ButtonCentre(1);
  ASSERT_TRUE(ClickAt(x, y));
  EXPECT_TRUE(probe->WaitForLine("answer No", kPatience));
  ExpectGameTakesKeys();
}

TEST_F(ProbeTest, MessageBoxWorksBeforeTheWindowIsShown) {
  auto probe = StartProbe({"first"});
  const auto box = WaitForMessageBox();
  ASSERT_TRUE(box) << probe->Errors();
  // The box and the game window share this title, so a count of one means that the game window is
  // not visible yet.
  EXPECT_TRUE(VisibleWindowsNamed("^Rondelix$").size() == 1u) << "only the box is visible";
  ASSERT_TRUE(Focus(*box) && XDoTool({"key", "Return"}));
  EXPECT_TRUE(probe->WaitForLine("answer Ok", kPatience));
  EXPECT_TRUE(probe->WaitForLine("shown", kPatience));
  const auto game = WaitForGameWindow();
  ASSERT_TRUE(game);
  const auto g = GeometryOf(*game);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->x, kWindowLeft);
  EXPECT_EQ(g->y, kWindowTop);
  EXPECT_EQ(VisibleTopLevelWindows().size(), 1u) << "the box has gone";
}

}  // namespace
}  // namespace window_test
