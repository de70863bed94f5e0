/*
 * Links the window's Save control to the score records. A right press switches always-save mode;
 * another button, outside that mode, asks first and then merges the records into the file.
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
  window.SaveControl_MouseDown = [this](platform::MouseButton button) {
    SaveControl_MouseDown(button);
  };
}

// The handler set in the constructor captures this, so it must not outlive the object.
Scores::~Scores() { window.SaveControl_MouseDown = nullptr; }

void Scores::SaveControl_MouseDown(platform::MouseButton button) {
  platform::Platform& p = window.platform;
  if (button == platform::MouseButton::Right) {
    // Bitwise not takes 0 to -1 and -1 back to 0.
    AlwaysSave = static_cast<std::int16_t>(~AlwaysSave);
    window.SetCaption(window.SaveControl, AlwaysSave == -1 ? kAlwaysSaveCaption : kSaveCaption);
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
