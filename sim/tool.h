#pragma once
// What the command-line tools share: how they turn away input they cannot use.

#include <stdexcept>
#include <string_view>
#include <vector>

namespace sim {

// Input a tool cannot use; the message says what is wrong in one line.
struct BadInput : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs a tool's body over its arguments (the program's name first). BadInput ends it with
// "name: message" on stderr and exit status 2.
int ToolMain(const char* name, int argc, char** argv,
             int (*body)(const std::vector<std::string_view>& args));

}  // namespace sim
