#pragma once
// The game on the headless platform whose program folder is a scratch folder, and the file
// layout written out by hand so that the tests check the format.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/art.h"
#include "game/form1.h"
#include "platform/headless.h"
#include "scores/scores.h"
#include "shell/window.h"
#include "tests/support/records_file.h"
#include "tests/support/scratch_folder.h"

namespace scores_test {

using testing_support::Bytes;
using testing_support::ScratchFolder;

// The records never look at a picture's pixels: blank ones of the real sizes spare every test
// process drawing them.
inline platform::HeadlessPlatform& WithPictures(platform::HeadlessPlatform& p) {
  static const std::vector<assets::Picture> pictures = assets::StandIns();
  for (const auto& picture : pictures) p.AddPicture(picture.file, picture.image);
  return p;
}

// One run of the program in `folder`: the game's own Form1, of which these tests use the window
// and the records.
struct Game {
  explicit Game(const std::string& folder) : p(folder) {}
  platform::HeadlessPlatform p;
  game::Form1 form{WithPictures(p)};
  shell::Window& window = form.window;
  scores::Scores& scores = form.scores;
};

using testing_support::FileOf;
using testing_support::Sealed;

inline Bytes Prefix(const Bytes& b, std::size_t n) {
  return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
}

inline Bytes Joined(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline const std::string kFile = "highscore.dat";

// A warning box: the exclamation icon, one OK button, the window's caption as its title.
inline void ExpectWarning(const platform::HeadlessPlatform::Message& m, const char* text) {
  EXPECT_EQ(m.text, text);
  EXPECT_EQ(m.title, "Rondelix");
  EXPECT_EQ(m.icon, platform::MsgIcon::Exclamation);
  EXPECT_EQ(m.buttons, platform::MsgButtons::Ok);
}

}  // namespace scores_test
