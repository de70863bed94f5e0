#pragma once
// One picture that shows every picture of the game enlarged, for judging the look.

#include "platform/image.h"

namespace assets {

// Every picture 3× over the playfield background: the sheets as they are stored (image and
// mask), each sprite also as the game draws it over the playfield, and the icon.
platform::Image ContactSheet();

}  // namespace assets
