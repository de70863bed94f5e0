// The start-up read on real files in a scratch folder standing for the program's folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "tests/scores/game.h"
#include "tests/support/in_child.h"

namespace {

using namespace scores_test;
using scores::Table;

// Shown when the file was read but its contents fail the check; kUnreadable below is for a file
// whose open or read step failed.
const char kFirstWarning[] = "ハイスコアデータのデータ形式がおかしいようなので一度リセットします｡ ";
const char kUnreadable[] = "ハイスコアデータを読み込めませんでした。記録なしで始めます。";

// The ASSERT guards the indexing of messages[0]. It ends only this helper, so the caller still
// runs its remaining checks.
void ExpectOnlyWarning(const platform::HeadlessPlatform& p, const char* text) {
  ASSERT_EQ(p.messages.size(), 1u);
  ExpectWarning(p.messages[0], text);
}

// Slots 0 to 29 hold times, slot 30 is what the read copies into MaxCourse, and slot 31 is the
// check value. The filled slots include the first and last time, so both ends of the sum count.
Table Records() {
  Table t{};
  t[0] = 61234;
  t[7] = 95000;
  t[29] = 1;
  t[30] = 12;
  return Sealed(t);
}

// Works on its own copy and leaves slot 31 as it was, so the result fails the check unless it is
// passed through Sealed again.
Table WithSlot(Table t, std::size_t k, std::int32_t v) {
  t[k] = v;
  return t;
}

// The slots with the bytes of each in the other order.
Bytes BigEndian(const Table& t) {
  // Each group of four bytes is reversed: 61234 is stored as 32 EF 00 00 and becomes 00 00 EF 32.
  Bytes b = FileOf(t);
  for (std::size_t i = 0; i < b.size(); i += 4) {
    std::swap(b[i], b[i + 3]);
    std::swap(b[i + 1], b[i + 2]);
  }
  return b;
}

// The same times sealed with another offset and multiplier.
Table SealedWith(Table t, std::int64_t offset, std::int64_t multiplier) {
  // The sum is kept in 64 bits and narrowed only when stored. Slot 31 stays out of it, as it holds
  // the result. With offset 3 and multiplier 7, slot 0 weighs 21, just as with 7 and 3, so only
  // the later slots tell the swapped pair apart: slot 7 weighs 70 instead of 42.
  std::int64_t sum = 0;
  for (std::size_t k = 0; k <= 30; ++k) sum += t[k] * multiplier * (std::int64_t(k) + offset);
  t[31] = static_cast<std::int32_t>(sum);
  return t;
}

TEST(StartupReadTest, AnAbsentFileIsCreatedEmptyWithoutAWord) {
  ScratchFolder scratch;
  Game game(scratch.Path());
  game.scores.MaxCourse = 7;  // whatever it was, the read sets it
  game.scores.StartupRead();
  EXPECT_EQ(scratch.Read(kFile), Bytes{});
  EXPECT_TRUE(game.p.messages.empty());
  EXPECT_EQ(game.scores.HighScore, Table{});
  EXPECT_EQ(game.scores.MaxCourse, 0);
  EXPECT_EQ(game.scores.Loaded, -1);
}

TEST(StartupReadTest, TakesATableThatPassesAndWarnsOfOneThatFails) {
  const Table records = Records();
  Table short_pass{};  // slot 0 = 1 forms 21, which fits in the two bytes of slot 31 present
  short_pass[0] = 1;
  short_pass[31] = 21;
  // Seven bytes are not a whole number of four-byte slots, so the tail also covers a file that
  // ends inside a slot.
  const Bytes tail{0xde, 0xad, 0xbe, 0xef, 0, 0, 7};

  // Slot k counts t[k] * 3 * (k + 7). In the row with a product past 32 bits, slot 0 gives
  // -2100000000 and slot 1 gives 3000000000, yet the sum, 900000000, fits and passes. In the last
  // two rows, 1431655766 * 3 is already 4294967298, and 102261127 * 21 is 2147483667, which is 20
  // above the largest 32-bit value. Cutting at 126 bytes keeps the low half of slot 31; cutting at
  // 124 removes it all, so it counts as zero against a sum that is not.
  const struct {
    const char* name;
    Bytes file;
    bool passes;
    Table read;  // what HighScore holds when it passes
  } rows[] = {
      {"empty file", {}, true, Table{}},
      {"zeros shorter than a table", Bytes(50, 0), true, Table{}},
      {"zeros longer than a table", Bytes(300, 0), true, Table{}},
      {"a table that passes", FileOf(records), true, records},
      {"bytes after the table take no part", Joined(FileOf(records), tail), true, records},
      {"slot 30 outside 0-30 used unchanged", FileOf(Sealed(WithSlot(records, 30, 99))), true,
       Sealed(WithSlot(records, 30, 99))},
      {"negative time", FileOf(Sealed(WithSlot(records, 3, -40))), true,
       Sealed(WithSlot(records, 3, -40))},
      {"short file, missing bytes zero", Prefix(FileOf(short_pass), 126), true, short_pass},
      {"product past 32 bits, sum fitting",
       FileOf(Sealed(WithSlot(WithSlot(Table{}, 0, -100000000), 1, 125000000))), true,
       Sealed(WithSlot(WithSlot(Table{}, 0, -100000000), 1, 125000000))},
      {"short file without its check value", Prefix(FileOf(records), 124), false, {}},
      {"one time changed", FileOf(WithSlot(records, 7, 95001)), false, {}},
      {"slot 30 changed", FileOf(WithSlot(records, 30, 30)), false, {}},
      {"check value off by one", FileOf(WithSlot(records, 31, records[31] + 1)), false, {}},
      {"another check pair", FileOf(SealedWith(records, 5, 2)), false, {}},
      {"offset and multiplier swapped", FileOf(SealedWith(records, 3, 7)), false, {}},
      {"big-endian slots", BigEndian(records), false, {}},
      {"product cannot be formed", FileOf(WithSlot(records, 4, 1431655766)), false, {}},
      {"sum cannot be formed", FileOf(WithSlot(records, 0, 102261127)), false, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder scratch;
    scratch.Write(kFile, row.file);
    Game game(scratch.Path());
    game.scores.StartupRead();
    if (row.passes) {
      EXPECT_TRUE(game.p.messages.empty());
      EXPECT_EQ(game.scores.HighScore, row.read);
      // Slot 30 is taken as it stands, with no clamping: the row with 99 must give a MaxCourse of
      // 99.
      EXPECT_EQ(game.scores.MaxCourse, row.read[30]);
    } else {
      ExpectOnlyWarning(game.p, kFirstWarning);
      EXPECT_EQ(game.scores.HighScore, Table{});
      EXPECT_EQ(game.scores.MaxCourse, 0);
    }
    EXPECT_EQ(game.scores.Loaded, -1);
    EXPECT_EQ(scratch.Read(kFile), row.file);  // never rewritten here
  }
}

// Either failing step must lead to the same result: one warning, an empty table, and a read that
// counts as done.
TEST(StartupReadTest, AFileThatCannotBeReadStartsWithoutRecords) {
  for (auto step : {platform::Folder::Step::Open, platform::Folder::Step::Read}) {
    SCOPED_TRACE(step == platform::Folder::Step::Open ? "open" : "read");
    ScratchFolder scratch;
    scratch.Write(kFile, FileOf(Records()));
    Game game(scratch.Path());
    game.scores.HighScore[2] = 5;  // nothing of this may survive
    game.p.ProgramFolder().FailNextAt(step);
    game.scores.StartupRead();
    ExpectOnlyWarning(game.p, kUnreadable);
    EXPECT_EQ(game.scores.HighScore, Table{});
    EXPECT_EQ(game.scores.MaxCourse, 0);
    EXPECT_EQ(game.scores.Loaded, -1);
    // Starting without records happens in memory only; the intact file must still be there
    // afterwards.
    EXPECT_EQ(scratch.Read(kFile), FileOf(Records()));
  }
}

// A leftover's name carries a process id after ".new-". The one whose process has ended is removed
// and the one whose process still runs is kept, as that save may yet rename it. The main file is
// expected in both cases because the read creates it when absent.
TEST(StartupReadTest, RemovesTheNewFilesOfSavesKilledBeforeTheirRename) {
  for (bool absent : {false, true}) {
    SCOPED_TRACE(absent ? "no file" : "a file of records");
    ScratchFolder scratch;
    if (!absent) scratch.Write(kFile, FileOf(Records()));
    const std::string stale =
        kFile + ".new-" + std::to_string(testing_support::EndedProcess()) + "-0";
    // The parent process is alive while the test runs, so its id stands for a save still under
    // way.
    const std::string running = kFile + ".new-" + std::to_string(::getppid()) + "-4";
    scratch.Write(stale, FileOf(Records()));
    scratch.Write(running, FileOf(Records()));
    Game game(scratch.Path());
    game.scores.StartupRead();
    EXPECT_TRUE(game.p.messages.empty());
    std::vector<std::string> expected{kFile, running};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(scratch.Names(), expected);
  }
}

TEST(StartupReadTest, ReadsOnlyOncePerRun) {
  ScratchFolder scratch;
  scratch.Write(kFile, FileOf(Records()));
  Game game(scratch.Path());
  game.scores.StartupRead();
  ASSERT_EQ(game.scores.HighScore, Records());

  // A damaged file and a new time in memory: a second read must see neither.
  scratch.Write(kFile, Bytes(128, 0xff));
  game.scores.HighScore[0] = 50000;
  game.scores.MaxCourse = 13;
  // Reading the file now would warn and clear the table: with all bytes 0xff each slot is -1, and
  // slots 0 to 30 sum to -2046, not to the -1 in slot 31.
  game.scores.StartupRead();
  EXPECT_TRUE(game.p.messages.empty());
  EXPECT_EQ(game.scores.HighScore[0], 50000);
  EXPECT_EQ(game.scores.MaxCourse, 13);

  // Loaded already set: not even a file that cannot be opened is noticed.
  Game later(scratch.Path());
  later.scores.Loaded = -1;
  later.p.ProgramFolder().FailNextAt(platform::Folder::Step::Open);
  later.scores.StartupRead();
  EXPECT_TRUE(later.p.messages.empty());
  EXPECT_EQ(later.scores.HighScore, Table{});
}

}  // namespace
