// What a hostile file system and a careless player do to the records: odd files where
// highscore.dat should be, links, a read-only folder and a full disk, each through the start-up
// read and a save from the Save control, with the messages shown and the file afterwards.
// Every case runs in a child process of its own, as the player "nobody" where the permission
// bits matter (root passes over them) and in a mount namespace of its own for the full disk.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/scores/game.h"
#include "tests/support/in_child.h"

namespace {

using namespace scores_test;
using scores::Table;
using testing_support::kCannotSetUp;

const std::string kQuestion = "上書きしてもよろしいですか？";
const std::string kFirstWarning =
    "ハイスコアデータのデータ形式がおかしいようなので一度リセットします｡ ";
const std::string kSecondWarning = "元のデータ形式がおかしいようなので一度リセットします。";
const std::string kUnreadable = "ハイスコアデータを読み込めませんでした。記録なしで始めます。";
const std::string kSaveFailed = "ハイスコアデータを保存できませんでした。";

Table Records() {
  Table t{};
  t[0] = 61234;
  t[5] = 40000;
  t[30] = 6;
  return Sealed(t);
}

// The records after this run's save (course index 0 in 50000 ms, MaxCourse 2) over `from`.
Bytes Merged(Table from) {
  if (from[0] == 0 || from[0] > 50000) from[0] = 50000;
  from[30] = 2;
  return FileOf(Sealed(from));
}

const Bytes kTail{1, 2, 3, 4, 5};

// The program's folder and a folder elsewhere, both under one scratch folder.
struct Place {
  std::string game, elsewhere;
  std::string File() const { return game + "/" + kFile; }
};

void Put(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

std::optional<Bytes> Get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fills the file system of `folder` to the last byte.
void Fill(const std::string& folder) {
  std::ofstream out(folder + "/filler", std::ios::binary);
  const std::vector<char> block(512, 'f');
  while (out.write(block.data(), long(block.size()))) out.flush();
}

bool IsKind(const std::string& path, mode_t kind) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

struct Case {
  const char* name;
  enum class Run { AsIs, AsPlayer, OnAFullDisk } run;
  std::function<void(const Place&)> make;
  std::vector<std::string> at_start;  // messages of the start-up read
  Table read;                         // HighScore after it
  std::vector<std::string> at_save;   // messages of a left press on Save, answered Yes
  // What must hold of the files afterwards; empty when it does.
  std::function<std::string(const Place&)> after;
};

// The file (through any link) holds `bytes`, and only `names` are in the program's folder.
std::function<std::string(const Place&)> Holds(std::optional<Bytes> bytes,
                                               std::vector<std::string> names = {kFile}) {
  return [=](const Place& place) -> std::string {
    if (Get(place.File()) != bytes) return "the file holds other bytes";
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(place.game))
      if (e.path().filename() != "filler") found.push_back(e.path().filename().string());
    std::sort(found.begin(), found.end());
    if (found != names) return "other names in the program's folder";
    return "";
  };
}

std::string Messages(const std::vector<platform::HeadlessPlatform::Message>& m, std::size_t from) {
  std::string all;
  for (std::size_t i = from; i < m.size(); ++i) all += "[" + m[i].text + "]";
  return all;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const auto& t : texts) all += "[" + t + "]";
  return all;
}

// The case's start-up read and save, in the child; what went otherwise, or empty.
std::string Play(const Case& c, const Place& place) {
  Game game(place.game);
  game.scores.StartupRead();
  std::string report;
  if (Messages(game.p.messages, 0) != Joined(c.at_start))
    report += "start-up messages " + Messages(game.p.messages, 0) + "; ";
  if (game.scores.HighScore != c.read) report += "HighScore not as expected; ";
  const std::size_t before = game.p.messages.size();
  game.scores.ClearTime[0] = 50000;
  game.scores.MaxCourse = 2;
  game.p.answers = {platform::MsgResult::Yes};
  game.p.At(0, {platform::Event::Kind::MouseDown, 0, 550, 10, platform::MouseButton::Left});
  game.window.PumpEvents();
  if (Messages(game.p.messages, before) != Joined(c.at_save))
    report += "save messages " + Messages(game.p.messages, before) + "; ";
  return report + c.after(place);
}

std::string RunCase(const Case& c, const std::string& root) {
  const Place place{root + "/game", root + "/elsewhere"};
  std::filesystem::create_directory(place.game);
  std::filesystem::create_directory(place.elsewhere);
  return testing_support::InChild([&]() -> std::string {
    if (c.run == Case::Run::OnAFullDisk && !testing_support::MountSmallTmpfs(place.game, 64))
      return kCannotSetUp + "no tmpfs may be mounted here";
    c.make(place);
    if (c.run == Case::Run::OnAFullDisk) Fill(place.game);
    if (c.run == Case::Run::AsPlayer) {
      // Everything open to the player but what the case itself shuts.
      std::filesystem::permissions(root, std::filesystem::perms(0755));
      if (!testing_support::BecomePlayer()) return kCannotSetUp + "cannot become another user";
    }
    return Play(c, place);
  });
}

TEST(FileFaultsTest, EachFaultShowsItsMessageAndLeavesTheFileSound) {
  platform::HeadlessPlatform warm;  // the pictures, drawn once here rather than in every child
  WithPictures(warm);
  const Table records = Records();
  Table damaged = records;
  damaged[5] = 40001;
  const auto nothing = [](const Place&) {};
  const auto shut = [](const std::string& path, int mode) {
    std::filesystem::permissions(path, std::filesystem::perms(mode));
  };
  const Case cases[] = {
      {"absent", Case::Run::AsIs, nothing, {}, {}, {kQuestion}, Holds(Merged({}))},
      {"empty",
       Case::Run::AsIs,
       [](const Place& p) { Put(p.File(), {}); },
       {},
       {},
       {kQuestion},
       Holds(Merged({}))},
      {"short",
       Case::Run::AsIs,
       [](const Place& p) { Put(p.File(), Bytes(60, 0)); },
       {},
       {},
       {kQuestion},
       Holds(Merged({}))},
      {"long",
       Case::Run::AsIs,
       [&](const Place& p) { Put(p.File(), scores_test::Joined(FileOf(records), kTail)); },
       {},
       records,
       {kQuestion},
       Holds(scores_test::Joined(Merged(records), kTail))},
      {"damaged",
       Case::Run::AsIs,
       [&](const Place& p) { Put(p.File(), scores_test::Joined(FileOf(damaged), kTail)); },
       {kFirstWarning},
       {},
       {kQuestion, kSecondWarning},
       Holds(scores_test::Joined(Merged({}), kTail))},
      {"a FIFO",
       Case::Run::AsIs,
       [](const Place& p) { ::mkfifo(p.File().c_str(), 0666); },
       {kUnreadable},
       {},
       {kQuestion, kSaveFailed},
       [](const Place& p) { return IsKind(p.File(), S_IFIFO) ? "" : "the FIFO is gone"; }},
      {"a folder",
       Case::Run::AsIs,
       [](const Place& p) { std::filesystem::create_directory(p.File()); },
       {kUnreadable},
       {},
       {kQuestion, kSaveFailed},
       [](const Place& p) { return IsKind(p.File(), S_IFDIR) ? "" : "the folder is gone"; }},
      {"a dangling link",
       Case::Run::AsIs,
       [](const Place& p) {
         std::filesystem::create_symlink(p.elsewhere + "/records.dat", p.File());
       },
       {},
       {},
       {kQuestion},
       [](const Place& p) -> std::string {
         if (!IsKind(p.File(), S_IFLNK)) return "the link is gone";
         return Get(p.elsewhere + "/records.dat") == Merged({}) ? "" : "the linked file is wrong";
       }},
      {"a link elsewhere",
       Case::Run::AsIs,
       [&](const Place& p) {
         Put(p.elsewhere + "/records.dat", scores_test::Joined(FileOf(records), kTail));
         std::filesystem::create_symlink(p.elsewhere + "/records.dat", p.File());
       },
       {},
       records,
       {kQuestion},
       [&](const Place& p) -> std::string {
         if (!IsKind(p.File(), S_IFLNK)) return "the link is gone";
         if (std::filesystem::directory_iterator(p.elsewhere)->path().filename() != "records.dat")
           return "another file beside the linked one";
         return Get(p.elsewhere + "/records.dat") == scores_test::Joined(Merged(records), kTail)
                    ? ""
                    : "the linked file is wrong";
       }},
      {"a writable file in a read-only folder",
       Case::Run::AsPlayer,
       [&](const Place& p) {
         Put(p.File(), FileOf(records));
         shut(p.File(), 0666);
         shut(p.game, 0555);
       },
       {},
       records,
       {kQuestion},
       Holds(Merged(records))},
      {"a read-only file in a read-only folder",
       Case::Run::AsPlayer,
       [&](const Place& p) {
         Put(p.File(), FileOf(records));
         shut(p.File(), 0444);
         shut(p.game, 0555);
       },
       {kUnreadable},
       {},
       {kQuestion, kSaveFailed},
       Holds(FileOf(records))},
      {"no file in a read-only folder",
       Case::Run::AsPlayer,
       [&](const Place& p) { shut(p.game, 0555); },
       {kUnreadable},
       {},
       {kQuestion, kSaveFailed},
       Holds(std::nullopt, {})},
      {"a full disk under a file of records",
       Case::Run::OnAFullDisk,
       [&](const Place& p) { Put(p.File(), FileOf(records)); },
       {},
       records,
       {kQuestion},
       Holds(Merged(records))},
      {"a full disk under an empty file",
       Case::Run::OnAFullDisk,
       [](const Place& p) { Put(p.File(), {}); },
       {},
       {},
       {kQuestion, kSaveFailed},
       Holds(Bytes{})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    const std::string report = RunCase(c, scratch.Path());
    if (report.rfind(kCannotSetUp, 0) == 0) {
      std::printf("skipped \"%s\": %s\n", c.name, report.c_str());
      continue;
    }
    EXPECT_EQ(report, "");
    // The scratch folder must be removable again.
    std::filesystem::permissions(scratch.PathOf("game"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
  }
}

}  // namespace
