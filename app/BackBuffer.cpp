// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/BackBuffer.h"

#include <QPaintEvent>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "drawing/View.h"
#include "platform/RecordingSurface.h"

namespace liner {

namespace {

// Hands `ops`, as a surface received them, to `target` through the same public calls.
void Replay(const std::vector<SurfaceOp>& ops, Surface& target) {
  for (const SurfaceOp& op : ops) Forward(op, target);
}

}  // namespace

Form1::DrawScope::DrawScope(Form1& form) : form_(form) {
  if (form_.surface_.targets[kBufferTarget]) return;  // an enclosing scope paints already
  area_ = form_.DrawingArea(form_.size());
  if (form_.buffer_.isNull()) {
    // The plot area, with room for the pen around its edges, to begin with.
    const ViewState& v = form_.state_.view;
    form_.ResizeBuffer(QSize(static_cast<int>(std::ceil(v.gxr / kTwipsPerPixel)) + 3,
                             static_cast<int>(std::ceil(v.gyt / kTwipsPerPixel)) + 3)
                           .boundedTo(area_));
  } else {
    form_.ResizeBuffer(form_.buffer_.deviceIndependentSize().toSize().boundedTo(area_));
  }
  // Only what the drawing lit since the buffer was last wholly clear needs clearing; a buffer
  // made anew at another pixel ratio holds its old drawing scaled, so it is cleared whole.
  if (form_.drawnRatio_ != form_.buffer_.devicePixelRatio()) {
    form_.drawnRatio_ = form_.buffer_.devicePixelRatio();
    form_.drawn_ = PixelArea(QRect(QPoint(0, 0), form_.buffer_.deviceIndependentSize().toSize()));
  }
  clearArea_ = form_.drawn_;
  Open();
  form_.scopeOps_.clear();
  form_.surface_.targets[kBufferTarget] = &*surface_;
  form_.surface_.targets[kRecordTarget] = &form_.scopeOps_;
}

Form1::DrawScope::~DrawScope() {
  if (!surface_) return;
  form_.surface_.targets[kBufferTarget] = nullptr;
  form_.surface_.targets[kRecordTarget] = nullptr;
  PixelArea changed = surface_->Changed();
  const QRect lit = surface_->Drawn().Bounds();
  const QRect held(QPoint(0, 0), form_.buffer_.deviceIndependentSize().toSize());
  if (!lit.isEmpty() && !held.contains(lit)) {
    Close();
    const QSize grown = held.united(QRect(QPoint(0, 0), lit.bottomRight())).size();
    form_.ResizeBuffer(grown);
    // The grown part holds nothing of the drawing before, not even its grid: the buffer is
    // cleared whole and drawn again.
    clearArea_ = PixelArea(QRect(QPoint(0, 0), grown));
    Open();
    Replay(form_.scopeOps_.ops(), *surface_);
    changed.Add(surface_->Changed());
  }
  form_.scopeOps_.clear();
  if (surface_->Cleared()) {
    form_.drawn_ = surface_->Drawn();
  } else {
    form_.drawn_.Add(surface_->Drawn());
  }
  Close();
  // The buffer is drawn at the window's origin: its logical pixels are the window's. Only
  // what changed is repainted (the grid found in place is not), in a few rectangles.
  if (!changed.IsEmpty()) form_.update(FewRectangles(changed, form_.rect()));
}

// The surface begins its own painter on the buffer, after taking the pixels it writes, and ends
// it when it goes.
void Form1::DrawScope::Open() {
  surface_.emplace(form_.buffer_, QSizeF(area_));
  surface_->SetClearArea(clearArea_);
}

void Form1::DrawScope::Close() { surface_.reset(); }

// ---- The buffer on the window ----------------------------------------------------------------

QSize Form1::DrawingArea(QSize logicalSize) const {
  // What of the window can be on the screen, and never less than the whole screen: what is
  // drawn before the window manager has applied the maximised size is kept, as is what a window
  // smaller than the screen draws beyond its edges. Of a window larger than the screen only the
  // part that reaches onto the screen is kept (from the window's corner to the screen's far
  // edges), and when the window shrinks the buffer gives the rest back.
  if (const QScreen* s = screen()) {
    const QRect screenArea = s->geometry();
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    const QSize reach(std::max(screenArea.right() + 1 - corner.x(), 0),
                      std::max(screenArea.bottom() + 1 - corner.y(), 0));
    logicalSize = logicalSize.boundedTo(reach).expandedTo(screenArea.size());
  }
  return logicalSize;
}

void Form1::ResizeBuffer(QSize logicalSize) {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(logicalSize) * ratio).toSize();
  if (!buffer_.isNull() && buffer_.size() == pixels &&
      qFuzzyCompare(buffer_.devicePixelRatio(), ratio)) {
    return;
  }
  QImage next(pixels, QImage::Format_RGB32);
  next.setDevicePixelRatio(ratio);
  next.fill(Qt::black);
  if (!buffer_.isNull()) {
    QPainter p(&next);
    p.drawImage(QPointF(0, 0), buffer_);
  }
  buffer_ = std::move(next);  // the old buffer's memory goes back here
}

void Form1::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect held =
      buffer_.isNull() ? QRect() : QRect(QPoint(0, 0), buffer_.deviceIndependentSize().toSize());
  // Beyond the buffer the drawing has lit nothing: background, as far as the window can be on
  // the screen (the rest, which no one sees, is left unpainted).
  const QRect drawingArea(QPoint(0, 0), DrawingArea(size()));
  const qreal ratio = buffer_.devicePixelRatio();
  // A rectangle of the damaged region at a time: under a clip of one rectangle QPainter copies
  // the rows straight, where a clip of several would have it blend span by span on its worker
  // threads. Only the part asked for, pixel for pixel (the source rectangle is in the image's
  // pixels).
  for (const QRect& part : event->region()) {
    p.setClipRect(part);
    for (const QRect& empty : QRegion(part & drawingArea).subtracted(QRegion(held)))
      p.fillRect(empty, Qt::black);
    const QRect shown = part & held;
    if (shown.isEmpty()) continue;
    p.drawImage(QRectF(shown), buffer_,
                QRectF(QPointF(shown.topLeft()) * ratio, QSizeF(shown.size()) * ratio));
  }
}

void Form1::resizeEvent(QResizeEvent* event) {
  // A window that shrank gives back the part of the buffer that can no longer be on the screen.
  if (!buffer_.isNull())
    ResizeBuffer(buffer_.deviceIndependentSize().toSize().boundedTo(DrawingArea(event->size())));
  QWidget::resizeEvent(event);
}

}  // namespace liner
