// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/widgets/PictureView.h"

#include <QPainter>
#include <algorithm>

#include "platform/qt/PicturePainter.h"

namespace liner {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(240, 160);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PictureView::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  updateGeometry();
  update();
}

QSize PictureView::sizeHint() const {
  // Until a picture with a positive width is set, a fixed size stands in; after that the hint is
  // the picture's own size, fractions cut off by the casts.
  if (picture_.width <= 0) return {460, 330};
  return QSize(static_cast<int>(picture_.width), static_cast<int>(picture_.height));
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  // Returning here keeps zero out of the divisions below and leaves the plain window colour.
  if (picture_.width <= 0 || picture_.height <= 0) return;
  const double scale = std::min(width() / picture_.width, height() / picture_.height);
  // Half the leftover space goes before the picture: 300 x 300 in a 500 x 300 widget has scale 1
  // and shifts 100 pixels right.
  painter.translate((width() - picture_.width * scale) / 2,
                    (height() - picture_.height * scale) / 2);
  PaintPicture(painter, picture_, scale);
}

}  // namespace liner
