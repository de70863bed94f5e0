/*
 * Runs a private X server for the tests, then looks at its screen and acts on it, mostly by
 * running command-line tools and reading their output. The XServer object must be built first: it
 * sets DISPLAY, which the tools and the started programs use to find the server. A window that
 * cannot be found or read comes back as an empty result, not as an exception. WaitForWindow builds
 * on this by listing and measuring windows again until one fits.
 */
#include "tests/window/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace window_test {

namespace {

// Limits each wait for a byte of the display number, not the start as a whole.
constexpr int kServerStartMs = 20000;

std::string IdText(WindowId w) { return std::to_string(w); }

}  // namespace

XServer::XServer() {
  // Carries the display number from the server, which writes to fds[1], to this process, which
  // reads fds[0].
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork");
  if (pid_ == 0) {
    ::close(fds[0]);
    const int null_fd = ::open("/dev/null", O_RDWR);
    if (null_fd >= 0) {
      ::dup2(null_fd, STDIN_FILENO);
      ::dup2(null_fd, STDOUT_FILENO);
      ::dup2(null_fd, STDERR_FILENO);
    }
    // The descriptor stays open across exec, so the server can be told its number as text.
    const std::string fd = std::to_string(fds[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  // Xvfb writes the display number it took once it accepts clients.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // If the server cannot be run or dies early, its end of the pipe closes. As the parent has
  // closed its own copy of that end, read then returns 0 and the loop stops without waiting for
  // the timeout.
  while (::poll(&p, 1, kServerStartMs) > 0) {
    char c;
    if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  ::close(fds[0]);
  if (number.empty()) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    throw std::runtime_error("Xvfb did not start");
  }
  display_ = ":" + number;
  ::setenv("DISPLAY", display_.c_str(), 1);
  // A window manager would have made this atom; SDL writes the borderless hint only into an
  // atom that exists.
  if (::Display* d = XOpenDisplay(display_.c_str())) {
    // False means that the atom is created if it does not exist. It outlives this connection
    // because the server runs with -noreset; otherwise the server would reset, and forget the
    // atom, when its last client left.
    XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XCloseDisplay(d);
  }
}

// Waits for the server to end after the signal, so that no zombie process is left behind.
XServer::~XServer() {
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

std::vector<WindowId> VisibleWindowsNamed(const std::string& name_pattern) {
  const CommandResult r =
      RunCommand({"xdotool", "search", "--onlyvisible", "--name", name_pattern});
  std::vector<WindowId> windows;
  std::istringstream in(r.output);
  // xdotool prints one decimal id per line. When nothing matches there is nothing to read, and the
  // list stays empty.
  for (WindowId w; in >> w;) windows.push_back(w);
  return windows;
}

std::vector<WindowId> VisibleTopLevelWindows() {
  const std::string root_info = RunCommand({"xwininfo", "-root"}).output;
  const auto at = root_info.find("Window id: ");
  // Skips the 11 characters of "Window id: ". Base 0 lets strtoul read the hexadecimal id with its
  // 0x prefix.
  const WindowId root =
      at == std::string::npos ? 0 : std::strtoul(root_info.c_str() + at + 11, nullptr, 0);
  const CommandResult r =
      RunCommand({"xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", ".*"});
  std::vector<WindowId> windows;
  std::istringstream in(r.output);
  for (WindowId w; in >> w;)
    if (w != root) windows.push_back(w);
  return windows;
}

std::optional<Geometry> GeometryOf(WindowId window) {
  const CommandResult r = RunCommand({"xdotool", "getwindowgeometry", "--shell", IdText(window)});
  if (r.status != 0) return std::nullopt;
  Geometry g;
  int found = 0;
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);) {
    // Splits lines such as "WIDTH=720" into key and number. Keys other than the four below are
    // ignored, and the geometry counts only if all four were found.
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") g.x = value, ++found;
    if (key == "Y") g.y = value, ++found;
    if (key == "WIDTH") g.width = value, ++found;
    if (key == "HEIGHT") g.height = value, ++found;
  }
  if (found != 4) return std::nullopt;
  return g;
}

std::string NameOf(WindowId window) {
  std::string name = RunCommand({"xdotool", "getwindowname", IdText(window)}).output;
  while (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

std::string PropertyOf(WindowId window, const std::string& property) {
  return RunCommand({"xprop", "-id", IdText(window), property}).output;
}

std::vector<std::string> AtomsOf(WindowId window, const std::string& property) {
  std::vector<std::string> names;
  ::Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return names;
  // True only looks the atom up. If nobody has made it, the result is None and no window can have
  // such a property.
  const Atom name = XInternAtom(d, property.c_str(), True);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  if (name != None &&
      XGetWindowProperty(d, window, name, 0, 1024, False, XA_ATOM, &type, &format, &count, &left,
                         &data) == Success &&
      type == XA_ATOM && format == 32) {
    // Format 32 comes as an array of longs, whatever their size.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i)
      if (char* atom_name = XGetAtomName(d, atoms[i])) {
        names.emplace_back(atom_name);
        XFree(atom_name);
      }
  }
  // The data is freed even when its type or format was not the one wanted, since the call may have
  // returned some all the same.
  if (data != nullptr) XFree(data);
  XCloseDisplay(d);
  return names;
}

std::optional<WindowId> WaitForWindow(const std::string& name_pattern,
                                      const std::function<bool(const Geometry&)>& accept,
                                      Millis timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The loop looks at least once, even with a timeout of zero. A window that vanishes between the
  // listing and the measuring has no geometry and is passed over.
  do {
    for (WindowId w : VisibleWindowsNamed(name_pattern)) {
      const auto g = GeometryOf(w);
      if (g && accept(*g)) return w;
    }
    std::this_thread::sleep_for(Millis(50));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

bool XDoTool(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv).status == 0;
}

bool Focus(WindowId window) { return XDoTool({"windowfocus", "--sync", IdText(window)}); }

// No --sync: xdotool would wait for ever when the pointer is already there. The server takes
// the motion before the click all the same.
bool ClickAt(int x, int y, int button) {
  return XDoTool(
      {"mousemove", std::to_string(x), std::to_string(y), "click", std::to_string(button)});
}

std::string ToString(const Rgb& c) {
  return "RGB(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
         ")";
}

std::optional<Screenshot> Screenshot::Take(const std::string& scratch_folder) {
  Screenshot shot;
  shot.raw_path_ = scratch_folder + "/screen.rgb";
  if (RunCommand({"import", "-window", "root", "-depth", "8", "rgb:" + shot.raw_path_}).status != 0)
    return std::nullopt;
  std::ifstream in(shot.raw_path_, std::ios::binary);
  shot.rgb_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The raw file has no header, only three bytes per pixel, so a whole 1280 by 1024 screen is
  // exactly 3,932,160 bytes. Any other size is treated as a failed shot.
  if (shot.rgb_.size() != static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 3)
    return std::nullopt;
  return shot;
}

Rgb Screenshot::At(int x, int y) const {
  // Outside the screen the result is a colour that no real pixel can have, so comparing it with an
  // expected colour fails.
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return {-1, -1, -1};
  // Pixels lie row by row from the top left: (2, 1) starts at byte (1 * 1280 + 2) * 3 = 3846.
  const std::size_t i =
      (static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)) * 3;
  return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

// Converts the raw file on disk, not the bytes in memory, so that file must still be there.
// Another Take into the same folder overwrites it. The size and depth are given because the raw
// data does not state them.
void Screenshot::SavePng(const std::string& path) const {
  RunCommand({"convert", "-size", "1280x1024", "-depth", "8", "rgb:" + raw_path_, path});
}

}  // namespace window_test
