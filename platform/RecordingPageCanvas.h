// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PageCanvas that keeps everything it receives, so that a page can be checked line by line
// and text by text; each drawing operation is kept with the pen width and clip it was drawn with.
// The first page's are `lines`, `texts` and `drawn`; each page after it is one of `laterPages`.
#include <vector>

#include "platform/PageCanvas.h"
#include "platform/RecordingSurface.h"

namespace liner {

class RecordingPageCanvas : public PageCanvas {
 public:
  struct DrawnOp {
    SurfaceOp op;
    double penWidthMm = 0;
    std::optional<RectMm> clip;
  };

  explicit RecordingPageCanvas(SizeMm size = kA4Landscape) : size_(size), surface_(*this) {}

  struct Page {
    std::vector<PageLine> lines;
    std::vector<PageText> texts;
    std::vector<DrawnOp> drawn;
  };

  SizeMm PageSize() const override { return size_; }
  void Line(const PageLine& line) override {
    (laterPages.empty() ? lines : laterPages.back().lines).push_back(line);
  }
  void Text(const PageText& text) override {
    (laterPages.empty() ? texts : laterPages.back().texts).push_back(text);
  }
  Surface& Drawing() override { return surface_; }
  void SetDrawingPen(double penWidthMm) override { pen_ = penWidthMm; }
  void SetDrawingClip(std::optional<RectMm> clip) override { clip_ = clip; }
  void NewPage() override { laterPages.emplace_back(); }

  std::vector<PageLine> lines;
  std::vector<PageText> texts;
  std::vector<DrawnOp> drawn;
  std::vector<Page> laterPages;

 private:
  class Recorder : public Surface {
   public:
    explicit Recorder(RecordingPageCanvas& canvas) : canvas_(canvas) {}

   protected:
    void Paint(const SurfaceOp& op) override {
      (canvas_.laterPages.empty() ? canvas_.drawn : canvas_.laterPages.back().drawn)
          .push_back({op, canvas_.pen_, canvas_.clip_});
    }

   private:
    RecordingPageCanvas& canvas_;
  };

  SizeMm size_;
  double pen_ = 0;
  std::optional<RectMm> clip_;
  Recorder surface_;
};

}  // namespace liner
