/*
 * Passes the body's return value through as the exit status; exceptions other than BadInput are
 * not caught here.
 */
#include "sim/tool.h"

#include <cstdio>

namespace sim {

int ToolMain(const char* name, int argc, char** argv,
             int (*body)(const std::vector<std::string_view>& args)) {
  const std::vector<std::string_view> args(argv, argv + argc);
  try {
    return body(args);
  } catch (const BadInput& e) {
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    return 2;
  }
}

}  // namespace sim
