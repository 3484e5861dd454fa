// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Surface that keeps every operation it receives, in order, so that a drawing can be compared
// operation by operation and number by number.
#include <vector>

#include "platform/Surface.h"

namespace liner {

class RecordingSurface : public Surface {
 public:
  const std::vector<SurfaceOp>& ops() const { return ops_; }
  void clear() { ops_.clear(); }

 protected:
  void Paint(const SurfaceOp& op) override { ops_.push_back(op); }

 private:
  std::vector<SurfaceOp> ops_;
};

}  // namespace liner
