// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a desktop and a screen reader see it: the result labels tell caption, value
// and unit, the plot area is named and described, the fields keep their caption buddies, and
// the window cannot be made so small that a control is cut off.
#include <gtest/gtest.h>
#include <QAccessible>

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
  const std::vector<std::pair<const char*, const char*>> expected{
      {"lbl幅", "幅 101.961 mm"},
      {"lbl中立軸", "中立軸 172.256 mm"},
      {"lbl底径", "底径 1152.000 mm"},
      {"lbl本体外径", "本体外径 1282.998 mm"},
      {"lbl最大外径", "最大外径 1290.636 mm"},
      {"lbl底丈寸法", "底丈寸法 65.499 mm"}};
  for (const auto& [name, description] : expected) {
    QLabel* label = f.Label(name);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(TextOf(a, QAccessible::Description), description);
    EXPECT_EQ(a->text(QAccessible::Name), label->text()) << name;
    EXPECT_EQ(a->role(), QAccessible::StaticText) << name;
  }
  // The accessible description follows the value.
  QTest::keyClicks(f.Box("txtPCD"), "0");
  EXPECT_EQ(
      TextOf(QAccessible::queryAccessibleInterface(f.Label("lbl底径")), QAccessible::Description),
      "底径 " + f.Label("lbl底径")->text().toStdString() + " mm");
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
  QAccessibleInterface* plot = PlotArea(f.form.get());
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(TextOf(plot, QAccessible::Name), "断面図");
  EXPECT_EQ(TextOf(plot, QAccessible::Description), "横偏芯_H の断面図、縮尺 20 twips/mm（100 %）");
  // The default plot area, twips 3600..8400 by 500..4100, at 15 twips a pixel.
  EXPECT_EQ(plot->rect(), QRect(f.form->mapToGlobal(QPoint(240, 33)), QSize(320, 241)));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(f.form.get())
                ->childAt(plot->rect().center().x(), plot->rect().center().y()),
            plot);

  QTest::mouseClick(f.Option("opb真円"), Qt::LeftButton);
  QTest::mouseClick(f.Button("cmd拡大"), Qt::LeftButton);
  EXPECT_EQ(TextOf(plot, QAccessible::Description), "真円_E の断面図、縮尺 25 twips/mm（125 %）");
  // The window itself keeps its title as its name.
  EXPECT_EQ(TextOf(QAccessible::queryAccessibleInterface(f.form.get()), QAccessible::Name),
            "Varkel");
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
