// SaveHighScore on real files in a scratch folder standing for the program's folder.

#include <gtest/gtest.h>

#include <optional>

#include "tests/scores/game.h"

namespace {

using namespace scores_test;
using platform::Folder;
using scores::Table;

const char kSecondWarning[] = "元のデータ形式がおかしいようなので一度リセットします。";

// Slots that are not named stay 0, and a slot named twice keeps its later value. Slot 31 is not
// computed here; Sealed does that.
Table Slots(std::initializer_list<std::pair<int, std::int32_t>> slots) {
  Table t{};
  for (auto [k, v] : slots) t[static_cast<std::size_t>(k)] = v;
  return t;
}

// A file that passes: its check value is 61234 * 21 + 95000 * 42 + 70000 * 108 + 12 * 111 =
// 12837246.
Table Stored() { return Sealed(Slots({{0, 61234}, {7, 95000}, {29, 70000}, {30, 12}})); }

// Saves once and checks that memory is as it was whatever happened to the file.
bool SaveAndKeepMemory(Game& game) {
  // The merge of file and memory must end up in the file alone, so copies taken before the save
  // are compared afterwards. The checks are EXPECTs because gtest's ASSERT macros cannot be used
  // in a function that returns a value.
  const Table high = game.scores.HighScore, clear = game.scores.ClearTime;
  const std::int32_t max = game.scores.MaxCourse;
  const bool saved = game.scores.SaveHighScore();
  EXPECT_EQ(game.scores.HighScore, high);
  EXPECT_EQ(game.scores.ClearTime, clear);
  EXPECT_EQ(game.scores.MaxCourse, max);
  return saved;
}

TEST(SaveTest, TheFileMadeAtStartUpGetsItsTableAtTheFirstSaveAndPassesAfterARestart) {
  ScratchFolder scratch;
  {
    // This game ends with its block, so the file is what carries the records over to the restarted
    // one.
    Game game(scratch.Path());
    game.scores.StartupRead();
    ASSERT_EQ(scratch.Read(kFile), Bytes{});
    game.scores.ClearTime[3] = 45000;
    game.scores.MaxCourse = 4;
    ASSERT_TRUE(SaveAndKeepMemory(game));
    EXPECT_EQ(scratch.Read(kFile), FileOf(Sealed(Slots({{3, 45000}, {30, 4}}))));
    EXPECT_TRUE(game.p.messages.empty());
  }
  Game restarted(scratch.Path());
  restarted.scores.StartupRead();
  EXPECT_TRUE(restarted.p.messages.empty());
  // HighScore takes over the whole table, its check value in slot 31 included: 45000 * 30 + 4 *
  // 111 = 1350444.
  EXPECT_EQ(restarted.scores.HighScore, Sealed(Slots({{3, 45000}, {30, 4}})));
  EXPECT_EQ(restarted.scores.MaxCourse, 4);
}

TEST(SaveTest, WritesTheTableAndKeepsWhatFollowsIt) {
  Table short_pass{};  // passes as 126 bytes: its check value 21 fits in two bytes
  short_pass[0] = 1;
  short_pass[31] = 21;
  Bytes tail(1000);
  // 13 is odd, so the pattern runs through 256 different bytes before it repeats, and a tail
  // shifted by a few bytes would not match.
  for (std::size_t i = 0; i < tail.size(); ++i) tail[i] = static_cast<std::uint8_t>(i * 13);
  const Bytes full = FileOf(Stored());
  const struct {
    const char* name;
    std::optional<Bytes> file;
    Bytes tail_after;
    Table from;  // the table the merge starts from
  } rows[] = {
      {"no file", std::nullopt, {}, Table{}},
      {"empty file", Bytes{}, {}, Table{}},
      {"shorter file", Prefix(FileOf(short_pass), 126), {}, short_pass},
      {"zeros, short", Bytes(17, 0), {}, Table{}},
      {"exactly a table", full, {}, Stored()},
      {"one byte more", Joined(full, {0x55}), {0x55}, Stored()},
      {"a long tail", Joined(full, tail), tail, Stored()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder scratch;
    // No value means that no file exists at all, which is a different case from an empty file.
    if (row.file) scratch.Write(kFile, *row.file);
    Game game(scratch.Path());
    game.scores.ClearTime[0] = 60000;
    game.scores.ClearTime[20] = 33333;
    game.scores.MaxCourse = 21;
    ASSERT_TRUE(SaveAndKeepMemory(game));
    Table expected = row.from;
    // Slot 0 covers three cases: an empty slot takes 60000, the 1 of short_pass is faster and
    // stays, and the stored 61234 gives way to 60000.
    if (expected[0] == 0 || expected[0] > 60000) expected[0] = 60000;
    expected[20] = 33333;
    expected[30] = 21;
    // A short file grows to the full 128 bytes; what stood from byte 128 onwards follows
    // unchanged.
    EXPECT_EQ(scratch.Read(kFile), Joined(FileOf(Sealed(expected)), row.tail_after));
    EXPECT_TRUE(game.p.messages.empty());
    // Nothing else may be left in the folder, such as a file used while saving.
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{kFile});
  }
}

TEST(SaveTest, ADamagedFileIsResetWithTheSecondWarningAndThenPasses) {
  const Bytes tail{1, 2, 3};
  // The first row would need 5000 * 21 + 30 * 111 = 108330 in slot 31 but holds 1. In the second,
  // bytes 0x10 0x27 make slot 0 equal 10000, while the absent slot 31 counts as 0 instead of
  // 210000. In the third, 5000 forms 105000, one less than the value stored.
  const struct {
    const char* name;
    Bytes file;
    Bytes tail_after;
  } rows[] = {
      {"wrong check value", FileOf(Slots({{0, 5000}, {30, 30}, {31, 1}})), {}},
      {"short and wrong", Bytes{0x10, 0x27}, {}},
      {"time changed, with a tail", Joined(FileOf(Slots({{0, 5000}, {31, 105001}})), tail), tail},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder scratch;
    scratch.Write(kFile, row.file);
    Game game(scratch.Path());
    game.scores.StartupRead();  // the first warning and zeros in memory
    ASSERT_EQ(game.p.messages.size(), 1u);
    game.scores.HighScore[2] = 40000;  // a goal of this run, as the goal sequence records it
    game.scores.ClearTime[2] = 40000;
    game.scores.MaxCourse = 3;
    ASSERT_TRUE(SaveAndKeepMemory(game));
    ASSERT_EQ(game.p.messages.size(), 2u);
    ExpectWarning(game.p.messages[1], kSecondWarning);
    // None of the damaged file's times survive. The table is built from zeros and this run's
    // records, and only the bytes behind it are kept.
    const Bytes repaired = Joined(FileOf(Sealed(Slots({{2, 40000}, {30, 3}}))), row.tail_after);
    EXPECT_EQ(scratch.Read(kFile), repaired);

    ASSERT_TRUE(SaveAndKeepMemory(game));  // passes now: no warning, same bytes
    EXPECT_EQ(game.p.messages.size(), 2u);
    EXPECT_EQ(scratch.Read(kFile), repaired);
  }
}

TEST(SaveTest, MergesEachClearTimeByTheFasterRule) {
  // f is the file's time, t the clear time in memory, and 0 stands for no time. The clear time
  // wins when it is not 0 and the file has none or a larger one; the comparison is signed, so -3
  // beats 50000 and 100 does not beat -5.
  const struct {
    const char* name;
    std::int32_t f, t, result;
  } rows[] = {
      {"no clear leaves the file", 50000, 0, 50000},
      {"no clear, no time", 0, 0, 0},
      {"first time", 0, 70000, 70000},
      {"faster wins", 50000, 49999, 49999},
      {"tie leaves the file", 50000, 50000, 50000},
      {"slower leaves the file", 50000, 50001, 50000},
      {"negative stored time stays", -5, 100, -5},
      {"negative stored time stays against a long one", -5, 90000000, -5},
      {"negative clear is the faster", 50000, -3, -3},
      {"negative clear into an empty slot", 0, -3, -3},
  };
  for (const auto& row : rows) {
    // The first, a middle and the last of the thirty time slots, to catch a merge loop that starts
    // late or stops early.
    for (std::size_t k : {0u, 14u, 29u}) {
      SCOPED_TRACE(std::string(row.name) + ", slot " + std::to_string(k));
      ScratchFolder scratch;
      Table file = Slots({{30, 9}});
      file[k] = row.f;
      scratch.Write(kFile, FileOf(Sealed(file)));
      Game game(scratch.Path());
      // Equal to the file's slot 30, so slot k and the check value are the only places that can
      // change.
      game.scores.MaxCourse = 9;
      game.scores.ClearTime[k] = row.t;
      ASSERT_TRUE(SaveAndKeepMemory(game));
      Table expected = Slots({{30, 9}});
      expected[k] = row.result;
      EXPECT_EQ(scratch.Read(kFile), FileOf(Sealed(expected)));
    }
  }
}

TEST(SaveTest, Slot30BecomesMaxCourse) {
  const struct {
    const char* name;
    std::int32_t stored, max;
  } rows[] = {
      {"raised", 20, 25},
      {"lowered", 20, 3},
      {"lowered to none", 20, 0},
      {"kept", 20, 20},
      {"out of range kept as it is", 0, 99},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder scratch;
    scratch.Write(kFile, FileOf(Sealed(Slots({{1, 1000}, {30, row.stored}}))));
    Game game(scratch.Path());
    // Slot 30 is replaced, not merged: 3 overwrites a stored 20, and 99 is written without being
    // limited. The time in slot 1 stays because its clear time is 0.
    game.scores.MaxCourse = row.max;
    ASSERT_TRUE(SaveAndKeepMemory(game));
    EXPECT_EQ(scratch.Read(kFile), FileOf(Sealed(Slots({{1, 1000}, {30, row.max}}))));
  }
}

TEST(SaveTest, ACheckValueThatCannotBeFormedFailsTheSaveAndWritesNothing) {
  // In 32 bits 1431655766 * 3 does not fit, nor does 715827883 * 3 = 2147483649. For the second
  // row, slot 28 alone adds 100000000 * 105. The last row is saved although 125000000 * 24 passes
  // 32 bits, because with slot 0's -2100000000 the sum comes to 900000000.
  const struct {
    const char* name;
    Bytes file;
    Table clear;
    std::int32_t max;
    bool saved;
  } rows[] = {
      {"clear time times multiplier too big", FileOf(Stored()), Slots({{5, 1431655766}}), 12,
       false},
      {"clear times sum too big", FileOf(Stored()), Slots({{28, 100000000}, {29, 100000000}}), 12,
       false},
      {"MaxCourse times multiplier too big", FileOf(Stored()), Table{}, 715827883, false},
      {"product past 32 bits, sum fitting", FileOf(Sealed(Slots({{0, -100000000}}))),
       Slots({{1, 125000000}}), 0, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder scratch;
    scratch.Write(kFile, Joined(row.file, {9, 9}));
    Game game(scratch.Path());
    game.scores.ClearTime = row.clear;
    game.scores.MaxCourse = row.max;
    EXPECT_EQ(SaveAndKeepMemory(game), row.saved);
    // The stored file is valid in these rows, so there is no reset warning; a refused save shows
    // only in the return value.
    EXPECT_TRUE(game.p.messages.empty());
    if (row.saved) {
      EXPECT_EQ(scratch.Read(kFile),
                Joined(FileOf(Sealed(Slots({{0, -100000000}, {1, 125000000}}))), {9, 9}));
    } else {
      EXPECT_EQ(scratch.Read(kFile), Joined(row.file, {9, 9}));
    }
  }
}

TEST(SaveTest, AFileWhoseOwnCheckValueCannotBeFormedIsResetLikeADamagedOne) {
  ScratchFolder scratch;
  // Slot 4 times 3 does not fit in 32 bits. In the old file that counts as damage and the save
  // goes on from zeros; in the merged table, as in the test above, it makes the save fail.
  scratch.Write(kFile, Joined(FileOf(Slots({{4, 1431655766}, {31, 7}})), {9, 9}));
  Game game(scratch.Path());
  game.scores.ClearTime = Slots({{0, 1000}});
  game.scores.MaxCourse = 1;
  EXPECT_TRUE(SaveAndKeepMemory(game));
  ASSERT_EQ(game.p.messages.size(), 1u);
  EXPECT_EQ(game.p.messages[0].text, "元のデータ形式がおかしいようなので一度リセットします。");
  EXPECT_EQ(scratch.Read(kFile), Joined(FileOf(Sealed(Slots({{0, 1000}, {30, 1}}))), {9, 9}));
}

TEST(SaveTest, AFailureOfTheFileLeavesTheOldFileByteForByte) {
  const struct {
    const char* name;
    Folder::Step step;
  } rows[] = {
      {"open", Folder::Step::Open},     {"read", Folder::Step::Read},
      {"write", Folder::Step::Write},   {"flush", Folder::Step::Flush},
      {"rename", Folder::Step::Rename},
  };
  // The 40 bytes behind the table bring the file's tail into the byte-for-byte comparison.
  const Bytes old = Joined(FileOf(Stored()), Bytes(40, 0xaa));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder scratch;
    scratch.Write(kFile, old);
    Game game(scratch.Path());
    // Faster than the stored 61234, so a save that got through would change the file.
    game.scores.ClearTime[0] = 100;
    game.scores.MaxCourse = 30;
    game.p.ProgramFolder().FailNextAt(row.step);
    EXPECT_FALSE(SaveAndKeepMemory(game));
    EXPECT_EQ(scratch.Read(kFile), old);
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{kFile});
    // SaveHighScore only returns false here; the box telling the player appears when the save is
    // started from the Save control.
    EXPECT_TRUE(game.p.messages.empty());
  }
}

}  // namespace
