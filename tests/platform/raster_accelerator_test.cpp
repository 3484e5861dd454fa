// SPDX-License-Identifier: GPL-3.0-or-later
// The raster accelerator's switch and self-check. A difference planted in its pen (the test hook)
// stands for a toolkit whose pen has changed: while the accelerator is on, the byte-for-byte
// comparisons see it; the self-check finds it and turns the accelerator off, says so, and the
// same comparisons then hold, as they do with the accelerator switched off by the environment or
// by the program.
#include "platform/qt/RasterAccelerator.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/qt/PainterSurface.h"
#include "tests/support/SameBytes.h"

namespace liner {
namespace {

float Twips(double pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

// One cycle of a small drawing as the window draws it: the clear, a grid of rows and columns,
// then slanted lines and an arc that move with `n`.
void Cycle(Surface& s, int n) {
  s.Cls();
  for (int i = 0; i < 6; ++i) {
    s.Line(Twips(-2), Twips(4.5 + 8 * i), Twips(82), Twips(4.5 + 8 * i), QBColor(1));
    s.Line(Twips(3.5 + 12 * i), Twips(-2), Twips(3.5 + 12 * i), Twips(52), QBColor(1));
  }
  const double cx = 10 + 5.25 * (n % 12), cy = 8 + 3.75 * (n % 9);
  for (int k = 0; k < 10; ++k) {
    const double t = 0.37 * n + k * (2 * std::numbers::pi / 10);
    s.Line(Twips(cx), Twips(cy), Twips(cx + 45 * std::cos(t)), Twips(cy - 45 * std::sin(t)),
           QBColor(12));
  }
  s.Line(Twips(cx), Twips(30.5), Twips(cx), Twips(30.5), QBColor(2));  // a point on the grid
  s.Arc(Twips(cx), Twips(cy), Twips(6.5 + n % 5), QBColor(4), 0.25f * n, 0.25f * n + 4);
}

// `cycles` cycles on one 80 x 50 buffer the window's way (each clearing only what the one before
// lit and finding the grid in place) against the same cycle drawn through QPainter alone on a
// buffer cleared whole: whether they hold the same bytes after every cycle. `throughPainter`
// makes the window's surfaces from a painter of the caller's, which leaves the accelerator its
// spans, filled through that painter, and the clip, but no pixels of its own to write.
testing::AssertionResult WindowWayIsThePlainWay(int cycles, bool throughPainter = false) {
  QImage fast(80, 50, QImage::Format_RGB32), plain(80, 50, QImage::Format_RGB32);
  fast.fill(Qt::black);
  PixelArea lit(fast.rect());
  for (int n = 0; n < cycles; ++n) {
    {
      std::optional<QPainter> painter;
      if (throughPainter) painter.emplace(&fast);
      std::optional<PainterSurface> surface;
      if (painter) {
        surface.emplace(*painter, QSizeF(fast.size()));
      } else {
        surface.emplace(fast, QSizeF(fast.size()));
      }
      surface->SetClearArea(lit);
      Cycle(*surface, n);
      lit = surface->Drawn();
    }
    plain.fill(Qt::black);
    {
      PainterSurface surface(plain, QSizeF(plain.size()));
      surface.SetReferenceLines(true);
      Cycle(surface, n);
    }
    if (!SameBytes(fast, plain)) return testing::AssertionFailure() << "cycle " << n;
  }
  return testing::AssertionSuccess();
}

// How many of `lines` short slanted lines, their ends on quarter pixels half the time, light
// other pixels on a 40 x 30 image than QPainter's own pen does.
int SlantedLinesThatDiffer(int lines) {
  QImage fast(40, 30, QImage::Format_RGB32), plain(40, 30, QImage::Format_RGB32);
  std::mt19937 random(21);
  const auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  int differ = 0;
  for (int n = 0; n < lines; ++n) {
    double x1 = uniform(-4, 44), y1 = uniform(-4, 34);
    double x2 = x1 + uniform(-8, 8), y2 = y1 + uniform(-8, 8);
    if (n % 2 == 0) {
      for (double* v : {&x1, &y1, &x2, &y2}) *v = std::round(*v * 4) / 4;
    }
    for (QImage* image : {&fast, &plain}) {
      image->fill(Qt::black);
      PainterSurface surface(*image, QSizeF(image->size()));
      surface.SetReferenceLines(image == &plain);
      surface.Line(Twips(x1), Twips(y1), Twips(x2), Twips(y2), QBColor(12));
    }
    if (!SameBytes(fast, plain)) ++differ;
  }
  return differ;
}

// The Qt messages of the logging category "liner.raster" while it lives.
class RasterMessages {
 public:
  RasterMessages() {
    messages().clear();
    previous_ = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext& context, const QString& message) {
          if (context.category && std::string(context.category) == "liner.raster")
            messages().push_back(message.toStdString());
        });
  }
  ~RasterMessages() { qInstallMessageHandler(previous_); }
  RasterMessages(const RasterMessages&) = delete;
  RasterMessages& operator=(const RasterMessages&) = delete;

  static std::vector<std::string>& messages() {
    static std::vector<std::string> all;
    return all;
  }

 private:
  QtMessageHandler previous_;
};

// Each test begins and ends with the switch as a process starts: on by default, no planted
// fault, nothing decided, nothing in the environment.
class RasterSwitch : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    qunsetenv("LINER_RASTER_ACCELERATOR");
    RasterAccelerator::SetDefault(true);
    RasterAccelerator::PlantFaultForTests(false);
    RasterAccelerator::ChooseClearWayForTests(RasterAccelerator::ClearWay::Cheaper);
    RasterAccelerator::ForgetForTests();
  }
};

// On the toolkit the accelerator follows, its pixels are QPainter's own. Where this fails after a
// toolkit upgrade, the self-check has turned the accelerator off: the pictures stay right (the
// pixel suites pass), the cycle is slower, and PenLine or SpanOf must learn the new pen.
TEST_F(RasterSwitch, OnWhereTheSelfCheckPasses) {
  const RasterMessages log;
  EXPECT_TRUE(RasterAccelerator::SelfCheck());
  EXPECT_TRUE(RasterAccelerator::Enabled());
  EXPECT_TRUE(RasterMessages::messages().empty());
  EXPECT_TRUE(WindowWayIsThePlainWay(24));
  EXPECT_TRUE(WindowWayIsThePlainWay(24, true));
  EXPECT_EQ(SlantedLinesThatDiffer(2000), 0);
}

// The planted fault is a difference the pixel comparisons see while the accelerator draws, and
// the self-check sees it too.
TEST_F(RasterSwitch, ThePlantedFaultShowsWhileTheAcceleratorIsOn) {
  ASSERT_TRUE(RasterAccelerator::Enabled());
  RasterAccelerator::PlantFaultForTests(true);
  EXPECT_FALSE(RasterAccelerator::SelfCheck());
  EXPECT_GT(SlantedLinesThatDiffer(200), 0);
  EXPECT_FALSE(WindowWayIsThePlainWay(24));
}

// A waiting clear is carried out by filling the buffer whole or the lit area piece by piece,
// whichever costs less; each way, and the choice between them, gives the very pixels of the plain
// drawing, on the image's own pixels and through a caller's painter.
class ClearWays : public RasterSwitch,
                  public testing::WithParamInterface<RasterAccelerator::ClearWay> {};

TEST_P(ClearWays, GiveThePlainPixels) {
  RasterAccelerator::ChooseClearWayForTests(GetParam());
  EXPECT_TRUE(WindowWayIsThePlainWay(24));
  EXPECT_TRUE(WindowWayIsThePlainWay(24, true));
}

INSTANTIATE_TEST_SUITE_P(Ways, ClearWays,
                         testing::Values(RasterAccelerator::ClearWay::Cheaper,
                                         RasterAccelerator::ClearWay::Whole,
                                         RasterAccelerator::ClearWay::Pieces),
                         [](const auto& info) {
                           switch (info.param) {
                             case RasterAccelerator::ClearWay::Cheaper: return "Cheaper";
                             case RasterAccelerator::ClearWay::Whole: return "Whole";
                             case RasterAccelerator::ClearWay::Pieces: return "Pieces";
                           }
                           return "";
                         });

// Each way the accelerator is off, with the fault planted: surfaces draw through QPainter alone
// and every comparison holds.
struct OffCase {
  std::string name;
  void (*switchOff)();
  std::string message;  // what "liner.raster" says, or empty for nothing
};

class RasterSwitchedOff : public RasterSwitch, public testing::WithParamInterface<OffCase> {};

TEST_P(RasterSwitchedOff, EveryPixelAsQPainterDrawsIt) {
  const RasterMessages log;
  RasterAccelerator::PlantFaultForTests(true);
  GetParam().switchOff();
  EXPECT_FALSE(RasterAccelerator::Enabled());
  EXPECT_TRUE(WindowWayIsThePlainWay(24));
  EXPECT_EQ(SlantedLinesThatDiffer(2000), 0);
  if (GetParam().message.empty()) {
    EXPECT_TRUE(RasterMessages::messages().empty());
  } else {
    EXPECT_EQ(RasterMessages::messages(), std::vector<std::string>{GetParam().message});
  }
}

const std::vector<OffCase> kOffCases = {
    {"BySelfCheck", [] {},
     "raster accelerator off: its self-check lit other pixels than QPainter's own drawing; "
     "everything is drawn through QPainter alone"},
    {"ByEnvironment", [] { qputenv("LINER_RASTER_ACCELERATOR", "0"); },
     "raster accelerator off: LINER_RASTER_ACCELERATOR=0"},
    {"ByRunTimeDefault", [] { RasterAccelerator::SetDefault(false); }, ""},
};

INSTANTIATE_TEST_SUITE_P(Ways, RasterSwitchedOff, testing::ValuesIn(kOffCases),
                         [](const auto& info) { return info.param.name; });

// Once the self-check has failed the accelerator stays off for the process, even where the
// next check would pass.
TEST_F(RasterSwitch, TheSelfCheckDecidesOnceForTheProcess) {
  RasterAccelerator::PlantFaultForTests(true);
  EXPECT_FALSE(RasterAccelerator::Enabled());
  RasterAccelerator::PlantFaultForTests(false);
  EXPECT_FALSE(RasterAccelerator::Enabled());
  RasterAccelerator::ForgetForTests();
  EXPECT_TRUE(RasterAccelerator::Enabled());
}

// The environment is read once; only "0" switches the accelerator off.
TEST_F(RasterSwitch, TheEnvironmentIsReadOnce) {
  qputenv("LINER_RASTER_ACCELERATOR", "0");
  EXPECT_FALSE(RasterAccelerator::Enabled());
  qunsetenv("LINER_RASTER_ACCELERATOR");
  EXPECT_FALSE(RasterAccelerator::Enabled());
  for (const char* value : {"1", "", "yes"}) {
    qputenv("LINER_RASTER_ACCELERATOR", value);
    RasterAccelerator::ForgetForTests();
    EXPECT_TRUE(RasterAccelerator::Enabled()) << '"' << value << '"';
  }
}

// Switched off by the program, the accelerator runs no self-check: switched on again after
// the fault is gone, it passes.
TEST_F(RasterSwitch, TheRunTimeDefaultChecksNothingWhileOff) {
  RasterAccelerator::PlantFaultForTests(true);
  RasterAccelerator::SetDefault(false);
  EXPECT_FALSE(RasterAccelerator::Enabled());
  RasterAccelerator::PlantFaultForTests(false);
  RasterAccelerator::SetDefault(true);
  EXPECT_TRUE(RasterAccelerator::Enabled());
}

}  // namespace
}  // namespace liner
