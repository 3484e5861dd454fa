// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A figure (platform/Figure.h) on QPainter: the window's chart and liner-calc's PNG of it draw
// the same items through here, texts in the IPA proportional Gothic font.
#include <QImage>
#include <QPainter>

#include "platform/Figure.h"

namespace liner {

// Draws `figure` with its background on `painter`, one figure pixel to `scale` device pixels
// from the painter's origin.
void PaintFigure(QPainter& painter, const Figure& figure, double scale = 1);

// The figure as an image of its size times `scale` (rounded up), at the screen's 96 pixels per
// inch.
QImage FigureImage(const Figure& figure, double scale = 1);

}  // namespace liner
