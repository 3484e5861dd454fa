// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Byte-for-byte comparison of two images, row by row within each row's used bytes: the pixel
// tests' one measure of "the same picture".
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace liner {

inline bool SameBytes(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return false;
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y),
                    static_cast<std::size_t>(a.bytesPerLine())) != 0) {
      return false;
    }
  }
  return true;
}

// The first pixel (row by row) that differs between `before` and `after` (images of one size and
// format, 32 bits a pixel) outside every rectangle of `within`; none where every change lies
// within them.
inline std::optional<QPoint> ChangedOutside(const QImage& before, const QImage& after,
                                            const std::vector<QRect>& within) {
  QImage inside(before.size(), QImage::Format_Grayscale8);
  inside.fill(0);
  {
    QPainter painter(&inside);
    for (const QRect& rect : within) painter.fillRect(rect, Qt::white);
  }
  for (int y = 0; y < before.height(); ++y) {
    const auto* was = reinterpret_cast<const quint32*>(before.constScanLine(y));
    const auto* is = reinterpret_cast<const quint32*>(after.constScanLine(y));
    if (std::memcmp(was, is, static_cast<std::size_t>(before.width()) * 4) == 0) continue;
    const uchar* mask = inside.constScanLine(y);
    for (int x = 0; x < before.width(); ++x) {
      if (was[x] != is[x] && mask[x] == 0) return QPoint(x, y);
    }
  }
  return std::nullopt;
}

}  // namespace liner
