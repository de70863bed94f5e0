/*
 * Copies pixels between the program's images and SDL surfaces. Both show functions ask SDL for the
 * window's surface on each call, as SDL may replace it when the window changes size, then copy
 * through CopyParts and have SDL present the result. ImageOfSurface goes the other way, through a
 * temporary copy in the image's own pixel format.
 */
#include "platform/sdl/surface.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace platform::sdl {

namespace {

// platform::Image keeps 0x00RRGGBB pixels: SDL's XRGB8888.
constexpr Uint32 kImageFormat = SDL_PIXELFORMAT_XRGB8888;
constexpr int kBytesPerPixel = 4;

}  // namespace

namespace {

// Copies the parts of `image` into the surface and lists those that lie on it; false when the
// surface cannot be locked.
bool CopyParts(SDL_Surface* surface, const Image& image, std::span<const Rect> parts,
               std::vector<SDL_Rect>& copied) {
  // Clipping to the area both share keeps reads inside the image and writes inside the surface.
  // With a surface 700 wide, a part at x 690 of width 20 is cut to 10.
  const Rect whole{0, 0, std::min(surface->w, image.Width()), std::min(surface->h, image.Height())};
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  auto* dst = static_cast<Uint8*>(surface->pixels);
  for (const Rect& part : parts) {
    const Rect r = Intersection(part, whole);
    if (r.Empty()) continue;
    Uint8* at = dst + static_cast<std::ptrdiff_t>(r.y) * surface->pitch +
                static_cast<std::ptrdiff_t>(r.x) * surface->format->BytesPerPixel;
    // With equal formats the bytes can be copied as they are, but row by row, because the
    // surface's pitch may be larger than its visible row.
    if (surface->format->format == kImageFormat) {
      for (int y = 0; y < r.h; ++y)
        std::memcpy(at + static_cast<std::ptrdiff_t>(y) * surface->pitch, image.Row(r.y + y) + r.x,
                    static_cast<std::size_t>(r.w) * kBytesPerPixel);
    } else {
      // The source pitch passed here relies on the image's rows lying one after another with no
      // padding.
      SDL_ConvertPixels(r.w, r.h, kImageFormat, image.Row(r.y) + r.x,
                        image.Width() * kBytesPerPixel, surface->format->format, at,
                        surface->pitch);
    }
    copied.push_back({r.x, r.y, r.w, r.h});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

}  // namespace

bool ShowOnWindow(SDL_Window* window, const Image& image) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return false;
  const Rect all{0, 0, image.Width(), image.Height()};
  std::vector<SDL_Rect> copied;
  if (!CopyParts(surface, image, {&all, 1}, copied)) return false;
  return SDL_UpdateWindowSurface(window) == 0;
}

bool ShowPartsOnWindow(SDL_Window* window, const Image& image, std::span<const Rect> changed) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return false;
  std::vector<SDL_Rect> copied;
  copied.reserve(changed.size());
  if (!CopyParts(surface, image, changed, copied)) return false;
  // No part touched the surface, so there is nothing to present, and that counts as success.
  if (copied.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(window, copied.data(), static_cast<int>(copied.size())) == 0;
}

Image ImageOfSurface(SDL_Surface* surface) {
  // The converted copy is freed on every return path; the surface passed in stays the caller's.
  SurfacePtr xrgb(SDL_ConvertSurfaceFormat(surface, kImageFormat, 0));
  if (!xrgb || xrgb->w <= 0 || xrgb->h <= 0) return {};
  Image image(xrgb->w, xrgb->h);
  if (SDL_MUSTLOCK(xrgb.get()) && SDL_LockSurface(xrgb.get()) != 0) return {};
  const auto* src = static_cast<const Uint8*>(xrgb->pixels);
  for (int y = 0; y < xrgb->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(src + static_cast<std::ptrdiff_t>(y) * xrgb->pitch);
    for (int x = 0; x < xrgb->w; ++x) image.Set(x, y, row[x]);
  }
  if (SDL_MUSTLOCK(xrgb.get())) SDL_UnlockSurface(xrgb.get());
  return image;
}

}  // namespace platform::sdl
