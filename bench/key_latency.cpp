// SPDX-License-Identifier: GPL-3.0-or-later
// Key press to changed pixel, as an X client sees it: presses a key through XTEST and polls one
// pixel of the root window until it changes, N times, alternating two keys that flip the
// pixel; prints the median and the quartiles in milliseconds.
//
//   key-latency X Y W H N KEY1 KEY2
//
// The pixel watched is the first in the rectangle (X, Y, W, H) of the root window that the
// first key changes; KEY1 and KEY2 are X keysym names ("1", "BackSpace").
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

unsigned long PixelAt(Display* d, Window root, int x, int y) {
  XImage* image = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap);
  const unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return p;
}

void Press(Display* d, KeyCode key) {
  XTestFakeKeyEvent(d, key, True, 0);
  XTestFakeKeyEvent(d, key, False, 0);
  XFlush(d);
}

// Waits until the pixel differs from `before`; returns the seconds taken, or -1 after a second.
double WaitForChange(Display* d, Window root, int x, int y, unsigned long before,
                     Clock::time_point start) {
  for (;;) {
    if (PixelAt(d, root, x, y) != before)
      return std::chrono::duration<double>(Clock::now() - start).count();
    if (Clock::now() - start > std::chrono::seconds(1)) return -1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: key-latency X Y W H N KEY1 KEY2\n");
    return 2;
  }
  const int rx = std::atoi(argv[1]), ry = std::atoi(argv[2]);
  const int rw = std::atoi(argv[3]), rh = std::atoi(argv[4]), n = std::atoi(argv[5]);
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "key-latency: no display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(d);
  const KeyCode keys[2] = {XKeysymToKeycode(d, XStringToKeysym(argv[6])),
                           XKeysymToKeycode(d, XStringToKeysym(argv[7]))};

  // Find a pixel the first key changes.
  XImage* before = XGetImage(d, root, rx, ry, rw, rh, AllPlanes, ZPixmap);
  Press(d, keys[0]);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  XImage* after = XGetImage(d, root, rx, ry, rw, rh, AllPlanes, ZPixmap);
  int px = -1, py = -1;
  for (int y = 0; y < rh && px < 0; ++y) {
    for (int x = 0; x < rw; ++x) {
      if (XGetPixel(before, x, y) != XGetPixel(after, x, y)) {
        px = rx + x;
        py = ry + y;
        break;
      }
    }
  }
  XDestroyImage(before);
  XDestroyImage(after);
  if (px < 0) {
    std::fprintf(stderr, "key-latency: the key changed no pixel\n");
    return 1;
  }
  Press(d, keys[1]);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  std::vector<double> ms;
  for (int i = 0; i < n; ++i) {
    const unsigned long was = PixelAt(d, root, px, py);
    const auto start = Clock::now();
    Press(d, keys[i % 2]);
    const double s = WaitForChange(d, root, px, py, was, start);
    if (s < 0) {
      std::fprintf(stderr, "key-latency: no change within a second\n");
      return 1;
    }
    ms.push_back(s * 1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::sort(ms.begin(), ms.end());
  std::printf("pixel (%d, %d): median %.3f ms, quartiles %.3f .. %.3f ms, %d presses\n", px, py,
              ms[ms.size() / 2], ms[ms.size() / 4], ms[ms.size() * 3 / 4], n);
  XCloseDisplay(d);
  return 0;
}
