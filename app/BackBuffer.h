// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's back buffer (BackBuffer.cpp): the image every cycle draws on, the part of it the
// drawing has lit, the surfaces the drawing goes to, and the scope that opens it for drawing.
// The window draws every cycle on the buffer and paints itself from it: the buffer holds only
// the part of the drawing area that the drawing has lit (the lit area), a clear fills only that,
// and only what a scope changed is repainted. Form1 holds one; included by the window's own files
// alone.
#include <QImage>
#include <QRegion>
#include <QSize>
#include <cstddef>
#include <optional>

#include "platform/RecordingSurface.h"
#include "platform/Surface.h"
#include "platform/qt/PainterSurface.h"
#include "platform/qt/PixelArea.h"

class QWidget;

namespace liner {

struct ViewState;

class BackBuffer {
 public:
  // The buffer of `window`, which it paints and asks to repaint what a scope changed; every
  // drawing operation goes to `observer` as well, if any, scope or not.
  BackBuffer(QWidget& window, Surface* observer);
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  // The buffer is painted only while a scope is open; nested scopes share the outermost one's
  // painter. Each scope's drawing begins with the clear or with a Line, never with a LineStep,
  // so the painter surface, new in every scope, works out the same current point as the observer
  // that sees every operation.
  //
  // The buffer holds only the part of the drawing area that the drawing has lit, from the
  // window's origin: at the default view a few hundred pixels each way, where the whole screen
  // would be 8 MiB. The painter surface clips to the whole drawing area, as it would on a buffer
  // of that size, and reports what it lit there; where that passes the buffer's edge, the buffer
  // grows to hold it and the scope's operations are painted again on the grown buffer. Painting
  // them again lights the same pixels in the same colours, so the buffer ends as if it had always
  // been large.
  class DrawScope {
   public:
    // Opens `buffer` for drawing, unless an enclosing scope has it open already; a buffer not
    // yet made is made as large as the plot area of `view`.
    DrawScope(BackBuffer& buffer, const ViewState& view);
    // Grows the buffer when the drawing reached past it, keeps the lit area and asks for the
    // repaint of what changed.
    ~DrawScope();
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;

    // Where the drawing goes: the observer, the buffer's painter and the scope's record.
    Surface& Target() const { return buffer_.surface_; }

   private:
    BackBuffer& buffer_;
    bool outermost_;  // the scope that opened the buffer, and closes it
  };

  // The buffer as last drawn, at the window's origin (null until the first drawing).
  const QImage& Image() const { return image_; }
  // Paints the window's `damaged` region from the buffer: for the window's paintEvent.
  void PaintWindow(const QRegion& damaged);
  // A window that shrank to `size` gives back the part of the buffer that can no longer be on
  // the screen.
  void WindowResized(QSize size);

 private:
  static constexpr std::size_t kPainterTarget = 1;  // the observer is target 0
  static constexpr std::size_t kRecordTarget = 2;

  // The scope's steps.
  void Open(const ViewState& view);
  void Close();
  // Begins the painter surface on the image, clearing only clearArea_, and ends it.
  void BeginPainter();
  void EndPainter();

  // The area (logical pixels, from the window's origin) that the drawing is clipped to, for a
  // client area of `logicalSize`: what of the window can be on the screen, never less than the
  // screen.
  QSize DrawingArea(QSize logicalSize) const;
  // Makes the image `logicalSize` at the window's pixel ratio, keeping what it holds; the rest
  // is background.
  void Resize(QSize logicalSize);

  QWidget& window_;
  QImage image_;
  // The pixels (logical pixels) the drawing has lit in image_ since it was last wholly
  // background, and the pixel ratio they were taken at; a clear fills only those.
  PixelArea drawn_;
  qreal drawnRatio_ = 0;
  // Every drawing operation goes to the observer, if any, and, while a scope is open, to the
  // painter surface on the image and to the scope's record of what it drew.
  ForwardingSurface surface_;
  RecordingSurface scopeOps_;
  // While a scope is open: the drawing area, what its clear fills, and the painter surface.
  QSize area_;
  PixelArea clearArea_;
  std::optional<PainterSurface> painter_;
};

}  // namespace liner
