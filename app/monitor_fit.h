#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace ventaric {

/// The top-left corner that moves `window` (outer rectangle) fully onto the monitor nearest to
/// it, keeping its size: the one it overlaps most, else the closest. `monitors` are full
/// monitor bounds; with none, the window stays where it is.
QPoint FitOntoNearestMonitor(const QRect& window, const QList<QRect>& monitors);

}  // namespace ventaric
