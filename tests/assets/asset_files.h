#pragma once
// The picture files the build wrote, read back for the tests, and the colour rules they share.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "assets/bmp.h"
#include "platform/image.h"

namespace asset_tests {

// The decoded file of that name in the build's assets folder; fails the test when unreadable.
assets::DecodedBmp LoadFile(const std::string& name);
platform::Image LoadPicture(const std::string& name);

// Equal red and green, no blue, from the darkest to the brightest yellow of the art.
bool IsArtYellow(platform::Pixel p);

std::string Describe(platform::Pixel p);

// Equal pictures, or where they first differ.
::testing::AssertionResult SameImage(const platform::Image& a, const platform::Image& b);

// How much brighter the art's edges that face the upper left are than those that face the
// lower right: the mean yellow level of the one minus that of the other. The art covers the
// pixels of a w×h area for which covered(x, y) holds.
double LightFromUpperLeft(int w, int h, const std::function<bool(int, int)>& covered,
                          const std::function<int(int, int)>& level);

}  // namespace asset_tests
