// The window tests' main: every test process gets an X server of its own.

#include <gtest/gtest.h>

#include <memory>

#include "tests/window/x_display.h"

namespace {

class XServerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { server_ = std::make_unique<window_test::XServer>(); }
  void TearDown() override { server_.reset(); }

 private:
  std::unique_ptr<window_test::XServer> server_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new XServerEnvironment);
  return RUN_ALL_TESTS();
}
