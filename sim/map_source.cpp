/*
 * Turns a tool's map argument into tile rows plus a course number, or throws BadInput. An argument
 * of digits, with or without a leading minus sign, is converted to a built-in course index;
 * anything else is taken as a path, read into memory up to a fixed bound, then split and checked
 * line by line. No state is kept between calls, and a file yields either all 36 checked rows or an
 * exception, never a partly filled map.
 */
#include "sim/map_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace sim {

namespace {

// A leading minus still counts as a number, so "-5" is refused as a course index instead of being
// looked up as a file; "-" alone is left empty here and goes on as a path.
bool IsWholeNumber(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

MapRows RowsOf(const course::MapRows& rows) {
  MapRows out;
  for (std::size_t r = 0; r < out.size(); ++r) out[r] = std::string(rows[r]);
  return out;
}

MapSource BuiltIn(std::string_view arg) {
  int index = 0;
  const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), index);
  // The error code matters as well as the end: a run of digits too long for an int leaves index at
  // 0, which would otherwise pass as course 0.
  const bool in_range = ec == std::errc{} && end == arg.data() + arg.size() &&
                        ((index >= 0 && index < course::kCourses) || index == course::kBackdrop);
  if (!in_range) throw BadInput("course index " + std::string(arg) + " is not 0-29 or 100");
  if (index == course::kBackdrop) return {RowsOf(course::Backdrop()), 0};
  return {RowsOf(course::BuiltInCourse(index)), static_cast<std::int16_t>(index)};
}

// 36 lines of 45 tile characters, each line ended by CR LF at most.
constexpr std::size_t kLongestMapFile = course::kRows * (course::kColumns + 2);

// The whole of a map file, read with a bound: an endless or huge file, or one that is not a
// regular file (a FIFO would wait for a writer), is turned away at once.
std::string ReadMapFile(const std::string& path) {
  struct stat st {};
  // A failed stat is not reported here; the open below then fails or succeeds on its own terms.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    throw BadInput("the map file " + path + " is not a regular file");
  // O_NONBLOCK keeps the open from hanging if the path has become a FIFO since the stat; the fstat
  // below checks the file actually opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw BadInput("cannot read the map file " + path);
  // One byte more than the longest map, 36 × 47 + 1 = 1693, so filling the buffer proves the file
  // too long without reading the rest.
  std::string all(kLongestMapFile + 1, '\0');
  std::size_t done = 0;
  bool failed = ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode);
  // A read may return fewer bytes than asked, so it repeats until end of file (0), an error or a
  // full buffer; an interrupted call is retried.
  while (!failed && done < all.size()) {
    const ssize_t n = ::read(fd, all.data() + done, all.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed = n < 0;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (failed) throw BadInput("cannot read the map file " + path);
  if (done > kLongestMapFile)
    throw BadInput("map file " + path + " is longer than 36 lines of 45 tile characters");
  all.resize(done);
  return all;
}

MapSource FromFile(const std::string& path) {
  const std::string all = ReadMapFile(path);
  MapSource source{{}, 0};
  std::size_t line = 0, pos = 0;
  // A final newline puts pos at the end of the text, so it does not count as an extra empty line;
  // a last line without one is accepted too.
  while (pos < all.size()) {
    std::size_t end = all.find('\n', pos);
    if (end == std::string::npos) end = all.size();
    std::string row = all.substr(pos, end - pos);
    if (!row.empty() && row.back() == '\r') row.pop_back();
    pos = end + 1;
    ++line;
    // Has to come before the store into rows[line - 1], which a 37th line would overrun.
    if (line > source.rows.size()) throw BadInput("map file " + path + " has more than 36 lines");
    if (row.size() != course::kColumns)
      throw BadInput("map file " + path + ", line " + std::to_string(line) + ": " +
                     std::to_string(row.size()) + " characters, not 45");
    const auto bad =
        std::find_if(row.begin(), row.end(), [](char c) { return c < '0' || c > '9'; });
    if (bad != row.end())
      throw BadInput("map file " + path + ", line " + std::to_string(line) + ", column " +
                     std::to_string(bad - row.begin() + 1) + ": not a tile character 0-9");
    source.rows[line - 1] = row;
  }
  // Catches files that end early, an empty one included, which arrives here with 0 lines.
  if (line != source.rows.size())
    throw BadInput("map file " + path + " has " + std::to_string(line) + " lines, not 36");
  return source;
}

}  // namespace

MapSource LoadMap(std::string_view arg) {
  if (IsWholeNumber(arg)) return BuiltIn(arg);
  return FromFile(std::string(arg));
}

}  // namespace sim
