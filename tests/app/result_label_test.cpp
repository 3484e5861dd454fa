// SPDX-License-Identifier: GPL-3.0-or-later
// The result labels show a result wider than themselves whole (a smaller font, then elided at
// the left), keep their size and place, and paint a result that fits exactly as a plain label.
#include <gtest/gtest.h>

#include "FormFixture.h"

namespace liner::testing {
namespace {

// A plain label as the window makes a result label, holding `text` in `points`.
QImage PlainLabel(const QLabel* like, const QString& text, double points) {
  QLabel plain;
  plain.setGeometry(like->geometry());
  QFont font = like->font();
  font.setPointSizeF(points);
  plain.setFont(font);
  plain.setPalette(like->palette());
  plain.setAutoFillBackground(true);
  plain.setFrameShape(like->frameShape());
  plain.setLineWidth(like->lineWidth());
  plain.setAlignment(like->alignment());
  plain.setTextFormat(Qt::PlainText);
  plain.setText(text);
  return plain.grab().toImage();
}

// The width the whole of `text` takes in `points` of `like`'s font, in pixels.
int Advance(const QLabel* like, const QString& text, double points) {
  QFont font = like->font();
  font.setPointSizeF(points);
  return QFontMetrics(font).horizontalAdvance(text);
}

// The point size, from the label's own down to the smallest, at which a plain label paints
// exactly `shown`, or 0.
double SizeOf(const QLabel* label, const QImage& shown, const QString& text) {
  for (double points = label->font().pointSizeF(); points >= kMinResultPoints; points -= 0.25) {
    if (PlainLabel(label, text, points) == shown) return points;
  }
  return 0;
}

struct WideCase {
  const char* name;
  const char* pcd;  // typed into txtPCD
  const char* label;
  const char* text;
};

class WideResult : public ::testing::TestWithParam<WideCase> {};

// The widest results typing can make: a nine-digit pitch circle diameter. The whole text stays
// the label's text, tooltip and accessible name, and all of it is painted, none running
// beyond the label's edge, as the cut-off leading digit or minus sign did.
TEST_P(WideResult, IsShownWholeInTheSamePlace) {
  FormFixture f;
  f.Load({""});
  QLabel* label = f.Label(GetParam().label);
  const QRect place = label->geometry();
  f.Box("txtPCD")->SetText(QString::fromUtf8(GetParam().pcd));
  FormFixture::Settle();
  const QString text = QString::fromUtf8(GetParam().text);
  EXPECT_EQ(label->text(), text);
  EXPECT_EQ(label->toolTip(), text);
  EXPECT_EQ(label->accessibleName(), text);
  EXPECT_EQ(label->geometry(), place);
  // Painted as a plain label with a smaller font, in which the whole text fits inside the
  // frame.
  const double points = SizeOf(label, label->grab().toImage(), text);
  EXPECT_GE(points, kMinResultPoints);
  EXPECT_LT(points, label->font().pointSizeF());
  EXPECT_LE(Advance(label, text, points), label->contentsRect().width());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Results, WideResult,
    ::testing::Values(
        WideCase{"RootDiameter", "3997610", "lbl底径", "3997592.000"},
        WideCase{"NineDigitRootDiameter", "999999999", "lbl底径", "999999981.000"},
        WideCase{"NineDigitRootHeight", "999999999", "lbl底丈寸法", "-499999990.5"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A result that fits is painted by QLabel itself: the same pixels as a plain label with the same
// font, frame, colours and alignment, and no tooltip.
TEST(ResultLabel, AFittingResultPaintsAsAPlainLabel) {
  FormFixture f;
  f.Load({""});
  for (QLabel* label : f.ResultLabels()) {
    EXPECT_EQ(label->grab().toImage(), PlainLabel(label, label->text(), label->font().pointSizeF()))
        << label->text().toStdString();
    EXPECT_EQ(label->toolTip(), "");
    EXPECT_EQ(label->accessibleName(), label->text());
  }
}

// Longer than the smallest font can hold: elided at the left, so the last digits and the
// point stay; the whole text is still the label's text and its tooltip.
TEST(ResultLabel, ElidesAtTheLeftBelowTheSmallestFont) {
  FormFixture f;
  f.Load({""});
  auto* label = static_cast<ResultLabel*>(f.Label("lbl幅"));
  const QString text = QStringLiteral("-12345678901234567890123456789.000");
  label->ShowText(text);
  EXPECT_EQ(label->text(), text);
  EXPECT_EQ(label->toolTip(), text);
  // The smallest font, the text cut at the left with "…".
  QFont smallest = label->font();
  smallest.setPointSizeF(kMinResultPoints);
  const QString elided =
      QFontMetrics(smallest).elidedText(text, Qt::ElideLeft, label->contentsRect().width() - 4);
  ASSERT_TRUE(elided.startsWith(u'…')) << elided.toStdString();
  EXPECT_TRUE(elided.endsWith(QStringLiteral("789.000")));
  EXPECT_EQ(label->grab().toImage(), PlainLabel(label, elided, kMinResultPoints));
  label->ShowText(QStringLiteral("1.5"));
  EXPECT_EQ(label->toolTip(), "");
}

}  // namespace
}  // namespace liner::testing
