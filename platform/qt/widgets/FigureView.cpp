// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/widgets/FigureView.h"

#include <QPainter>
#include <algorithm>

#include "platform/qt/FigurePainter.h"

namespace liner {

FigureView::FigureView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(240, 160);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void FigureView::SetFigure(Figure figure) {
  figure_ = std::move(figure);
  // The size hint follows the figure's size, so the layout has to be told to ask for it again;
  // update() alone would just repaint at the old geometry.
  updateGeometry();
  update();
}

QSize FigureView::sizeHint() const {
  if (figure_.width <= 0) return {460, 330};
  return QSize(static_cast<int>(figure_.width), static_cast<int>(figure_.height));
}

void FigureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (figure_.width <= 0 || figure_.height <= 0) return;
  // The smaller ratio keeps both sides inside the widget: a 400 x 200 figure in 800 x 600 gets
  // min(2, 3) = 2, covers 800 x 400 and starts 100 pixels down.
  const double scale = std::min(width() / figure_.width, height() / figure_.height);
  painter.translate((width() - figure_.width * scale) / 2, (height() - figure_.height * scale) / 2);
  PaintFigure(painter, figure_, scale);
}

}  // namespace liner
