// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A widget that shows a figure (platform/Figure.h), scaled to fit it and centred, on the
// figure's own background: the window's view of the sweep's chart.
#include <QWidget>

#include "platform/Figure.h"

namespace liner {

class FigureView : public QWidget {
 public:
  explicit FigureView(QWidget* parent = nullptr);
  void SetFigure(Figure figure);
  const Figure& figure() const { return figure_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Figure figure_;
};

}  // namespace liner
