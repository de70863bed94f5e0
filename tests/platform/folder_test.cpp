// Files in the program's folder: the bounded read-or-create, the rewrite of a file's start (by
// rename or in place), links, files that are not regular, stale new files and injected faults.

#include "platform/folder.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/in_child.h"
#include "tests/support/scratch_folder.h"

namespace {

using platform::Folder;
using Step = platform::Folder::Step;
using testing_support::Bytes;
using testing_support::EndedProcess;
using testing_support::ScratchFolder;

// The file name used by most tests here; names of new files are built from it too.
const std::string kName = "records.dat";

// Makes n bytes that show where they came from. Byte i is seed + 7 * i modulo 256, so neighbours
// differ, a shifted copy is noticed, and two patterns with different small seeds differ at each
// position. That is how a test tells old content from new.
Bytes Pattern(std::size_t n, std::uint8_t seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
  return b;
}

// The first n bytes, or all of them when there are fewer, which is what a bounded read should
// return.
Bytes Prefix(const Bytes& b, std::size_t n) {
  return Bytes(b.begin(), b.begin() + long(std::min(n, b.size())));
}

// `head` over the start of `old`, the rest of `old` after it.
Bytes Over(const Bytes& old, const Bytes& head) {
  // When head is as long as old or longer, nothing of old is left and the result is head alone.
  Bytes b = head;
  if (old.size() > head.size()) b.insert(b.end(), old.begin() + long(head.size()), old.end());
  return b;
}

// Spells out the pattern of a new file's name, such as records.dat.new-123-0 for process 123. It
// has to match what Folder builds, or the tests of stale and colliding names would check files
// that Folder does not recognise.
std::string NewFileName(pid_t pid, int serial) {
  return kName + ".new-" + std::to_string(pid) + "-" + std::to_string(serial);
}

// lstat looks at the link itself; stat would follow it and report the target, so a kept link would
// look like a plain file. A path that does not exist gives false.
bool IsLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(FolderTest, ReadOrCreateMakesAnAbsentFileEmptyAndKeepsIt) {
  ScratchFolder scratch;
  Folder folder(scratch.Path());
  Bytes bytes{1, 2, 3};  // whatever was in the buffer is replaced
  ASSERT_TRUE(folder.ReadOrCreate(kName, 128, bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(scratch.Read(kName), Bytes{});
  // A created file's mode is subject to the umask of whoever runs the test, so the expected mode
  // goes through the same mask.
  EXPECT_EQ(scratch.Mode(kName), testing_support::UnderUmask(0644));
}

// The sizes lie on both sides of each limit, as in 127, 128 and 129 against 128. A limit of 0
// still succeeds and gives no bytes.
TEST(FolderTest, ReadOrCreateReadsTheStartOfTheFileUpToTheLimit) {
  const struct {
    std::size_t size, limit;
  } rows[] = {{0, 128},    {1, 128},      {127, 128}, {128, 128},  {129, 128},
              {4097, 128}, {200000, 128}, {20, 0},    {5000, 4097}};
  for (const auto& row : rows) {
    SCOPED_TRACE("size " + std::to_string(row.size) + ", limit " + std::to_string(row.limit));
    ScratchFolder scratch;
    const Bytes content = Pattern(row.size, 3);
    scratch.Write(kName, content);
    Folder folder(scratch.Path());
    Bytes bytes;
    ASSERT_TRUE(folder.ReadOrCreate(kName, row.limit, bytes));
    EXPECT_EQ(bytes, Prefix(content, row.limit));
    // Reading only the start must not cut off what lies beyond the limit.
    EXPECT_EQ(scratch.Read(kName), content);
  }
}

// Puts something that is not a regular file where the file should be.
struct Oddity {
  const char* name;
  // A plain function pointer is enough because the lambdas capture nothing. They return void,
  // which the ASSERT macros inside them require.
  void (*make)(const std::string& path);
};

const Oddity kOddities[] = {
    {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); }},
    {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
    {"a folder with a file in it",
     [](const std::string& path) {
       std::filesystem::create_directory(path);
       std::ofstream(path + "/inside") << "x";
     }},
    {"a socket",
     [](const std::string& path) {
       // bind creates the socket's entry in the folder, and the entry stays after the descriptor
       // is closed.
       const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       // Strictly less leaves room for the closing null: copy does not write one, but the zeroed
       // address supplies it.
       ASSERT_LT(path.size(), sizeof address.sun_path);
       path.copy(address.sun_path, path.size());
       ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
       ::close(fd);
     }},
    {"a link to an endless device",
     [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    {"a link to a FIFO",
     [](const std::string& path) {
       // The FIFO lies beside the link, so this oddity puts two entries in the folder.
       ASSERT_EQ(::mkfifo((path + "-fifo").c_str(), 0666), 0);
       std::filesystem::create_symlink(path + "-fifo", path);
     }},
};

// Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so a mistake
// here may show up as a test that hangs and not as a failed check.
TEST(FolderTest, OnlyARegularFileIsReadOrRewrittenAndNothingWaits) {
  for (const Oddity& oddity : kOddities) {
    for (bool rewrite : {false, true}) {
      SCOPED_TRACE(std::string(oddity.name) + (rewrite ? ", rewrite" : ", read"));
      ScratchFolder scratch;
      oddity.make(scratch.PathOf(kName));
      // Taken after the oddity is made, since some make two entries. The refused call must neither
      // add a new file nor remove or replace what is there.
      const auto names = scratch.Names();
      Folder folder(scratch.Path());
      Bytes bytes;
      EXPECT_FALSE(rewrite ? folder.RewriteStart(kName, Pattern(128, 1))
                           : folder.ReadOrCreate(kName, 128, bytes));
      EXPECT_EQ(scratch.Names(), names);
    }
  }
}

TEST(FolderTest, ReadOrCreateFailsWhereNoFileCanBeOpened) {
  ScratchFolder scratch;
  Bytes bytes;
  Folder missing(scratch.PathOf("no-such-folder"));
  EXPECT_FALSE(missing.ReadOrCreate(kName, 128, bytes));
  // This link points into a folder that does not exist, so creating its target fails as well. A
  // dangling link into an existing folder is a different case and succeeds.
  std::filesystem::create_symlink(scratch.PathOf("no-such-folder/x"), scratch.PathOf(kName));
  Folder folder(scratch.Path());
  EXPECT_FALSE(folder.ReadOrCreate(kName, 128, bytes));
  EXPECT_FALSE(folder.RewriteStart(kName, Pattern(128, 1)));
}

TEST(FolderTest, RewriteStartPutsTheBytesFirstAndKeepsTheRest) {
  // The sizes cover a file that grows, one replaced exactly and one with a tail to keep: 129 old
  // bytes under a head of 128 leave just the last one. An empty head leaves the old content as it
  // was.
  const struct {
    const char* name;
    std::size_t old_size;  // 0 with absent: no old file
    bool absent;
    std::size_t new_size;
  } rows[] = {
      {"absent file", 0, true, 128},   {"empty file", 0, false, 128},
      {"shorter old", 10, false, 128}, {"same size", 128, false, 128},
      {"longer old", 129, false, 128}, {"long tail", 300000, false, 128},
      {"empty head", 64, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder scratch;
    const Bytes old = Pattern(row.old_size, 1);
    if (!row.absent) scratch.Write(kName, old);
    const Bytes head = Pattern(row.new_size, 9);
    Folder folder(scratch.Path());
    ASSERT_TRUE(folder.RewriteStart(kName, head));
    EXPECT_EQ(scratch.Read(kName), Over(old, head));
    // A single name shows that the new file took the old one's place and was not left beside it.
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{kName});
  }
}

TEST(FolderTest, RewriteStartGivesANewFileTheUsualPermissions) {
  ScratchFolder scratch;
  Folder folder(scratch.Path());
  ASSERT_TRUE(folder.RewriteStart(kName, Pattern(128, 0)));
  EXPECT_EQ(scratch.Mode(kName), testing_support::UnderUmask(0644));
}

TEST(FolderTest, RewriteStartKeepsThePermissionsOfTheOldFile) {
  // 0444 and 0400 deny writing even to the owner, so for an ordinary user these rows pass only if
  // the rewrite does not depend on opening the old file for writing.
  for (mode_t mode : {0600u, 0640u, 0644u, 0664u, 0666u, 0444u, 0400u, 0755u}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    ScratchFolder scratch;
    scratch.Write(kName, Pattern(128, 1));
    // chmod sets the mode exactly, where a mode given at creation would pass through the umask. It
    // comes after the write because some of the modes would then forbid it.
    ASSERT_EQ(::chmod(scratch.PathOf(kName).c_str(), mode), 0);
    Folder folder(scratch.Path());
    ASSERT_TRUE(folder.RewriteStart(kName, Pattern(128, 2)));
    EXPECT_EQ(scratch.Read(kName), Pattern(128, 2));
    EXPECT_EQ(scratch.Mode(kName), mode);
  }
}

TEST(FolderTest, RewriteStartKeepsTheOwnerOfTheOldFile) {
  // Giving a file away with chown takes root's rights, so other users skip the test.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file another user owns";
  ScratchFolder scratch;
  scratch.Write(kName, Pattern(130, 1));
  // The new file is made by root, so these ids survive only if the rewrite copies them from the
  // old file.
  ASSERT_EQ(::chown(scratch.PathOf(kName).c_str(), 65534, 65534), 0);
  Folder folder(scratch.Path());
  ASSERT_TRUE(folder.RewriteStart(kName, Pattern(128, 2)));
  struct stat st {};
  ASSERT_EQ(::stat(scratch.PathOf(kName).c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(scratch.Read(kName), Over(Pattern(130, 1), Pattern(128, 2)));
}

TEST(FolderTest, ALinkIsFollowedAndKept) {
  // Two folders show where the work happens: the target's folder must end up with the new content,
  // while the one holding the link keeps just the link.
  ScratchFolder scratch, elsewhere;
  const std::string target = elsewhere.PathOf("kept.dat");
  const Bytes old = Pattern(200, 4);
  elsewhere.Write("kept.dat", old);
  std::filesystem::create_symlink(target, scratch.PathOf(kName));
  Folder folder(scratch.Path());
  Bytes bytes;
  ASSERT_TRUE(folder.ReadOrCreate(kName, 128, bytes));
  EXPECT_EQ(bytes, Prefix(old, 128));
  ASSERT_TRUE(folder.RewriteStart(kName, Pattern(128, 5)));
  // A rename onto the link's own path would replace the link with a regular file, so the target
  // has to be resolved first.
  EXPECT_TRUE(IsLink(scratch.PathOf(kName)));
  EXPECT_EQ(std::filesystem::read_symlink(scratch.PathOf(kName)), target);
  EXPECT_EQ(elsewhere.Read("kept.dat"), Over(old, Pattern(128, 5)));
  EXPECT_EQ(elsewhere.Names(), std::vector<std::string>{"kept.dat"});
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{kName});
}

TEST(FolderTest, ADanglingLinkGetsItsFileCreatedWhereItPoints) {
  ScratchFolder scratch, elsewhere;
  std::filesystem::create_symlink(elsewhere.PathOf("new.dat"), scratch.PathOf(kName));
  Folder folder(scratch.Path());
  // Starts with a byte in it so that the empty result shows the buffer was cleared.
  Bytes bytes{7};
  ASSERT_TRUE(folder.ReadOrCreate(kName, 128, bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(elsewhere.Read("new.dat"), Bytes{});
  ASSERT_TRUE(folder.RewriteStart(kName, Pattern(128, 6)));
  EXPECT_TRUE(IsLink(scratch.PathOf(kName)));
  EXPECT_EQ(elsewhere.Read("new.dat"), Pattern(128, 6));
}

TEST(FolderTest, RewriteStartNeverOverwritesAFileThatHoldsItsNextNewName) {
  // Left behind by an earlier run of this same process id, say: the new file passes over it.
  ScratchFolder scratch;
  // The name carries the id of this running process, so the clean-up of stale files that comes
  // with a save leaves it alone and the name stays taken.
  const std::string stray = NewFileName(::getpid(), 0);
  scratch.Write(stray, Pattern(10, 4));
  scratch.Write(kName, Pattern(128, 1));
  Folder folder(scratch.Path());
  ASSERT_TRUE(folder.RewriteStart(kName, Pattern(128, 2)));
  EXPECT_EQ(scratch.Read(kName), Pattern(128, 2));
  EXPECT_EQ(scratch.Read(stray), Pattern(10, 4));
  // Just the stray and the saved file: the new file, under whatever name it got, has been renamed
  // away.
  EXPECT_EQ(scratch.Names().size(), 2u);
}

TEST(FolderTest, StaleNewFilesOfEndedProcessesGoAndNothingElse) {
  // Stale means that the process in the name no longer runs, so the test needs an id that was real
  // and has ended.
  const pid_t ended = EndedProcess();
  const pid_t parent = ::getppid();  // runs for as long as this test does
  const std::vector<std::string> stale = {NewFileName(ended, 0), NewFileName(ended, 17)};
  // The later entries each break one part of the pattern: no serial, an empty serial, a letter
  // after it, a doubled dash that could be read as a negative id, process 0, another file's name,
  // and extra text in front. Each must survive although most carry an ended id.
  const std::vector<std::string> kept = {
      NewFileName(::getpid(), 3),  // this process: it may be saving
      NewFileName(parent, 0),      // another copy of the game in the middle of its save
      kName + ".new-" + std::to_string(ended),
      kName + ".new-" + std::to_string(ended) + "-",
      kName + ".new-" + std::to_string(ended) + "-1x",
      kName + ".new--" + std::to_string(ended) + "-1",
      kName + ".new-0-1",
      "other.dat.new-" + std::to_string(ended) + "-0",
      "x" + NewFileName(ended, 0),
  };
  // The clean-up must give the same result when called directly and as part of a save.
  for (bool by_save : {false, true}) {
    SCOPED_TRACE(by_save ? "at a save" : "on its own");
    ScratchFolder scratch;
    scratch.Write(kName, Pattern(128, 1));
    for (const auto& name : stale) scratch.Write(name, Pattern(5, 1));
    for (const auto& name : kept) scratch.Write(name, Pattern(5, 2));
    Folder folder(scratch.Path());
    if (by_save) {
      ASSERT_TRUE(folder.RewriteStart(kName, Pattern(128, 3)));
    } else {
      folder.RemoveStaleNewFiles(kName);
    }
    // The names are sorted below to match the order in which Names lists them. After a save the
    // list also proves that its own new file is gone.
    std::vector<std::string> expected = kept;
    expected.push_back(kName);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(scratch.Names(), expected);
  }
}

TEST(FolderTest, StaleNewFilesAreLookedForBesideTheFileALinkNames) {
  ScratchFolder scratch, elsewhere;
  elsewhere.Write("kept.dat", Pattern(128, 1));
  // The name starts with the target's file name and not the link's, so looking for
  // records.dat.new- here would find nothing.
  const std::string stale = "kept.dat.new-" + std::to_string(EndedProcess()) + "-0";
  elsewhere.Write(stale, Pattern(5, 1));
  std::filesystem::create_symlink(elsewhere.PathOf("kept.dat"), scratch.PathOf(kName));
  Folder folder(scratch.Path());
  folder.RemoveStaleNewFiles(kName);
  EXPECT_EQ(elsewhere.Names(), std::vector<std::string>{"kept.dat"});
}

TEST(FolderTest, AFolderThatTakesNoNewFileGetsTheFileRewrittenInPlace) {
  const struct {
    const char* name;
    std::size_t old_size;
  } rows[] = {{"empty file", 0}, {"short file", 20}, {"a table", 128}, {"a long tail", 5000}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder scratch;
    const Bytes old = Pattern(row.old_size, 1);
    scratch.Write(kName, old);
    // The file is open to all users because the child that rewrites it runs as another one.
    ASSERT_EQ(::chmod(scratch.PathOf(kName).c_str(), 0666), 0);
    // Without write permission on the folder no file can be created or renamed in it, which leaves
    // writing in place as the only way. The mode is set back afterwards so that the folder can be
    // cleaned up.
    ASSERT_EQ(::chmod(scratch.Path().c_str(), 0555), 0);
    // Root is not held back by these permission bits, so the rewrite must run as an ordinary user.
    // That change happens in a child process so that it does not affect the remaining tests; the
    // child reports back as text, empty for success.
    const std::string report = testing_support::InChild([&] {
      if (!testing_support::BecomePlayer()) return testing_support::kCannotSetUp + "no user";
      Folder folder(scratch.Path());
      return folder.RewriteStart(kName, Pattern(128, 7)) ? std::string() : "not saved";
    });
    ::chmod(scratch.Path().c_str(), 0700);
    // rfind from position 0 asks whether the report starts with the set-up marker. That means the
    // user could not be changed, which says nothing about Folder, so the test is skipped.
    if (report.rfind(testing_support::kCannotSetUp, 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
    EXPECT_EQ(scratch.Read(kName), Over(old, Pattern(128, 7)));
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{kName});
  }
}

TEST(FolderTest, AFailedRewriteLeavesTheOldFileWhole) {
  // These are the steps a rewrite goes through. The old file is replaced only by the rename, so a
  // fault at any of them must leave its bytes as they were.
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
      const Bytes old = absent ? Bytes{} : Pattern(200, 5);  // an absent one is made empty first
      if (!absent) scratch.Write(kName, old);
      Folder folder(scratch.Path());
      // Arms one fault, which the next operation to reach this step uses up.
      folder.FailNextAt(row.step);
      EXPECT_FALSE(folder.RewriteStart(kName, Pattern(128, 6)));
      EXPECT_EQ(scratch.Read(kName), old);
      // The half-made new file must be removed too. With no old file at the start, the empty one
      // made first is what remains.
      EXPECT_EQ(scratch.Names(), std::vector<std::string>{kName});
      // The fault is spent: the next rewrite goes through.
      EXPECT_TRUE(folder.RewriteStart(kName, Pattern(128, 6)));
      EXPECT_EQ(scratch.Read(kName), Over(old, Pattern(128, 6)));
    }
  }
}

TEST(FolderTest, AFailedReadOrCreateReportsItAndChangesNothing) {
  for (Step step : {Step::Open, Step::Read}) {
    SCOPED_TRACE(step == Step::Open ? "open" : "read");
    ScratchFolder scratch;
    scratch.Write(kName, Pattern(150, 8));
    Folder folder(scratch.Path());
    folder.FailNextAt(step);
    Bytes bytes;
    EXPECT_FALSE(folder.ReadOrCreate(kName, 128, bytes));
    EXPECT_EQ(scratch.Read(kName), Pattern(150, 8));
    // A limit above the 150 bytes reads the whole file, and the success also shows that the fault
    // was used up by the first call.
    ASSERT_TRUE(folder.ReadOrCreate(kName, 1000, bytes));
    EXPECT_EQ(bytes, Pattern(150, 8));
  }
}

TEST(FolderTest, AFaultWaitsForTheOperationThatReachesItsStep) {
  ScratchFolder scratch;
  scratch.Write(kName, Pattern(128, 1));
  Folder folder(scratch.Path());
  // The fault stays armed across calls that do not reach its step, so a test can set it well
  // before the operation it is meant for.
  folder.FailNextAt(Step::Rename);
  Bytes bytes;
  EXPECT_TRUE(folder.ReadOrCreate(kName, 128, bytes));  // reaches no rename
  EXPECT_FALSE(folder.RewriteStart(kName, Pattern(128, 2)));
  EXPECT_EQ(scratch.Read(kName), Pattern(128, 1));

  // The same check the other way round: the rewrite succeeds with the fault still pending, and the
  // read after it fails.
  folder.FailNextAt(Step::Read);
  EXPECT_TRUE(folder.RewriteStart(kName, Pattern(128, 3)));  // reads no file's start
  EXPECT_FALSE(folder.ReadOrCreate(kName, 128, bytes));
}

}  // namespace
