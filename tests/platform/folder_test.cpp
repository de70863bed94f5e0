// Files in the program's folder: read-or-create, the replace by rename, and injected faults.

#include "platform/folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {

using platform::Folder;
using Step = platform::Folder::Step;
using testing_support::Bytes;
using testing_support::ScratchFolder;

const std::string kName = "records.dat";

Bytes Pattern(std::size_t n, std::uint8_t seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
  return b;
}

TEST(FolderTest, ReadOrCreateMakesAnAbsentFileEmptyAndKeepsIt) {
  ScratchFolder scratch;
  Folder folder(scratch.Path());
  Bytes bytes{1, 2, 3};  // whatever was in the buffer is replaced
  ASSERT_TRUE(folder.ReadOrCreate(kName, bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(scratch.Read(kName), Bytes{});
  EXPECT_EQ(scratch.Mode(kName), testing_support::UnderUmask(0644));
}

TEST(FolderTest, ReadOrCreateReadsTheWholeFile) {
  // Sizes around the block size of the reading loop.
  for (std::size_t size : {0u, 1u, 128u, 4095u, 4096u, 4097u, 20000u}) {
    SCOPED_TRACE("size " + std::to_string(size));
    ScratchFolder scratch;
    const Bytes content = Pattern(size, 3);
    scratch.Write(kName, content);
    Folder folder(scratch.Path());
    Bytes bytes;
    ASSERT_TRUE(folder.ReadOrCreate(kName, bytes));
    EXPECT_EQ(bytes, content);
    EXPECT_EQ(scratch.Read(kName), content);
  }
}

TEST(FolderTest, ReadOrCreateFailsWhereNoFileCanBeOpened) {
  ScratchFolder scratch;
  Bytes bytes;
  Folder missing(scratch.PathOf("no-such-folder"));
  EXPECT_FALSE(missing.ReadOrCreate(kName, bytes));

  std::filesystem::create_directory(scratch.PathOf(kName));  // a folder where the file should be
  Folder folder(scratch.Path());
  EXPECT_FALSE(folder.ReadOrCreate(kName, bytes));
}

TEST(FolderTest, ReplaceMakesTheBytesTheWholeFileAndLeavesNothingElse) {
  const struct {
    const char* name;
    std::size_t old_size;  // 0 with absent: no old file
    bool absent;
    std::size_t new_size;
  } rows[] = {
      {"absent file", 0, true, 128},  {"empty file", 0, false, 128},
      {"longer new", 10, false, 300}, {"shorter new", 5000, false, 128},
      {"empty new", 64, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder scratch;
    if (!row.absent) scratch.Write(kName, Pattern(row.old_size, 1));
    const Bytes content = Pattern(row.new_size, 9);
    Folder folder(scratch.Path());
    ASSERT_TRUE(folder.Replace(kName, content));
    EXPECT_EQ(scratch.Read(kName), content);
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{kName});
  }
}

TEST(FolderTest, ReplaceGivesANewFileTheUsualPermissions) {
  ScratchFolder scratch;
  Folder folder(scratch.Path());
  ASSERT_TRUE(folder.Replace(kName, Pattern(128, 0)));
  EXPECT_EQ(scratch.Mode(kName), testing_support::UnderUmask(0644));
}

TEST(FolderTest, ReplaceKeepsThePermissionsOfTheOldFile) {
  for (mode_t mode : {0600u, 0640u, 0644u, 0664u, 0666u, 0444u, 0400u, 0755u}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    ScratchFolder scratch;
    scratch.Write(kName, Pattern(128, 1));
    ASSERT_EQ(::chmod(scratch.PathOf(kName).c_str(), mode), 0);
    Folder folder(scratch.Path());
    ASSERT_TRUE(folder.Replace(kName, Pattern(140, 2)));
    EXPECT_EQ(scratch.Read(kName), Pattern(140, 2));
    EXPECT_EQ(scratch.Mode(kName), mode);
  }
}

TEST(FolderTest, ReplaceNeverOverwritesAFileThatHoldsItsNextNewName) {
  // Left behind by an earlier run of this same process id, say; O_EXCL must pass over it.
  ScratchFolder scratch;
  const std::string stray = kName + ".new-" + std::to_string(::getpid()) + "-0";
  scratch.Write(stray, Pattern(10, 4));
  scratch.Write(kName, Pattern(128, 1));
  Folder folder(scratch.Path());
  ASSERT_TRUE(folder.Replace(kName, Pattern(128, 2)));
  EXPECT_EQ(scratch.Read(kName), Pattern(128, 2));
  EXPECT_EQ(scratch.Read(stray), Pattern(10, 4));
  EXPECT_EQ(scratch.Names().size(), 2u);
}

TEST(FolderTest, AFailedReplaceLeavesTheOldFileWhole) {
  const struct {
    const char* name;
    Step step;
  } rows[] = {
      {"open", Step::Open},
      {"write", Step::Write},
      {"flush", Step::Flush},
      {"rename", Step::Rename},
  };
  for (const auto& row : rows) {
    for (bool absent : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (absent ? ", no old file" : ", old file"));
      ScratchFolder scratch;
      const Bytes old = Pattern(200, 5);
      if (!absent) scratch.Write(kName, old);
      Folder folder(scratch.Path());
      folder.FailNextAt(row.step);
      EXPECT_FALSE(folder.Replace(kName, Pattern(128, 6)));
      if (absent) {
        EXPECT_TRUE(scratch.Names().empty());
      } else {
        EXPECT_EQ(scratch.Read(kName), old);
        EXPECT_EQ(scratch.Names(), std::vector<std::string>{kName});
      }
      // The fault is spent: the next replace goes through.
      EXPECT_TRUE(folder.Replace(kName, Pattern(128, 6)));
      EXPECT_EQ(scratch.Read(kName), Pattern(128, 6));
    }
  }
}

TEST(FolderTest, ARenameTheSystemRefusesRemovesTheNewFile) {
  ScratchFolder scratch;
  std::filesystem::create_directory(scratch.PathOf(kName));
  scratch.Write(kName + "/inside", Pattern(3, 0));  // a folder that is not empty cannot be replaced
  Folder folder(scratch.Path());
  EXPECT_FALSE(folder.Replace(kName, Pattern(128, 6)));
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{kName});
  EXPECT_EQ(scratch.Read(kName + "/inside"), Pattern(3, 0));
}

TEST(FolderTest, AFailedReadOrCreateReportsItAndChangesNothing) {
  for (Step step : {Step::Open, Step::Read}) {
    SCOPED_TRACE(step == Step::Open ? "open" : "read");
    ScratchFolder scratch;
    scratch.Write(kName, Pattern(150, 8));
    Folder folder(scratch.Path());
    folder.FailNextAt(step);
    Bytes bytes;
    EXPECT_FALSE(folder.ReadOrCreate(kName, bytes));
    EXPECT_EQ(scratch.Read(kName), Pattern(150, 8));
    ASSERT_TRUE(folder.ReadOrCreate(kName, bytes));
    EXPECT_EQ(bytes, Pattern(150, 8));
  }
}

TEST(FolderTest, AFaultWaitsForTheOperationThatReachesItsStep) {
  ScratchFolder scratch;
  scratch.Write(kName, Pattern(128, 1));
  Folder folder(scratch.Path());
  folder.FailNextAt(Step::Rename);
  Bytes bytes;
  EXPECT_TRUE(folder.ReadOrCreate(kName, bytes));  // reaches no rename
  EXPECT_FALSE(folder.Replace(kName, Pattern(128, 2)));
  EXPECT_EQ(scratch.Read(kName), Pattern(128, 1));

  folder.FailNextAt(Step::Read);
  EXPECT_TRUE(folder.Replace(kName, Pattern(128, 3)));  // reads nothing
  EXPECT_FALSE(folder.ReadOrCreate(kName, bytes));
}

}  // namespace
