// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/BackBuffer.h"

#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "drawing/View.h"

namespace liner {

namespace {

// Hands `ops`, as a surface received them, to `target` through the same public calls.
void Replay(const std::vector<SurfaceOp>& ops, Surface& target) {
  for (const SurfaceOp& op : ops) Forward(op, target);
}

}  // namespace

BackBuffer::BackBuffer(QWidget& window, Surface* observer) : window_(window) {
  surface_.targets = {observer, nullptr, nullptr};
}

// ---- The scope -------------------------------------------------------------------------------

BackBuffer::DrawScope::DrawScope(BackBuffer& buffer, const ViewState& view)
    : buffer_(buffer), outermost_(!buffer.painter_) {
  if (outermost_) buffer_.Open(view);
}

BackBuffer::DrawScope::~DrawScope() {
  if (outermost_) buffer_.Close();
}

void BackBuffer::Open(const ViewState& view) {
  area_ = DrawingArea(window_.size());
  if (image_.isNull()) {
    // The plot area, with room for the pen around its edges, to begin with.
    Resize(QSize(static_cast<int>(std::ceil(view.gxr / kTwipsPerPixel)) + 3,
                 static_cast<int>(std::ceil(view.gyt / kTwipsPerPixel)) + 3)
               .boundedTo(area_));
  } else {
    Resize(image_.deviceIndependentSize().toSize().boundedTo(area_));
  }
  // Only what the drawing lit since the buffer was last wholly clear needs clearing; a buffer
  // made anew at another pixel ratio holds its old drawing scaled, so it is cleared whole.
  if (drawnRatio_ != image_.devicePixelRatio()) {
    drawnRatio_ = image_.devicePixelRatio();
    drawn_ = PixelArea(QRect(QPoint(0, 0), image_.deviceIndependentSize().toSize()));
  }
  clearArea_ = drawn_;
  BeginPainter();
  scopeOps_.clear();
  surface_.targets[kPainterTarget] = &*painter_;
  surface_.targets[kRecordTarget] = &scopeOps_;
}

void BackBuffer::Close() {
  surface_.targets[kPainterTarget] = nullptr;
  surface_.targets[kRecordTarget] = nullptr;
  PixelArea changed = painter_->Changed();
  const QRect lit = painter_->Drawn().Bounds();
  const QRect held(QPoint(0, 0), image_.deviceIndependentSize().toSize());
  if (!lit.isEmpty() && !held.contains(lit)) {
    EndPainter();
    const QSize grown = held.united(QRect(QPoint(0, 0), lit.bottomRight())).size();
    Resize(grown);
    // The grown part holds nothing of the drawing before, not even its grid: the buffer is
    // cleared whole and drawn again.
    clearArea_ = PixelArea(QRect(QPoint(0, 0), grown));
    BeginPainter();
    Replay(scopeOps_.ops(), *painter_);
    changed.Add(painter_->Changed());
  }
  scopeOps_.clear();
  if (painter_->Cleared()) {
    drawn_ = painter_->Drawn();
  } else {
    drawn_.Add(painter_->Drawn());
  }
  EndPainter();
  // The buffer is drawn at the window's origin: its logical pixels are the window's. Only
  // what changed is repainted (the grid found in place is not), in a few rectangles.
  if (!changed.IsEmpty()) window_.update(FewRectangles(changed, window_.rect()));
}

// The surface begins its own painter on the image, after taking the pixels it writes, and ends
// it when it goes.
void BackBuffer::BeginPainter() {
  painter_.emplace(image_, QSizeF(area_));
  painter_->SetClearArea(clearArea_);
}

void BackBuffer::EndPainter() { painter_.reset(); }

// ---- The buffer on the window ----------------------------------------------------------------

QSize BackBuffer::DrawingArea(QSize logicalSize) const {
  // What of the window can be on the screen, and never less than the whole screen: what is
  // drawn before the window manager has applied the maximised size is kept, as is what a window
  // smaller than the screen draws beyond its edges. Of a window larger than the screen only the
  // part that reaches onto the screen is kept (from the window's corner to the screen's far
  // edges), and when the window shrinks the buffer gives the rest back.
  if (const QScreen* s = window_.screen()) {
    const QRect screenArea = s->geometry();
    const QPoint corner = window_.mapToGlobal(QPoint(0, 0));
    const QSize reach(std::max(screenArea.right() + 1 - corner.x(), 0),
                      std::max(screenArea.bottom() + 1 - corner.y(), 0));
    logicalSize = logicalSize.boundedTo(reach).expandedTo(screenArea.size());
  }
  return logicalSize;
}

void BackBuffer::Resize(QSize logicalSize) {
  const qreal ratio = window_.devicePixelRatioF();
  const QSize pixels = (QSizeF(logicalSize) * ratio).toSize();
  if (!image_.isNull() && image_.size() == pixels &&
      qFuzzyCompare(image_.devicePixelRatio(), ratio)) {
    return;
  }
  QImage next(pixels, QImage::Format_RGB32);
  next.setDevicePixelRatio(ratio);
  next.fill(Qt::black);
  if (!image_.isNull()) {
    QPainter p(&next);
    p.drawImage(QPointF(0, 0), image_);
  }
  image_ = std::move(next);  // the old image's memory goes back here
}

void BackBuffer::PaintWindow(const QRegion& damaged) {
  QPainter p(&window_);
  const QRect held =
      image_.isNull() ? QRect() : QRect(QPoint(0, 0), image_.deviceIndependentSize().toSize());
  // Beyond the buffer the drawing has lit nothing: background, as far as the window can be on
  // the screen (the rest, which no one sees, is left unpainted).
  const QRect drawingArea(QPoint(0, 0), DrawingArea(window_.size()));
  const qreal ratio = image_.devicePixelRatio();
  // A rectangle of the damaged region at a time: under a clip of one rectangle QPainter copies
  // the rows straight, where a clip of several would have it blend span by span on its worker
  // threads (a region of one rectangle is that clip already). Only the part asked for, pixel
  // for pixel (the source rectangle is in the image's pixels).
  const bool several = damaged.rectCount() > 1;
  for (const QRect& part : damaged) {
    if (several) p.setClipRect(part);
    // The buffer starts at the window's origin: what lies beyond it is the strip to its right
    // and the one below it.
    const QRect inArea = part & drawingArea;
    if (!inArea.isEmpty() && !held.contains(inArea)) {
      const QRect right(QPoint(std::max(inArea.left(), held.right() + 1), inArea.top()),
                        inArea.bottomRight());
      const QRect below(QPoint(inArea.left(), std::max(inArea.top(), held.bottom() + 1)),
                        QPoint(std::min(inArea.right(), held.right()), inArea.bottom()));
      for (const QRect& empty : {right, below})
        if (empty.isValid()) p.fillRect(empty, Qt::black);
    }
    const QRect shown = part & held;
    if (shown.isEmpty()) continue;
    p.drawImage(QRectF(shown), image_,
                QRectF(QPointF(shown.topLeft()) * ratio, QSizeF(shown.size()) * ratio));
  }
}

void BackBuffer::WindowResized(QSize size) {
  if (!image_.isNull())
    Resize(image_.deviceIndependentSize().toSize().boundedTo(DrawingArea(size)));
}

}  // namespace liner
