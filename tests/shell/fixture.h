/*
 * Gives each test its own headless window, platform and keys.
 */
#pragma once

#include <gtest/gtest.h>

#include "tests/support/headless_window.h"

class WindowTest : public ::testing::Test, protected testing_support::HeadlessWindow {};
