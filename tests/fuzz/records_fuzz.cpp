// Fuzz target over the records: the start-up read and a save onto arbitrary old file contents,
// on real files in a scratch folder (in /dev/shm where there is one, to spare the disk).
//
// An input is 8 bytes of the run (MaxCourse, then a seed for this run's clear times), then the
// old contents of highscore.dat. The rules that must hold for every input:
// - the start-up read takes a table that passes its check exactly, says nothing and leaves the
//   file as it is; any other table is reported with the first warning and zeroed;
// - a save merges this run into the table read (zeros after the second warning), writes a table
//   that passes its check and keeps every byte after the 128th; a save that fails leaves the
//   file byte for byte, and fails only where the merged table cannot form its check value.
// A broken rule prints what broke and aborts.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "assets/art.h"
#include "platform/headless.h"
#include "scores/scores.h"
#include "shell/window.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using scores::Table;

constexpr std::size_t kRunBytes = 8;
constexpr std::size_t kTableBytes = 128;
constexpr char kFirstWarning[] =
    "ハイスコアデータのデータ形式がおかしいようなので一度リセットします｡ ";
constexpr char kSecondWarning[] = "元のデータ形式がおかしいようなので一度リセットします。";

void Require(bool rule, const char* what) {
  if (rule) return;
  std::fprintf(stderr, "broken rule: %s\n", what);
  std::abort();
}

// The check value worked out on its own, in 64 bits, to hold the game's against.
std::optional<std::int32_t> ReferenceCheck(const Table& t) {
  const std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  const std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  std::int64_t sum = 0;
  for (std::int64_t k = 0; k <= 30; ++k) {
    const std::int64_t m = std::int64_t{t[std::size_t(k)]} * scores::kCheckMultiplier;
    if (m < lo || m > hi) return std::nullopt;
    sum += m * (k + scores::kCheckOffset);
    if (sum < lo || sum > hi) return std::nullopt;
  }
  return static_cast<std::int32_t>(sum);
}

bool Passes(const Table& t) {
  const auto check = ReferenceCheck(t);
  return check && *check == t[31];
}

Table TableOf(const Bytes& file) {
  Table t{};
  for (std::size_t i = 0; i < kTableBytes && i < file.size(); ++i)
    t[i / 4] = static_cast<std::int32_t>(static_cast<std::uint32_t>(t[i / 4]) |
                                         std::uint32_t{file[i]} << (8 * (i % 4)));
  return t;
}

std::uint32_t Word(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

// This run's clear times from a seed: mostly none, else ordinary, negative or extreme.
Table ClearTimes(std::uint32_t seed) {
  Table t{};
  std::uint32_t x = seed | 1;
  for (std::size_t k = 0; k < 30; ++k) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    switch (x % 8) {
      case 0:
        t[k] = static_cast<std::int32_t>(x >> 12);
        break;  // up to about 17 minutes
      case 1:
        t[k] = -static_cast<std::int32_t>(x >> 28);
        break;
      case 2:
        t[k] = (x >> 3) % 2 ? std::numeric_limits<std::int32_t>::max() : 1431655766;
        break;
      default:
        break;
    }
  }
  return t;
}

// Under RONDELIX_FUZZ_DIR when set (run-bounded.sh sets it and removes it afterwards: workers
// that the time limit kills leave their folders behind), else in /dev/shm where there is one.
std::string MakeFolder() {
  const char* chosen = std::getenv("RONDELIX_FUZZ_DIR");
  const std::filesystem::path shm = "/dev/shm";
  const std::filesystem::path parent = chosen != nullptr ? chosen
                                       : std::filesystem::is_directory(shm)
                                           ? shm
                                           : std::filesystem::temp_directory_path();
  std::string pattern = (parent / "rondelix-fuzz-XXXXXX").string();
  Require(::mkdtemp(pattern.data()) != nullptr, "the fuzz target has a scratch folder");
  return pattern;
}

platform::HeadlessPlatform& WithPictures(platform::HeadlessPlatform& p) {
  for (const auto& picture : assets::AllPictures()) p.AddPicture(picture.file, picture.image);
  return p;
}

struct Fixture {
  ~Fixture() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  void Put(const Bytes& bytes) const {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Require(fd >= 0, "the fuzz target can write its file");
    Require(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
            "the fuzz target can write its file");
    ::close(fd);
  }
  Bytes Get() const {
    Bytes bytes;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    Require(fd >= 0, "the file is there");
    std::uint8_t block[4096];
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;)
      bytes.insert(bytes.end(), block, block + n);
    ::close(fd);
    return bytes;
  }

  std::string folder = MakeFolder();
  std::string file = folder + "/" + scores::kFileName;
  platform::HeadlessPlatform p{folder};
  shell::KeyTable keys{};
  shell::Window window{WithPictures(p), keys};
  scores::Scores scores{window};
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fixture& f = TheFixture();
  std::uint8_t run[kRunBytes] = {};
  for (std::size_t i = 0; i < kRunBytes && i < size; ++i) run[i] = data[i];
  const Bytes old = size > kRunBytes ? Bytes(data + kRunBytes, data + size) : Bytes{};
  f.Put(old);

  // The start-up read.
  scores::Scores& s = f.scores;
  s.Loaded = 0;
  s.HighScore = s.ClearTime = Table{};
  s.MaxCourse = 0;
  f.p.messages.clear();
  s.StartupRead();
  const Table table = TableOf(old);
  const bool passes = Passes(table);
  if (passes) {
    Require(f.p.messages.empty(), "a table that passes is read without a word");
    Require(s.HighScore == table, "a table that passes is read exactly");
    Require(s.MaxCourse == table[30], "MaxCourse is slot 30 of what was read");
  } else {
    Require(f.p.messages.size() == 1 && f.p.messages[0].text == kFirstWarning,
            "a table that fails is reported with the first warning");
    Require(s.HighScore == Table{} && s.MaxCourse == 0, "a table that fails is zeroed");
  }
  Require(f.Get() == old, "the start-up read leaves the file as it is");

  // A save of this run over it.
  s.MaxCourse = static_cast<std::int32_t>(Word(run));
  s.ClearTime = ClearTimes(Word(run + 4));
  const Table high = s.HighScore;
  f.p.messages.clear();
  const bool saved = s.SaveHighScore();
  Require(passes ? f.p.messages.empty()
                 : f.p.messages.size() == 1 && f.p.messages[0].text == kSecondWarning,
          "the second warning exactly for a table that fails");
  Require(s.HighScore == high, "a save changes nothing in memory");
  Table merged = passes ? table : Table{};
  merged[30] = s.MaxCourse;
  for (std::size_t k = 0; k <= 30; ++k)
    if (s.ClearTime[k] != 0 && (merged[k] == 0 || s.ClearTime[k] < merged[k]))
      merged[k] = s.ClearTime[k];
  const std::optional<std::int32_t> sealed = ReferenceCheck(merged);
  const Bytes after = f.Get();
  if (!saved) {
    Require(!sealed, "a save fails only where the merged table cannot form its check value");
    Require(after == old, "a failed save leaves the file byte for byte");
    return 0;
  }
  Require(sealed.has_value(), "a save never writes a table without a check value");
  merged[31] = *sealed;
  Require(after.size() == std::max(old.size(), kTableBytes), "a save keeps the file's length");
  Require(Passes(TableOf(after)), "a save writes a table that passes its check");
  Require(TableOf(after) == merged, "a save writes the merged table");
  Require(std::equal(after.begin() + kTableBytes, after.end(),
                     old.begin() + long(std::min(old.size(), kTableBytes))),
          "a save keeps the bytes after the 128th");
  return 0;
}
