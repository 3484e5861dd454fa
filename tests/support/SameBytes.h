#pragma once
// Byte-for-byte comparison of two images, row by row within each row's used bytes: the pixel
// tests' one measure of "the same picture".
#include <QImage>
#include <cstddef>
#include <cstring>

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

}  // namespace liner
