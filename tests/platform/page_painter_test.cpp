// SPDX-License-Identifier: GPL-3.0-or-later
// The page canvas on QPainter, rendered to an image at 4 pixels to the millimetre: page lines
// and the drawing surface land where their millimetres say, the drawing's pen has the width
// given in millimetres, and the drawing is cut at its clip.
#include "platform/qt/PagePainter.h"

#include <gtest/gtest.h>
#include <QImage>

#include "tests/support/PdfFile.h"

namespace liner {
namespace {

constexpr double kDotsPerMm = 4;

struct Page {
  QImage image{QSize(297 * 4, 210 * 4), QImage::Format_RGB32};
  Page() { image.fill(Qt::white); }
};

// The columns of row `y` whose pixel is not white, as [first, last]; {-1, -1} for none.
std::pair<int, int> Inked(const QImage& image, int y) {
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x) {
    if (image.pixel(x, y) != qRgb(255, 255, 255)) {
      if (first < 0) first = x;
      last = x;
    }
  }
  return {first, last};
}

// The rows of column `x` whose pixel is not white.
int InkedRows(const QImage& image, int x) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) != qRgb(255, 255, 255);
  return n;
}

TEST(PainterPageCanvas, PageLineIsItsMillimetresLongWithFlatEnds) {
  Page page;
  {
    QPainter painter(&page.image);
    PainterPageCanvas canvas(painter, kA4Landscape, kDotsPerMm);
    canvas.Line({{10, 10}, {110, 10}, 1.0});
  }
  EXPECT_EQ(Inked(page.image, 40), std::make_pair(40, 439));
  EXPECT_EQ(InkedRows(page.image, 200), 4);  // 1 mm thick
}

TEST(PainterPageCanvas, DrawingInTwipsOfPaperWithPenInMillimetres) {
  Page page;
  {
    QPainter painter(&page.image);
    PainterPageCanvas canvas(painter, kA4Landscape, kDotsPerMm);
    canvas.SetDrawingPen(0.5);
    const auto twips = [](double mm) { return static_cast<float>(mm * kTwipsPerMm); };
    canvas.Drawing().Line(twips(20), twips(50), twips(120), twips(50), QBColor(12));
    canvas.SetDrawingClip(RectMm{20, 90, 60, 110});
    canvas.Drawing().Line(twips(20), twips(100), twips(120), twips(100), QBColor(12));
  }
  // Round ends reach half the pen's width past each end.
  EXPECT_EQ(Inked(page.image, 200), std::make_pair(79, 480));
  EXPECT_EQ(page.image.pixel(300, 200), qRgb(255, 0, 0));
  EXPECT_EQ(InkedRows(page.image, 300), 2);  // 0.5 mm: two pixels
  // The second line is cut at 60 mm.
  const auto [first, last] = Inked(page.image, 400);
  EXPECT_GE(first, 79);
  EXPECT_LE(first, 80);
  EXPECT_EQ(last, 239);
}

TEST(PainterPageCanvas, PdfDocumentIsOnePage) {
  std::string error;
  const auto pdf = PdfDocument(
      kA4Landscape, "test", "liner-calc 1.0.0",
      [](PageCanvas& c) {
        c.Text({{20, 20}, "スプロケット", 9});
      },
      error);
  ASSERT_TRUE(pdf) << error;
  EXPECT_TRUE(pdf->startsWith("%PDF-"));
  EXPECT_EQ(pdf->count("/Type /Page\n") + pdf->count("/Type /Page\r") + pdf->count("/Type /Page "),
            1);
  // The document information names the title and the program that made it, in UTF-16.
  EXPECT_TRUE(pdf->contains(PdfInfo("Title", QStringLiteral("test"))));
  EXPECT_TRUE(pdf->contains(PdfInfo("Creator", QStringLiteral("liner-calc 1.0.0"))));
}

// Created at a moment given, the document is dated at it in UTC whatever the time zone, the
// same bytes each time, its cross-reference table moved with the date; the date is the one
// Qt wrote, in the same place (the bytes around it as they were).
TEST(PdfDocumentDate, IsTheMomentGivenAndTheTableFollows) {
  const auto make = [](std::optional<std::int64_t> created) {
    std::string error;
    const auto pdf = PdfDocument(
        kA4Landscape, "test", "liner-calc 1.0.0",
        [](PageCanvas& c) {
          c.Text({{20, 20}, "日付", 9});
        },
        error, created);
    EXPECT_TRUE(pdf) << error;
    return pdf.value_or(QByteArray()).toStdString();
  };
  const std::string clock = make(std::nullopt);
  const std::string dated = make(1797751800);
  EXPECT_EQ(PdfDates(dated), "CreationDate D:20261220073000Z\n");
  EXPECT_TRUE(dated == make(1797751800));
  EXPECT_TRUE(CrossReferencesHold(dated));
  EXPECT_TRUE(CrossReferencesHold(clock));
  const std::size_t at = clock.find("/CreationDate (");
  ASSERT_NE(at, std::string::npos);
  EXPECT_TRUE(dated.substr(0, at) == clock.substr(0, at));
  const std::size_t end = clock.find(')', at),
                    datedEnd = at + std::string("/CreationDate (D:20261220073000Z").size();
  EXPECT_TRUE(dated.substr(datedEnd, dated.find("\nxref\n") - datedEnd) ==
              clock.substr(end, clock.find("\nxref\n") - end))
      << "the objects after the date as they were";
}

// A document of another form is left as it was: no date, two dates, no table after the date.
TEST(PdfDocumentDate, AnotherFormIsLeftAsItWas) {
  for (const char* text :
       {"%PDF-1.4\n1 0 obj\n<<>>\nendobj\nxref\n0 1\n0000000000 65535 f \ntrailer\n"
        "<<>>\nstartxref\n27 \n%%EOF\n",
        "%PDF-1.4\n/CreationDate (D:1)\n/CreationDate (D:2)\nxref\n0 1\n0000000000 65535 f "
        "\nstartxref\n42 \n%%EOF\n",
        "%PDF-1.4\nxref\n0 1\n0000000000 65535 f \n/CreationDate (D:1)\nstartxref\n9 "
        "\n%%EOF\n"}) {
    QByteArray pdf(text);
    EXPECT_FALSE(SetCreationDate(pdf, 0)) << text;
    EXPECT_EQ(pdf, QByteArray(text));
  }
}

}  // namespace
}  // namespace liner
