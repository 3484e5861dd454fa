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

// The size a result is painted in, by the label's rule: its own font where the whole text fits
// inside the frame less the indent on its right (half an "x"), else the largest size a quarter
// point smaller at a time that holds it, down to the smallest.
double RuleSize(const QLabel* label, const QString& text) {
  for (double points = label->font().pointSizeF(); points > kMinResultPoints; points -= 0.25) {
    const int indent = Advance(label, QStringLiteral("x"), points) / 2;
    if (Advance(label, text, points) <= label->contentsRect().width() - indent) return points;
  }
  return kMinResultPoints;
}

struct PaintCase {
  const char* name;
  const char* text;
};

class ResultPaint : public ::testing::TestWithParam<PaintCase> {};

// A result label paints each text laid out once, when it was shown: byte for byte what a plain
// QLabel paints (at the size the rule picks), for every label, shown while visible and shown
// while hidden (as during the start-up dialogue) and then made visible.
TEST_P(ResultPaint, SamePixelsAsAPlainLabel) {
  FormFixture f;
  f.Load({""});
  const QString text = QString::fromUtf8(GetParam().text);
  for (QLabel* label : f.ResultLabels()) {
    auto* result = static_cast<ResultLabel*>(label);
    const double points = RuleSize(label, text);
    ASSERT_GE(points, kMinResultPoints);
    const QImage plain = PlainLabel(label, text, points);
    result->ShowText(text);
    EXPECT_EQ(label->grab().toImage(), plain) << label->objectName().toStdString();
    result->ShowText(QStringLiteral("1"));
    label->hide();
    result->ShowText(text);
    label->show();
    EXPECT_EQ(label->grab().toImage(), plain) << label->objectName().toStdString() << " hidden";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, ResultPaint,
    ::testing::Values(
        PaintCase{"Width", "101.961"},
        PaintCase{"Neutral", "172.256"},
        PaintCase{"Root", "1152.000"},
        PaintCase{"Outer", "1290.636"},
        PaintCase{"Negative", "-65.499"},
        PaintCase{"Zero", "0.000"},
        PaintCase{"Empty", ""},
        PaintCase{"Overflow", "オーバーフロー"},
        // Around the width the label holds at its own font.
        PaintCase{"Seven", "9999999"},
        PaintCase{"EightWithPoint", "999999.9"},
        PaintCase{"Nine", "999999999"},
        PaintCase{"TenWithPoint", "99999999.9"},
        PaintCase{"Eleven", "99999999999"},
        PaintCase{"Ones", "11111111111"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The results of designs typed into the window, each label as a plain label paints its text.
TEST(ResultLabel, TypedDesignsPaintAsPlainLabels) {
  FormFixture f;
  f.Load({""});
  const char* designs[][6] = {{"5", "30", "60", "9.0", "50", "1220"},
                              {"0", "1", "1", "1", "1", "1"},
                              {"999999", "999999", "359", "999999", "999999", "999999999"},
                              {"12.5", "480", "135", "22", "0.5", "4800"},
                              {"3.0", "", "90", "9", "", "700"}};
  for (const bool eccentric : {false, true}) {
    f.Option(eccentric ? "opb横偏芯" : "opb真円")->SetValue(true);
    for (const auto& d : designs) {
      const char* names[] = {"txt偏芯量",     "txt半径R",  "txt角度",
                             "txtライナー厚", "txt直線部", "txtPCD"};
      for (int i = 0; i < 6; ++i) f.Box(names[i])->SetText(QString::fromUtf8(d[i]));
      for (QLabel* label : f.ResultLabels()) {
        EXPECT_EQ(label->grab().toImage(),
                  PlainLabel(label, label->text(), RuleSize(label, label->text())))
            << label->objectName().toStdString() << " " << label->text().toStdString();
      }
    }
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
