#include <algorithm>
#include <vector>

#include "scores/scores.h"

namespace scores {

namespace {

constexpr std::size_t kTableBytes = kSlots * 4;

constexpr char kDamagedAtStart[] =
    "ハイスコアデータのデータ形式がおかしいようなので一度リセットします｡ ";
constexpr char kDamagedAtSave[] = "元のデータ形式がおかしいようなので一度リセットします。";
constexpr char kUnreadable[] = "ハイスコアデータを読み込めませんでした。記録なしで始めます。";

// Slot k is bytes 4k..4k+3, least significant first; bytes a short file lacks read as zero.
Table TableOf(const std::vector<std::uint8_t>& bytes) {
  Table table{};
  for (std::size_t i = 0; i < std::min(bytes.size(), kTableBytes); ++i) {
    auto& slot = table[i / 4];
    const std::uint32_t part = std::uint32_t{bytes[i]} << (8 * (i % 4));
    slot = static_cast<std::int32_t>(static_cast<std::uint32_t>(slot) | part);
  }
  return table;
}

// The table's 128 bytes; the file keeps whatever it holds after them.
std::vector<std::uint8_t> BytesOf(const Table& table) {
  std::vector<std::uint8_t> bytes(kTableBytes);
  for (std::size_t i = 0; i < kTableBytes; ++i)
    bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(table[i / 4]) >> (8 * (i % 4)));
  return bytes;
}

bool Passes(const Table& table) {
  const std::optional<std::int32_t> check = CheckValue(table);
  return check && *check == table[31];
}

void Warn(platform::Platform& p, const char* text) {
  p.MessageBox(text, shell::kCaption, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
}

}  // namespace

void Scores::StartupRead() {
  if (Loaded != 0) return;
  Loaded = -1;
  platform::Platform& p = window.platform;
  platform::Folder& folder = p.ProgramFolder();
  std::vector<std::uint8_t> bytes;
  const bool read = folder.ReadOrCreate(kFileName, kTableBytes, bytes);
  // Saves killed just before their rename left their new files behind (beside the file a link
  // names, which the read may just have created).
  folder.RemoveStaleNewFiles(kFileName);
  if (!read) {
    // The game can still be played; it starts as if no record had ever been kept.
    Warn(p, kUnreadable);
    HighScore.fill(0);
  } else {
    HighScore = TableOf(bytes);
    // A check value that cannot be formed means damaged data just as much as a wrong one.
    if (!Passes(HighScore)) {
      Warn(p, kDamagedAtStart);
      HighScore.fill(0);
    }
  }
  MaxCourse = HighScore[30];
}

bool Scores::SaveHighScore() {
  platform::Platform& p = window.platform;
  platform::Folder& folder = p.ProgramFolder();
  std::vector<std::uint8_t> old;
  if (!folder.ReadOrCreate(kFileName, kTableBytes, old)) return false;
  Table table = TableOf(old);
  // A file whose check value cannot even be formed is damaged like any other: failing here
  // would leave it in place for good, and every later save would fail with it.
  const std::optional<std::int32_t> check = CheckValue(table);
  if (!check || *check != table[31]) {
    Warn(p, kDamagedAtSave);
    table.fill(0);
  }
  table[30] = MaxCourse;
  for (std::size_t k = 0; k <= 30; ++k) {
    const std::int32_t t = ClearTime[k];
    if (t != 0 && (table[k] == 0 || t < table[k])) table[k] = t;
  }
  const std::optional<std::int32_t> sealed = CheckValue(table);
  if (!sealed) return false;
  table[31] = *sealed;
  // A new file renamed over the old one where the folder allows it, so that a save cut short
  // leaves the old records whole; else the file itself is rewritten.
  return folder.RewriteStart(kFileName, BytesOf(table));
}

}  // namespace scores
