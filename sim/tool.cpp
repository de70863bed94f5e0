/*
 * Runs a tool's body and turns a BadInput into one printable line on stderr. The message may quote
 * raw arguments, so it is walked one UTF-8 sequence at a time: well-formed visible characters are
 * copied whole, while controls, backslashes and stray bytes become escapes. The same sequence
 * check lets a caller cut a single character out of an argument without splitting it.
 */
#include "sim/tool.h"

#include <algorithm>
#include <cstdio>

namespace sim {

namespace {

unsigned char Byte(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]);
}

// The length of the well-formed UTF-8 sequence at byte `at`, or 0 when none starts there.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const unsigned char lead = Byte(text, at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;   // no overlong forms
    if (lead == 0xed) high = 0x9f;  // no surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    // Again shuts out overlong forms: four bytes are only for U+10000 and above.
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // Must precede the reads of the following bytes, which would run past the end of a cut-off
  // sequence.
  if (at + length > text.size()) return 0;
  if (Byte(text, at + 1) < low || Byte(text, at + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (Byte(text, at + k) < 0x80 || Byte(text, at + k) > 0xbf) return 0;
  return length;
}

// Two digits each time, high half first: byte 0x1b becomes \x1b.
void AppendHex(std::string& out, unsigned char byte) {
  const char digits[] = "0123456789abcdef";
  out += "\\x";
  out += digits[byte >> 4];
  out += digits[byte & 15];
}

}  // namespace

std::string Escaped(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char byte = Byte(text, at);
    const std::size_t length = SequenceLength(text, at);
    // C1 controls (U+0080-U+009F) are as invisible as the C0 ones.
    const bool c1 = length == 2 && byte == 0xc2 && Byte(text, at + 1) < 0xa0;
    // A backslash is doubled so that a literal "\n" in the input, printed as "\\n", cannot be
    // mistaken for an escaped newline.
    const char* named = byte == '\\'   ? "\\\\"
                        : byte == '\n' ? "\\n"
                        : byte == '\r' ? "\\r"
                        : byte == '\t' ? "\\t"
                                       : nullptr;
    if (named != nullptr) {
      out += named;
      ++at;
    } else if (byte < 0x20 || byte == 0x7f || length == 0 || c1) {
      // A C1 control takes both its bytes, so U+0085 becomes \xc2\x85; a malformed byte goes
      // alone, and decoding resumes at the very next one.
      const std::size_t escaped = c1 ? 2 : 1;
      for (std::size_t k = 0; k < escaped; ++k) AppendHex(out, Byte(text, at + k));
      at += escaped;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  return out;
}

std::string_view CharacterAt(std::string_view text, std::size_t at) {
  // At least one byte is returned even for malformed text. `at` must lie inside `text`, since its
  // byte is read first.
  return text.substr(at, std::max<std::size_t>(SequenceLength(text, at), 1));
}

int ToolMain(const char* name, int argc, char** argv,
             int (*body)(const std::vector<std::string_view>& args)) {
  const std::vector<std::string_view> args(argv, argv + argc);
  try {
    // Only BadInput is handled; other exceptions pass through to the caller.
    return body(args);
  } catch (const BadInput& e) {
    std::fprintf(stderr, "%s: %s\n", name, Escaped(e.what()).c_str());
    return 2;
  }
}

}  // namespace sim
