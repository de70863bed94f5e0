/*
 * Turns presses on the Save label into a mode switch or a confirmed save. The constructor
 * registers the handler with the window, which passes it the button; SaveHighScore does the
 * merging, and only its failure is reported.
 */
#include "scores/scores.h"

namespace scores {

namespace {

constexpr char kOverwrite[] = "上書きしてもよろしいですか？";
constexpr char kSaveFailed[] = "ハイスコアデータを保存できませんでした。";
constexpr char kSaveCaption[] = "セーブ";
constexpr char kAlwaysSaveCaption[] = "常にセーブ";

}  // namespace

Scores::Scores(shell::Window& w) : window(w) {
  window.Label1_MouseDown = [this](platform::MouseButton button) { Label1_MouseDown(button); };
}

// The handler captures this, so it must not stay in the window once this object is gone.
Scores::~Scores() { window.Label1_MouseDown = nullptr; }

void Scores::Label1_MouseDown(platform::MouseButton button) {
  platform::Platform& p = window.platform;
  if (button == platform::MouseButton::Right) {
    // The complement flips 0 to -1 and -1 to 0.
    AlwaysSave = static_cast<std::int16_t>(~AlwaysSave);
    window.SetCaption(window.Label1, AlwaysSave == -1 ? kAlwaysSaveCaption : kSaveCaption);
    return;
  }
  if (AlwaysSave != 0) return;
  if (p.MessageBox(kOverwrite, shell::kCaption, platform::MsgIcon::Information,
                   platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
    return;
  if (!SaveHighScore())
    p.MessageBox(kSaveFailed, shell::kCaption, platform::MsgIcon::Exclamation,
                 platform::MsgButtons::Ok);
}

}  // namespace scores
