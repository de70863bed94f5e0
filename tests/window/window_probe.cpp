// Drives the real game window for the window tests: builds Form1's window on the SDL platform,
// paints it as the title menu does, shows it and pumps events for ever, reporting on stdout what
// the tests look for. Ends only as the game does (Escape, the Exit control, a close request).
//
//   window_probe                 the window alone
//   window_probe yesno|ok        a message box once the window is shown
//   window_probe first           a message box before the window is first shown
//   window_probe both            first, then yesno
//   window_probe always          the Save control in always-save mode
//   window_probe disabled        the Save control disabled, as during a run

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/sdl/sdl_platform.h"
#include "shell/window.h"
#include "tests/window/probe_texts.h"

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

constexpr int kReportedKeys[] = {27, 32, 37, 38, 39, 40};

const char* NameOf(MsgResult r) {
  switch (r) {
    case MsgResult::Ok:
      return "Ok";
    case MsgResult::Yes:
      return "Yes";
    case MsgResult::No:
      return "No";
  }
  return "?";
}

void Ask(shell::Window& w, const std::string& mode) {
  const MsgResult answer = mode == "yesno"
                               ? w.platform.MessageBox(window_test::kQuestion, shell::kCaption,
                                                       MsgIcon::Information, MsgButtons::YesNo)
                               : w.platform.MessageBox(window_test::kWarning, shell::kCaption,
                                                       MsgIcon::Exclamation, MsgButtons::Ok);
  std::printf("answer %s\n", NameOf(answer));
  std::printf("after box");
  for (int key : kReportedKeys)
    std::printf(" %d=%d", key, w.KeyState[static_cast<std::size_t>(key)]);
  std::printf("\n");
}

// Prints each KeyState entry that changed since the last call.
void ReportKeys(const shell::Window& w, std::array<std::int16_t, 256>& seen) {
  for (std::size_t k = 0; k < seen.size(); ++k)
    if (w.KeyState[k] != seen[k]) {
      std::printf("KeyState %zu %d\n", k, w.KeyState[k]);
      seen[k] = w.KeyState[k];
    }
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);  // the program may end at any moment
  const std::string mode = argc > 1 ? argv[1] : "";
  const auto platform = platform::MakeSdlPlatform();
  std::printf("folder %s\n", platform->ProgramFolder().Path().c_str());
  shell::KeyTable keys{};
  shell::Window w(*platform, keys);
  w.SaveControl_MouseDown = [](platform::MouseButton b) {
    std::printf("SaveControl_MouseDown %d\n", static_cast<int>(b));
  };
  if (mode == "first" || mode == "both") Ask(w, "ok");

  // As the title menu paints the window.
  w.SetBackColour(shell::kBackground);
  const platform::Pixel dark_red = platform::Rgb(128, 0, 0);
  w.Line(0, 0, 0, 24, dark_red);
  w.Line(0, 0, 719, 0, dark_red);
  w.Line(719, 0, 719, 24, dark_red);
  w.Show();
  if (mode == "always") w.SetCaption(w.SaveControl, "常にセーブ");
  if (mode == "disabled") w.SetEnabled(w.SaveControl, false);
  std::printf("shown\n");
  if (mode == "yesno" || mode == "ok") Ask(w, mode);
  if (mode == "both") Ask(w, "yesno");

  std::array<std::int16_t, 256> seen = w.KeyState;
  for (;;) {
    w.PumpEvents();
    ReportKeys(w, seen);
    w.Wait(35);
    ReportKeys(w, seen);
  }
}
