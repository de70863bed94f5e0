// The Save control through the window's own mouse dispatch, with scripted answers.

#include <gtest/gtest.h>

#include "tests/scores/game.h"

namespace {

using namespace scores_test;
using platform::MouseButton;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using scores::Table;

const char kQuestion[] = "上書きしてもよろしいですか？";
const char kSaveFailed[] = "ハイスコアデータを保存できませんでした。";

// Labels the failure traces; whatever is neither left nor right reads as "middle".
const char* NameOf(MouseButton b) {
  return b == MouseButton::Left ? "left" : b == MouseButton::Right ? "right" : "middle";
}

// A press inside the Save control (544..624, 4..20), delivered by the window's event pump.
void Press(Game& game, MouseButton button, int x = 550, int y = 10) {
  // Both events are queued before the pump runs, and any message box opens and is answered inside
  // PumpEvents. Scripted answers, ClearTime and injected faults must therefore be set before
  // calling Press.
  game.p.At(0, {platform::Event::Kind::MouseDown, 0, x, y, button});
  game.p.At(0, {platform::Event::Kind::MouseUp, 0, x, y, button});
  game.window.PumpEvents();
}

// Tells the question from a warning, which has the exclamation icon and a single OK button.
void ExpectQuestion(const platform::HeadlessPlatform::Message& m) {
  EXPECT_EQ(m.text, kQuestion);
  EXPECT_EQ(m.title, "Rondelix");
  EXPECT_EQ(m.icon, MsgIcon::Information);
  EXPECT_EQ(m.buttons, MsgButtons::YesNo);
}

TEST(SaveControlTest, RightPressTogglesModeAndCaptionAndNeverAsksOrSaves) {
  ScratchFolder scratch;  // no file: any save or even a read would create one
  Game game(scratch.Path());
  ASSERT_EQ(game.window.SaveControl.caption, "セーブ");
  const struct {
    std::int16_t mode;
    const char* caption;
  } after[] = {{-1, "常にセーブ"}, {0, "セーブ"}, {-1, "常にセーブ"}};
  // The presses act on one game, so each row starts from the mode the row before left. The third
  // shows that the mode goes back to -1 after returning to 0.
  for (const auto& want : after) {
    SCOPED_TRACE(want.caption);
    Press(game, MouseButton::Right);
    EXPECT_EQ(game.scores.AlwaysSave, want.mode);
    EXPECT_EQ(game.window.SaveControl.caption, want.caption);
  }
  EXPECT_TRUE(game.p.messages.empty());
  EXPECT_TRUE(scratch.Names().empty());
}

TEST(SaveControlTest, OtherButtonsDoNothingInAlwaysSaveMode) {
  for (MouseButton b : {MouseButton::Left, MouseButton::Middle}) {
    SCOPED_TRACE(NameOf(b));
    ScratchFolder scratch;
    Game game(scratch.Path());
    Press(game, MouseButton::Right);
    // Gives the run a time worth saving, so the empty folder below means that no save took place,
    // not that there was nothing to record.
    game.scores.ClearTime[0] = 1000;
    Press(game, b);
    EXPECT_EQ(game.scores.AlwaysSave, -1);
    EXPECT_EQ(game.window.SaveControl.caption, "常にセーブ");
    EXPECT_TRUE(game.p.messages.empty());
    EXPECT_TRUE(scratch.Names().empty());
  }
}

TEST(SaveControlTest, OtherButtonsAskAndSaveOnlyAfterYes) {
  for (MouseButton b : {MouseButton::Left, MouseButton::Middle}) {
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
      SCOPED_TRACE(std::string(NameOf(b)) + (answer == MsgResult::Yes ? ", yes" : ", no"));
      ScratchFolder scratch;
      Game game(scratch.Path());
      game.scores.ClearTime[4] = 81000;
      game.scores.MaxCourse = 5;
      // A fresh game and folder for each pair of button and answer keep a file written after Yes
      // out of the No case.
      game.p.answers = {answer};
      Press(game, b);
      ASSERT_EQ(game.p.messages.size(), 1u);
      ExpectQuestion(game.p.messages[0]);
      if (answer == MsgResult::Yes) {
        // The whole file is compared: only the cleared course's slot and slot 30, which takes
        // MaxCourse, are filled before sealing.
        Table saved{};
        saved[4] = 81000;
        saved[30] = 5;
        EXPECT_EQ(scratch.Read(kFile), FileOf(Sealed(saved)));
      } else {
        EXPECT_TRUE(scratch.Names().empty());
      }
      EXPECT_EQ(game.scores.AlwaysSave, 0);
      EXPECT_EQ(game.window.SaveControl.caption, "セーブ");
    }
  }
}

TEST(SaveControlTest, YesOverADamagedFileWarnsAfterTheQuestionAndRepairsIt) {
  ScratchFolder scratch;
  Table damaged{};
  damaged[0] = 5000;
  // Slot 0 weighs 3 * 7, so 5000 there calls for a check value of 105000; the 1 in slot 31 does
  // not match and the file counts as damaged.
  damaged[31] = 1;
  scratch.Write(kFile, FileOf(damaged));
  Game game(scratch.Path());
  game.scores.ClearTime[0] = 42000;
  // No answer is scripted here, so the test relies on the headless platform's reply to an empty
  // script letting the save go ahead.
  Press(game, MouseButton::Left);
  // StartupRead is not called, so the only warning is the one the save itself gives, after the
  // question.
  ASSERT_EQ(game.p.messages.size(), 2u);
  ExpectQuestion(game.p.messages[0]);
  ExpectWarning(game.p.messages[1], "元のデータ形式がおかしいようなので一度リセットします。");
  Table saved{};
  // 5000 would beat 42000 if the two were merged, as the lower time is kept. Finding 42000 shows
  // that the damaged contents were dropped.
  saved[0] = 42000;
  EXPECT_EQ(scratch.Read(kFile), FileOf(Sealed(saved)));
}

TEST(SaveControlTest, ADisabledControlReceivesNothing) {
  // The right button is included because it would otherwise change the mode without any message,
  // which only the mode and caption checks can reveal.
  for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    SCOPED_TRACE(NameOf(b));
    ScratchFolder scratch;
    Game game(scratch.Path());
    game.window.SetEnabled(game.window.SaveControl, false);
    Press(game, b);
    EXPECT_EQ(game.scores.AlwaysSave, 0);
    EXPECT_EQ(game.window.SaveControl.caption, "セーブ");
    EXPECT_TRUE(game.p.messages.empty());
    EXPECT_TRUE(scratch.Names().empty());
  }
}

TEST(SaveControlTest, APressBesideTheControlDoesNothing) {
  // One pixel beyond the left, right, top and bottom limits in turn, with the other coordinate
  // well inside.
  const struct { int x, y; } points[] = {{543, 10}, {625, 10}, {550, 3}, {550, 21}};
  for (const auto& at : points) {
    SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
    ScratchFolder scratch;
    Game game(scratch.Path());
    // Either press would leave a sign if it got through: the left one a question, the right one a
    // changed mode.
    Press(game, MouseButton::Left, at.x, at.y);
    Press(game, MouseButton::Right, at.x, at.y);
    EXPECT_TRUE(game.p.messages.empty());
    EXPECT_EQ(game.scores.AlwaysSave, 0);
  }
}

TEST(SaveControlTest, AFailedSaveIsReportedAndLeavesTheFile) {
  // One fault strikes while the existing file is read, the other when the new file is to take its
  // place; both must end in the same warning.
  for (auto step : {platform::Folder::Step::Read, platform::Folder::Step::Rename}) {
    SCOPED_TRACE(step == platform::Folder::Step::Read ? "read" : "rename");
    ScratchFolder scratch;
    // A valid file without records, so a save of the 42000 set below would change its bytes.
    const Bytes old = FileOf(Sealed(Table{}));
    scratch.Write(kFile, old);
    Game game(scratch.Path());
    game.scores.ClearTime[0] = 42000;
    // Armed only once the game exists, so that nothing done while building it can use up the
    // fault.
    game.p.ProgramFolder().FailNextAt(step);
    Press(game, MouseButton::Left);
    ASSERT_EQ(game.p.messages.size(), 2u);
    ExpectQuestion(game.p.messages[0]);
    ExpectWarning(game.p.messages[1], kSaveFailed);
    // The fault is spent by the first attempt, so a second one would have written the file.
    EXPECT_EQ(scratch.Read(kFile), old);
    // A failed save must not switch the mode either.
    EXPECT_EQ(game.scores.AlwaysSave, 0);
  }
}

}  // namespace
