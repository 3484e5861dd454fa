// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's back buffer and the scope that draws on it (BackBuffer.cpp). Form1 draws every
// cycle on a buffer of its own and paints the window from it: the buffer holds only the part of
// the drawing area that the drawing has lit (the lit area, drawn_), a clear fills only that, and
// only what a scope changed is repainted. Included by the window's own files alone.
#include <QPainter>
#include <QSize>
#include <cstddef>
#include <optional>

#include "app/Form1.h"
#include "platform/qt/PainterSurface.h"

namespace liner {

// The back buffer is painted only while a scope is open. Each scope's drawing begins with the
// clear or with a Line, never with a LineStep, so the painter surface, new in every scope, works
// out the same current point as the observer that sees every operation.
//
// The buffer holds only the part of the drawing area that the drawing has lit, from the window's
// origin: at the default view a few hundred pixels each way, where the whole screen would be
// 8 MiB. The painter surface clips to the whole drawing area, as it would on a buffer of that
// size, and reports what it lit there; where that passes the buffer's edge, the buffer grows to
// hold it and the scope's operations are painted again on the grown buffer. Painting them again
// lights the same pixels in the same colours, so the buffer ends as if it had always been large.
class Form1::DrawScope {
 public:
  static constexpr std::size_t kBufferTarget = 1;  // the observer is target 0
  static constexpr std::size_t kRecordTarget = 2;

  // Opens the back buffer for drawing, unless an enclosing scope has it open already.
  explicit DrawScope(Form1& form);
  // Grows the buffer when the drawing reached past it, keeps the lit area and asks for the
  // repaint of what changed.
  ~DrawScope();
  DrawScope(const DrawScope&) = delete;
  DrawScope& operator=(const DrawScope&) = delete;

 private:
  void Open();
  void Close();

  Form1& form_;
  QSize area_;
  PixelArea clearArea_;
  std::optional<PainterSurface> surface_;
};

}  // namespace liner
