// The built-in course set against its rules and its summary, one table row per course.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "course/map.h"

namespace {

using course::kColumns;
using course::kRows;

// One line of the course summary: the characters that occur, the goal tiles as
// "row: columns; row: columns" (columns "a-b" or single, separated by ", "), and row 35 as built.
struct Line {
  // Counts from 1, while BuiltInCourse and IsBuilt take an index from 0.
  int number;
  std::string_view kinds;
  std::string_view goals;
  std::string_view row35;
};

// The rows stand in course order, so course n is at index n - 1. The characters in kinds must be
// in ascending order without repeats, because they are compared as text with the sorted result of
// KindsOf.
constexpr Line kSummary[] = {
    {1, "015", "21: 41-43", "111111111111111111111111111111111111111111111"},
    {2, "012345", "25: 41-43", "111111122221111111111111111111111111111111111"},
    {3, "0125789", "34: 39-43", "111111111111222221111111111111111111111111111"},
    {4, "01235", "34: 40-43", "111111122222100000000012222111111111111011111"},
    {5, "01256", "13: 1-5", "100000000000000000000000012222222100000000001"},
    {6, "01235", "6: 28-33", "111222111221110001110011111111111111111111111"},
    {7, "0123456", "34: 43", "111222221333331111111111111111111122211111111"},
    {8, "012345", "6: 43", "000000100000010000000000000000100000001000000"},
    {9, "012345", "14: 37-40", "144444444444444444444444444444444444444444441"},
    {10, "012356", "26: 34-37", "111111111100000111111111100000000000000000000"},
    {11, "0123456789", "14: 38-39; 35: 38-39", "111111444444444422100000000000000000085590001"},
    {12, "0123456", "23: 32-33; 34: 32-43; 35: 32-43",
     "111111000000000000000000000000015555555555551"},
    {13, "01245", "11: 40-43", "122222211111000000000000000000000000000000001"},
    {14, "0125789", "34: 43", "199999999999000000000000888888888888810018881"},
    {15, "015", "35: 40", "111111111100000000000011000011100000000050001"},
    {16, "01456", "12: 41", "100000000000000000000000000000000000000000001"},
    {17, "0125789", "22: 28", "111112000000000000000000011110000000000000001"},
    {18, "0145", "11: 5-6", "111111111111111111000000001000000000000000001"},
    {19, "014578", "34: 42", "111111111110000000000100000000000000000100001"},
    {20, "0145", "30: 41", "100000040000000000400000000004000004000000001"},
    {21, "01245", "19: 39", "111111110000000112111000000000000040000000001"},
    {22, "01356", "6: 1", "100000000000000000000000000000000000000000001"},
    {23, "01345789", "35: 13", "100001000100050000044400000000001100000100001"},
    {24, "012345789", "10: 10", "100000000000788888888888999999999999999999991"},
    {25, "0123456", "1: 11; 2: 11; 3: 11; 4: 5-11, 27-31; 13: 20, 39-40; 26: 35-36; 35: 39-43",
     "120000000000000116230444000000000000000555551"},
    {26, "012456", "16: 40; 22: 4-20", "100100000000000002000000000000000001000001001"},
    {27, "0123456", "1: 2; 13: 14; 33: 1; 34: 1", "144440404040404000000000020000000000000000001"},
    {28, "012345", "3: 8; 4: 43", "100004000000000000000400000030000000000000001"},
    {29, "0123456", "2: 3; 35: 3-36", "101555555555555555555555555555555555504000001"},
    {30, "012345789", "31: 33", "100111111111100000177777777777777110017844401"},
};

// Names a row in test listings by its course number.
void PrintTo(const Line& line, std::ostream* out) { *out << "course " << line.number; }

using Cell = std::pair<int, int>;  // (row, column)

const course::MapRows& RowsOf(int number) { return course::BuiltInCourse(number - 1); }
// Takes the column first and then the row, the reverse of Cell, which is (row, column). Swapping
// them compiles without complaint, since both are plain integers.
char TileAt(const course::MapRows& rows, int column, int row) {
  return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// Returns -1 when the text doesn't start with a number. Parsing stops at the first character that
// is not part of it.
int Number(std::string_view text) {
  int value = -1;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The parts are views into the text passed in, so that text must outlive them. Empty text gives no
// parts, and a separator at the very end adds no empty part.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    // After the last part there is no separator to step over; going on would compute a prefix
    // length from npos.
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + separator.size());
  }
  return parts;
}

// Expands the goal notation into single cells: "4: 5-11, 27-31" gives row 4 with columns 5 to 11
// and 27 to 31, 12 cells in all. Each group must contain ": ", because the columns are read from
// two characters after the colon.
std::set<Cell> ParseGoals(std::string_view spec) {
  std::set<Cell> cells;
  for (std::string_view group : Split(spec, "; ")) {
    const std::size_t colon = group.find(": ");
    const int row = Number(group.substr(0, colon));
    for (std::string_view range : Split(group.substr(colon + 2), ", ")) {
      const std::size_t dash = range.find('-');
      const int first = Number(range.substr(0, dash));
      // A single column is treated as a range that ends where it starts.
      const int last = dash == std::string_view::npos ? first : Number(range.substr(dash + 1));
      for (int column = first; column <= last; ++column) cells.insert({row, column});
    }
  }
  return cells;
}

// Collects each character once and sorts the result, so the order in which tiles appear in the map
// has no effect on comparisons.
std::string KindsOf(const course::MapRows& rows) {
  std::string kinds;
  for (std::string_view row : rows)
    for (char tile : row)
      if (kinds.find(tile) == std::string::npos) kinds += tile;
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

std::set<Cell> GoalsOf(const course::MapRows& rows) {
  std::set<Cell> cells;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      if (TileAt(rows, column, row) == course::TileGoal) cells.insert({row, column});
  return cells;
}

bool Has(const course::MapRows& rows, char tile) {
  return KindsOf(rows).find(tile) != std::string::npos;
}

// Cells a ball could ever occupy, from the start tile: every tile but a block that stays a block
// counts as passable, diagonal steps included, so the set is generous. A block with a sinking
// tile above it in its column may be replaced and later vanish, so it does not count as a wall.
std::set<Cell> GenerouslyReachable(const course::MapRows& rows) {
  // A flood fill from row 1, column 1. A cell enters seen at the moment it is queued, so it is
  // queued at most once and the loop must end.
  std::set<Cell> seen{{1, 1}};
  std::vector<Cell> todo{{1, 1}};
  while (!todo.empty()) {
    // Taking cells from the back searches in depth first, but the order doesn't change which cells
    // are found.
    const auto [row, column] = todo.back();
    todo.pop_back();
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        const int r = row + dr, c = column + dc;
        // The bounds are tested before the tile is read. The step (0, 0) needs no case of its own,
        // as the current cell is already in seen.
        if (r < 0 || r >= kRows || c < 0 || c >= kColumns || seen.count({r, c})) continue;
        bool permanent = TileAt(rows, c, r) == course::TileBlock;
        // Searches the column from the ceiling down to just above the cell. A block in row 35
        // under a sinking tile in row 21, for example, counts as passable, while the same block
        // with no sinking tile above stops the search.
        for (int above = 0; above < r && permanent; ++above)
          if (TileAt(rows, c, above) == course::TileSinking) permanent = false;
        if (permanent) continue;
        seen.insert({r, c});
        todo.push_back({r, c});
      }
  }
  return seen;
}

class SummaryLine : public ::testing::TestWithParam<Line> {
 protected:
  const course::MapRows& rows() const { return RowsOf(GetParam().number); }
};

TEST_P(SummaryLine, HasThirtySixRowsOfFortyFiveTileCharacters) {
  for (int row = 0; row < kRows; ++row) {
    const std::string_view text = rows()[static_cast<std::size_t>(row)];
    // A fatal check, because the loop below reads kColumns characters and would run past the end
    // of a shorter row.
    ASSERT_EQ(text.size(), static_cast<std::size_t>(kColumns)) << "row " << row;
    for (int column = 0; column < kColumns; ++column)
      EXPECT_TRUE(text[static_cast<std::size_t>(column)] >= '0' &&
                  text[static_cast<std::size_t>(column)] <= '9')
          << "(" << column << ", " << row << ")";
  }
}

TEST_P(SummaryLine, CeilingIsAllBlocksAndStartTileIsEmpty) {
  EXPECT_EQ(rows()[0], std::string(kColumns, course::TileBlock));
  EXPECT_EQ(TileAt(rows(), 1, 1), course::TileEmpty);
}

// Columns 0 and 44 are blocks but for three open stretches: course 8's two pockets and the
// bottom of column 44 in course 10.
TEST_P(SummaryLine, SideColumnsAreBlocksExceptTheirOpenStretches) {
  const int number = GetParam().number;
  for (int row = 0; row < kRows; ++row) {
    // Both stretches reach row 35, so they must agree with the listed floors: course 8's begins
    // and ends with 0, and course 10's only ends with 0.
    const bool left_open = number == 8 && row >= 29;
    const bool right_open = (number == 8 && row >= 8) || (number == 10 && row >= 28);
    EXPECT_EQ(TileAt(rows(), 0, row), left_open ? course::TileEmpty : course::TileBlock)
        << "column 0, row " << row;
    EXPECT_EQ(TileAt(rows(), 44, row), right_open ? course::TileEmpty : course::TileBlock)
        << "column 44, row " << row;
  }
}

TEST_P(SummaryLine, FloorIsAsListed) { EXPECT_EQ(rows()[35], GetParam().row35); }

TEST_P(SummaryLine, TileKindsAreExactlyTheListedOnes) {
  EXPECT_EQ(KindsOf(rows()), GetParam().kinds);
}

TEST_P(SummaryLine, GoalTilesAreExactlyTheListedOnes) {
  // The sets are compared in both directions so that absent and extra goals are reported cell by
  // cell, each with its own message.
  const std::set<Cell> expected = ParseGoals(GetParam().goals);
  const std::set<Cell> actual = GoalsOf(rows());
  for (const Cell& cell : expected)
    EXPECT_TRUE(actual.count(cell))
        << "no goal at row " << cell.first << ", column " << cell.second;
  for (const Cell& cell : actual)
    EXPECT_TRUE(expected.count(cell))
        << "extra goal at row " << cell.first << ", column " << cell.second;
  EXPECT_GE(actual.size(), 1u);
  // The limit is reached by course 29, with one goal in row 2 and 34 in row 35.
  EXPECT_LE(actual.size(), 35u);
}

TEST_P(SummaryLine, SwitchBlocksOnlyWithASwitch) {
  // This works in one direction only: a switch without switch blocks passes here. SwitchFacts
  // below compares the exact sets of courses.
  const bool has_blocks = Has(rows(), course::TileSwitch1) || Has(rows(), course::TileSwitch2);
  EXPECT_TRUE(!has_blocks || Has(rows(), course::TileSwitch));
}

INSTANTIATE_TEST_SUITE_P(AllCourses, SummaryLine, ::testing::ValuesIn(kSummary),
                         [](const ::testing::TestParamInfo<Line>& param) {
                           const int n = param.param.number;
                           return std::string("Course") + (n < 10 ? "0" : "") + std::to_string(n);
                         });

// No miss can happen: every floor tile stays solid (blocks and springs), and no sinking tile
// exists that could come down and replace one. A breakable tile above the floor only opens itself.
TEST(CourseNotes, NoMissPossibleInCoursesOneToThree) {
  for (int number : {1, 2, 3}) {
    SCOPED_TRACE("course " + std::to_string(number));
    for (char tile : RowsOf(number)[35])
      EXPECT_TRUE(tile == course::TileBlock || tile == course::TileSpring) << "floor tile " << tile;
    EXPECT_FALSE(Has(RowsOf(number), course::TileSinking));
  }
}

// Course 7's floor opens only where a sinking tile from row 21 has come down: the floor is
// permanent, every sinking tile starts in row 21, and at least one can be landed on from above.
TEST(CourseNotes, CourseSevenFloorOpensOnlyUnderItsSinkingTile) {
  const course::MapRows& rows = RowsOf(7);
  for (char tile : rows[35])
    EXPECT_TRUE(tile == course::TileBlock || tile == course::TileSpring || tile == course::TileSoft)
        << "floor tile " << tile;
  const std::set<Cell> reachable = GenerouslyReachable(rows);
  int landable = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      if (TileAt(rows, column, row) != course::TileSinking) continue;
      EXPECT_EQ(row, 21) << "sinking tile in column " << column;
      if (row == 21 && TileAt(rows, column, 20) == course::TileEmpty &&
          reachable.count({20, column}))
        ++landable;
    }
  EXPECT_GE(landable, 1) << "no sinking tile in row 21 with open space above it";
}

// Course 8's open side stretches are pockets that no ball can enter.
TEST(CourseNotes, CourseEightPocketsAreClosed) {
  const std::set<Cell> reachable = GenerouslyReachable(RowsOf(8));
  for (int row = 29; row < kRows; ++row) EXPECT_FALSE(reachable.count({row, 0})) << "row " << row;
  for (int row = 8; row < kRows; ++row) EXPECT_FALSE(reachable.count({row, 44})) << "row " << row;
}

// Course 10's open bottom of column 44 lies within reach.
TEST(CourseNotes, CourseTenRightColumnIsOpenWithinReach) {
  const std::set<Cell> reachable = GenerouslyReachable(RowsOf(10));
  for (int row = 28; row < kRows; ++row) EXPECT_TRUE(reachable.count({row, 44})) << "row " << row;
}

// An unsteered ball drops straight down column 1 and out of the course.
TEST(CourseNotes, ColumnOneIsOpenFromTopToBottomInCoursesTwentyAndTwentyEight) {
  for (int number : {20, 28}) {
    SCOPED_TRACE("course " + std::to_string(number));
    for (int row = 1; row < kRows; ++row)
      EXPECT_EQ(TileAt(RowsOf(number), 1, row), course::TileEmpty) << "row " << row;
  }
}

// Goal tiles that cannot be entered: each has the ceiling, a block or another goal right above it.
TEST(CourseNotes, SealedGoalTilesOfCoursesTwentyFiveAndTwentySeven) {
  struct Sealed {
    int number;
    std::vector<Cell> cells;
  };
  std::vector<Cell> course25;
  for (int row = 1; row <= 4; ++row)
    for (int column = 5; column <= 11; ++column)
      if (row == 4 || column == 11) course25.push_back({row, column});
  const Sealed rows[] = {{25, course25}, {27, {{1, 2}}}};
  for (const Sealed& s : rows) {
    SCOPED_TRACE("course " + std::to_string(s.number));
    for (const auto& [row, column] : s.cells) {
      const char above = TileAt(RowsOf(s.number), column, row - 1);
      EXPECT_TRUE(above == course::TileBlock || above == course::TileGoal)
          << "above row " << row << ", column " << column << ": " << above;
    }
  }
}

// Courses having a tile kind, from the data (the whole set) or from the summary.
std::set<int> CoursesWith(char tile, bool from_data) {
  std::set<int> numbers;
  for (const Line& line : kSummary) {
    // Reading from the maps expects every course to be built, so callers check Unbuilt first.
    const bool has = from_data ? Has(RowsOf(line.number), tile)
                               : line.kinds.find(tile) != std::string_view::npos;
    if (has) numbers.insert(line.number);
  }
  return numbers;
}

TEST(CourseSet, SwitchFacts) {
  for (bool from_data : {false, true}) {
    SCOPED_TRACE(from_data ? "from the maps" : "from the summary");
    const std::set<int> with_switch{3, 11, 14, 17, 19, 23, 24, 30};
    EXPECT_EQ(CoursesWith(course::TileSwitch, from_data), with_switch);
    EXPECT_EQ(CoursesWith(course::TileSwitch1, from_data), with_switch);
    std::set<int> with_switch2 = with_switch;
    with_switch2.erase(19);
    EXPECT_EQ(CoursesWith(course::TileSwitch2, from_data), with_switch2);
  }
}

TEST(CourseSet, TwentyCoursesBreakAndElevenSink) {
  for (bool from_data : {false, true}) {
    SCOPED_TRACE(from_data ? "from the maps" : "from the summary");
    EXPECT_EQ(CoursesWith(course::TileBreakable, from_data).size(), 20u);
    EXPECT_EQ(CoursesWith(course::TileSinking, from_data).size(), 11u);
    EXPECT_EQ(CoursesWith(course::TileEmpty, from_data).size(), 30u);
  }
}

TEST(CourseSet, OnlyCoursesOneAndFifteenUseJustBlocksAndGoals) {
  for (const Line& line : kSummary) {
    SCOPED_TRACE("course " + std::to_string(line.number));
    EXPECT_EQ(line.kinds == "015", line.number == 1 || line.number == 15);
    EXPECT_EQ(KindsOf(RowsOf(line.number)) == "015", line.number == 1 || line.number == 15);
  }
  EXPECT_EQ(kSummary[10].kinds, "0123456789");
}

TEST(CourseSet, TitleBackdropIsAClosedEmptyBox) {
  const course::MapRows& rows = course::Backdrop();
  const std::string wall(kColumns, course::TileBlock);
  const std::string inside = "1" + std::string(kColumns - 2, course::TileEmpty) + "1";
  for (int row = 0; row < kRows; ++row)
    EXPECT_EQ(rows[static_cast<std::size_t>(row)], row == 0 || row == 35 ? wall : inside)
        << "row " << row;
}

}  // namespace
