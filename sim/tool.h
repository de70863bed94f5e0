#pragma once
// What the command-line tools share: how they turn away input they cannot use.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Input a tool cannot use; the message says what is wrong in one line.
struct BadInput : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `text` fit for one line of a message: a backslash, control characters and bytes that are not
// UTF-8 are written as escapes (\\, \n, \t, \r, \xNN); other characters stay as they are.
std::string Escaped(std::string_view text);

// The UTF-8 character that starts at byte `at` of `text`, or that byte alone when no
// well-formed character starts there.
std::string_view CharacterAt(std::string_view text, std::size_t at);

// Runs a tool's body over its arguments (the program's name first). BadInput ends it with
// "name: message" on stderr, the message escaped, and exit status 2.
int ToolMain(const char* name, int argc, char** argv,
             int (*body)(const std::vector<std::string_view>& args));

}  // namespace sim
