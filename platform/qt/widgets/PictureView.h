// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A widget that shows a picture (platform/Picture.h), scaled to fit it and centred, on the
// picture's own background: the window's view of the sweep's chart.
#include <QWidget>

#include "platform/Picture.h"

namespace liner {

class PictureView : public QWidget {
 public:
  explicit PictureView(QWidget* parent = nullptr);
  void SetPicture(Picture picture);
  const Picture& picture() const { return picture_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Picture picture_;
};

}  // namespace liner
