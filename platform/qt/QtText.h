// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts cross from the pure layers (UTF-8 std::string) to Qt (QString) here.
#include <QString>
#include <string_view>

namespace liner {

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace liner
