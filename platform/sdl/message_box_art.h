#pragma once
// How our message box looks: its layout from the text and buttons, and its picture.

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform::sdl {

struct Box {
  int x, y, w, h;
  bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct BoxButton {
  Box area;
  MsgResult result;
  std::string caption;
};

struct BoxLayout {
  int width = 0, height = 0;
  std::string title;
  Box caption_bar{};
  Box icon{};
  std::vector<std::string> lines;
  int text_x = 0, text_y = 0;
  std::vector<BoxButton> buttons;  // left to right; the first is the default
};

BoxLayout LayOutBox(TextRenderer& font, std::string_view text, std::string_view title,
                    MsgButtons buttons);

// `focused` is the button that Return takes; `pressed` the one held down by the mouse (or -1).
void DrawBox(Image& target, const BoxLayout& layout, TextRenderer& font, MsgIcon icon, int focused,
             int pressed);

}  // namespace platform::sdl
