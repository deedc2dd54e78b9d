#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <cstdint>

namespace ventaric {

/// A window's outer rectangle in 64-bit screen coordinates: any stored 32-bit position with the
/// window's size added stays exact.
struct WindowRect {
  int64_t left = 0;
  int64_t top = 0;
  int64_t width = 0;
  int64_t height = 0;
};

/// The top-left corner that moves `window` fully onto the monitor nearest to it, keeping its
/// size: the one it overlaps most, else the closest. `monitors` are full monitor bounds; with
/// none, the window stays where it is, as far as 32-bit coordinates reach.
QPoint FitOntoNearestMonitor(const WindowRect& window, const QList<QRect>& monitors);

}  // namespace ventaric
