// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Surface.h"

#include <array>

namespace liner {

Rgb QBColor(int n) {
  static constexpr std::array<Rgb, 16> palette{{
      {0, 0, 0},
      {0, 0, 128},
      {0, 128, 0},
      {0, 128, 128},
      {128, 0, 0},
      {128, 0, 128},
      {128, 128, 0},
      {192, 192, 192},
      {128, 128, 128},
      {0, 0, 255},
      {0, 255, 0},
      {0, 255, 255},
      {255, 0, 0},
      {255, 0, 255},
      {255, 255, 0},
      {255, 255, 255},
  }};
  // The range is tested on the signed n, before the cast: -1 turned into a std::size_t would index
  // far past the table.
  if (n < 0 || n >= static_cast<int>(palette.size())) return {};
  return palette[static_cast<std::size_t>(n)];
}

void Surface::Cls() {
  // The current point moves before Paint runs, here and in the operations below, so an override
  // that reads CurrentPoint sees the point after the operation.
  current_ = {0, 0};
  SurfaceOp op;
  op.kind = SurfaceOp::Kind::Cls;
  Paint(op);
}

void Surface::Line(float x1, float y1, float x2, float y2, Rgb color) {
  SurfaceOp op;
  op.kind = SurfaceOp::Kind::Line;
  op.color = color;
  op.from = {x1, y1};
  op.to = {x2, y2};
  current_ = op.to;
  Paint(op);
}

void Surface::LineStep(float dx, float dy, Rgb color) {
  SurfaceOp op;
  op.kind = SurfaceOp::Kind::LineStep;
  op.color = color;
  // Taken before current_ moves. From (10, 20), a step of (5, -5) ends at (15, 15), where the next
  // LineStep starts.
  op.from = current_;
  op.step = {dx, dy};
  op.to = {current_.x + dx, current_.y + dy};
  current_ = op.to;
  Paint(op);
}

void Surface::Circle(float x, float y, float radius, Rgb color) {
  SurfaceOp op;
  op.kind = SurfaceOp::Kind::Circle;
  op.color = color;
  op.centre = {x, y};
  op.radius = radius;
  current_ = op.centre;
  Paint(op);
}

void Surface::Arc(float x, float y, float radius, Rgb color, float start, float end) {
  SurfaceOp op;
  op.kind = SurfaceOp::Kind::Arc;
  op.color = color;
  op.centre = {x, y};
  op.radius = radius;
  // The angles are handed on unreduced and unsorted, since start > end is a valid arc through
  // angle 0.
  op.start = start;
  op.end = end;
  current_ = op.centre;
  Paint(op);
}

void Forward(const SurfaceOp& op, Surface& target) {
  switch (op.kind) {
    case SurfaceOp::Kind::Cls: target.Cls(); break;
    case SurfaceOp::Kind::Line:
      target.Line(op.from.x, op.from.y, op.to.x, op.to.y, op.color);
      break;
    // Just the step is passed on: the target adds it to its own current point, so it draws the
    // same segment if that point equals op.from.
    case SurfaceOp::Kind::LineStep: target.LineStep(op.step.x, op.step.y, op.color); break;
    case SurfaceOp::Kind::Circle:
      target.Circle(op.centre.x, op.centre.y, op.radius, op.color);
      break;
    case SurfaceOp::Kind::Arc:
      target.Arc(op.centre.x, op.centre.y, op.radius, op.color, op.start, op.end);
      break;
  }
}

void ForwardingSurface::Paint(const SurfaceOp& op) {
  for (Surface* target : targets) {
    // The pointers are not owned, so each target must outlive its use here.
    if (target) Forward(op, *target);
  }
}

void ForwardingSurface::OnLayer(Layer layer) {
  for (Surface* target : targets) {
    if (target) target->SetLayer(layer);
  }
}

}  // namespace liner
