#include "sim/map_source.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace sim {

namespace {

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
  const bool in_range = ec == std::errc{} && end == arg.data() + arg.size() &&
                        ((index >= 0 && index < course::kCourses) || index == course::kBackdrop);
  if (!in_range) throw BadInput("course index " + std::string(arg) + " is not 0-29 or 100");
  if (index == course::kBackdrop) return {RowsOf(course::Backdrop()), 0};
  return {RowsOf(course::BuiltInCourse(index)), static_cast<std::int16_t>(index)};
}

MapSource FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BadInput("cannot read the map file " + path);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  MapSource source{{}, 0};
  std::size_t line = 0, pos = 0;
  while (pos < all.size()) {
    std::size_t end = all.find('\n', pos);
    if (end == std::string::npos) end = all.size();
    std::string row = all.substr(pos, end - pos);
    if (!row.empty() && row.back() == '\r') row.pop_back();
    pos = end + 1;
    ++line;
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
