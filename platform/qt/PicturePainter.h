// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture (platform/Picture.h) on QPainter: the window's chart and liner-calc's PNG of it draw
// the same items through here, texts in the IPA proportional Gothic font.
#include <QImage>
#include <QPainter>

#include "platform/Picture.h"

namespace liner {

// Draws `picture` with its background on `painter`, one picture pixel to `scale` device pixels
// from the painter's origin.
void PaintPicture(QPainter& painter, const Picture& picture, double scale = 1);

// The picture as an image of its size times `scale` (rounded up), at the screen's 96 pixels per
// inch.
QImage PictureImage(const Picture& picture, double scale = 1);

}  // namespace liner
