// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window's files share of the making of its controls (ControlFactory.cpp): the control
// table's texts as Qt takes them, twips as the window's pixels, the stand-ins for the Windows
// fonts and the smallest client area. Included by the window's own files alone.
#include <QFont>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <string_view>

#include "platform/Surface.h"
#include "platform/qt/QtText.h"

namespace liner {

inline QString Q(std::string_view s) { return FromUtf8(s); }
inline int Px(int twips) { return qRound(twips / kTwipsPerPixel); }

// The window's fonts are Windows fonts; where they are missing, the IPA proportional fonts
// (Debian's fonts-ipafont) stand in, with the same metrics class.
void InstallFontSubstitutes();

// The face of the window's menus, status line and dialogs: the controls' Gothic (its IPA
// stand-in where it is missing) at 10.5 pt, where the toolkit's default face at 9 pt reads
// "32.549" like "32,549".
inline constexpr double kDialogPoints = 10.5;
QFont DialogFont();

// The smallest client area that shows all thirty controls and the unzoomed plot area whole.
QSize MinimumClientSize();

}  // namespace liner
