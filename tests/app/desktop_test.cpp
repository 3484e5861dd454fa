// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a desktop and a screen reader see it: the result labels tell caption, value
// and unit, the plot area is named and described, the fields keep their caption buddies, and
// the window cannot be made so small that a control is cut off.
#include <gtest/gtest.h>
#include <QAccessible>
#include <tuple>

#include "FormFixture.h"
#include "tests/support/WorkedExample.h"

namespace liner::testing {
namespace {

std::string TextOf(QAccessibleInterface* a, QAccessible::Text t) {
  return a ? a->text(t).toStdString() : std::string("<none>");
}

TEST(Accessibility, ResultLabelsTellCaptionValueAndUnit) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  const std::vector<std::tuple<const char*, const char*, const char*>> expected{
      {"lbl幅", "lbl1", "幅 101.961 mm"},
      {"lbl中立軸", "lbl2", "中立軸 172.256 mm"},
      {"lbl底径", "lbl3", "底径 1152.000 mm"},
      {"lbl本体外径", "Label3", "本体外径 1282.998 mm"},
      {"lbl最大外径", "Label4", "最大外径 1290.636 mm"},
      {"lbl底丈寸法", "lbl底まで", "底丈寸法 65.499 mm"}};
  for (const auto& [name, captionName, spoken] : expected) {
    QLabel* label = f.Label(name);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(TextOf(a, QAccessible::Name), spoken);
    EXPECT_EQ(TextOf(a, QAccessible::Description), "") << "no note at K = 0.5";
    EXPECT_EQ(a->role(), QAccessible::StaticText) << name;
    // Labelled by its caption, which labels it.
    QAccessibleInterface* caption = QAccessible::queryAccessibleInterface(f.Label(captionName));
    const auto labelledBy = a->relations(QAccessible::Labelled);
    ASSERT_EQ(labelledBy.size(), 1) << name;
    EXPECT_EQ(labelledBy[0].first, caption);
    const auto labels = caption->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1) << captionName;
    EXPECT_EQ(labels[0].first, a);
  }
  // The name follows the value, and a text that is no number has no unit.
  QTest::keyClicks(f.Box("txtPCD"), "0");
  EXPECT_EQ(TextOf(QAccessible::queryAccessibleInterface(f.Label("lbl底径")), QAccessible::Name),
            "底径 " + f.Label("lbl底径")->text().toStdString() + " mm");
  f.Box("txt半径R")->SetText(QString(400, u'9'));
  EXPECT_EQ(TextOf(QAccessible::queryAccessibleInterface(f.Label("lbl幅")), QAccessible::Name),
            "幅 オーバーフロー");
}

TEST(Accessibility, FieldsAreNamedByTheirCaptions) {
  FormFixture f;
  f.Load({""});
  for (const auto& [caption, field] :
       std::vector<std::pair<const char*, const char*>>{{"lbl偏芯量", "txt偏芯量"},
                                                        {"lbl半径R", "txt半径R"},
                                                        {"lbl角度", "txt角度"},
                                                        {"lblラオナー厚", "txtライナー厚"},
                                                        {"lbl直線部", "txt直線部"},
                                                        {"lblPCD", "txtPCD"}}) {
    EXPECT_EQ(f.Label(caption)->buddy(), f.Box(field)) << field;
    EXPECT_EQ(TextOf(QAccessible::queryAccessibleInterface(f.Box(field)), QAccessible::Name),
              f.Label(caption)->text().toStdString());
  }
}

QAccessibleInterface* PlotArea(Form1* form) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
  if (!window) return nullptr;
  for (int i = 0; i < window->childCount(); ++i) {
    QAccessibleInterface* c = window->child(i);
    if (c && c->role() == QAccessible::Graphic) {
      EXPECT_EQ(window->indexOfChild(c), i);
      EXPECT_EQ(c->parent(), window);
      return c;
    }
  }
  return nullptr;
}

TEST(Accessibility, PlotAreaNamedAndDescribedByTypeAndScale) {
  FormFixture f;
  f.Load({"H", ""});
  QAccessibleInterface* plot = PlotArea(f.form);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(TextOf(plot, QAccessible::Name), "断面図");
  EXPECT_EQ(TextOf(plot, QAccessible::Description), "横偏芯_H の断面図、縮尺 20 twips/mm（100 %）");
  // The default plot area, twips 3600..8400 by 500..4100, at 15 twips a pixel.
  EXPECT_EQ(plot->rect(), QRect(f.form->mapToGlobal(QPoint(240, 33)), QSize(320, 241)));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(f.form)->childAt(plot->rect().center().x(),
                                                                   plot->rect().center().y()),
            plot);

  QTest::mouseClick(f.Option("opb真円"), Qt::LeftButton);
  QTest::mouseClick(f.Button("cmd拡大"), Qt::LeftButton);
  EXPECT_EQ(TextOf(plot, QAccessible::Description), "真円_E の断面図、縮尺 25 twips/mm（125 %）");
  // The window the form stands in is a frame, its title its name.
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(f.form->window());
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(TextOf(window, QAccessible::Name), "Varkel");
}

TEST(Window, MinimumSizeShowsEveryControl) {
  FormFixture f;
  const QRect smallest(QPoint(0, 0), f.form->minimumSize());
  ASSERT_FALSE(smallest.isEmpty());
  for (int i = 0; i < f.form->ControlCount(); ++i) {
    QWidget* w = f.form->Controls(i);
    EXPECT_TRUE(smallest.contains(w->geometry())) << w->objectName().toStdString();
  }
  // Not larger than the controls and the unzoomed plot area need.
  EXPECT_EQ(f.form->minimumSize(), QSize(561, 401));
}

}  // namespace
}  // namespace liner::testing
