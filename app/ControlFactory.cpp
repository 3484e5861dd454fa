// SPDX-License-Identifier: GPL-3.0-or-later
// The window's thirty controls, made from the control table (ControlTable.h) in collection
// order: their kinds, places, colours, style sheets, fonts, buddies and tab order.
#include "app/ControlFactory.h"

#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "app/ControlTable.h"
#include "app/Controls.h"
#include "app/Form1.h"
#include "cycle/Cycle.h"
#include "drawing/View.h"

namespace liner {

namespace {

QColor ColorOf(Rgb c) { return QColor(c.r, c.g, c.b); }

// The IPA faces that stand in for the named fonts where those are missing.
struct StandIn {
  const char* family;
  const char* face;
};
constexpr StandIn kStandIns[] = {{kGothic, "IPAPGothic"}, {kMincho, "IPAPMincho"}};

// The installed face a control of `family` is shown in: the family itself where it is installed,
// else its IPA stand-in where that is; empty when neither is. `installed` is the font
// database's list of families: looked up there, a name is not first resolved as an alias
// through fontconfig's substitution rules, which costs some 8 M instructions a name
// (QFontDatabase::hasFamily does so), a quarter of the window's start-up for four names.
QString InstalledFace(const QString& family, const QStringList& installed) {
  if (installed.contains(family, Qt::CaseInsensitive)) return family;
  for (const StandIn& s : kStandIns) {
    if (family == Q(s.family) && installed.contains(Q(s.face), Qt::CaseInsensitive))
      return Q(s.face);
  }
  return {};
}

// The controls' fonts, each made once for its face and shared by every control that shows it.
//
// Every character the controls show (their captions, digits and the point, the results,
// "オーバーフロー") is in the named fonts and in their IPA stand-ins, so where one of them is
// installed a control's font is that one face alone: the toolkit then asks fontconfig for no list
// of fallback fonts (a match sorted over every installed font, for each script of each text of
// each font). The face is named directly, the stand-in's own name where the named font is
// missing: the toolkit resolves the same face either way, and the name it would match through
// the substitution costs fontconfig a match for a family it does not have, for every font.
// Without either, the fallback stays, so the captions still find a font that has them.
class ControlFonts {
 public:
  const QFont& Of(const FontSpec& face) {
    const QString family = Q(face.family);
    const auto key = std::make_tuple(family, face.points, face.bold, face.italic);
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    auto installed = installed_.find(family);
    if (installed == installed_.end()) {
      if (families_.isEmpty()) families_ = QFontDatabase::families();
      installed = installed_.emplace(family, InstalledFace(family, families_)).first;
    }
    QFont font(installed->second.isEmpty() ? family : installed->second);
    font.setPointSizeF(face.points);
    font.setBold(face.bold);
    font.setItalic(face.italic);
    if (!installed->second.isEmpty()) font.setStyleStrategy(QFont::NoFontMerging);
    return fonts_.emplace(key, font).first->second;
  }

 private:
  std::map<std::tuple<QString, double, bool, bool>, QFont> fonts_;
  std::map<QString, QString> installed_;  // a family: the installed face that shows it
  QStringList families_;                  // the installed families, once asked for
};

void SetColours(QWidget* w, Rgb back, std::optional<Rgb> fore, QPalette::ColorRole backRole,
                QPalette::ColorRole foreRole) {
  QPalette palette = w->palette();
  palette.setColor(backRole, ColorOf(back));
  if (fore) palette.setColor(foreRole, ColorOf(*fore));
  w->setPalette(palette);
}

}  // namespace

QFont DialogFont() {
  QFont font(InstalledFace(Q(kGothic), QFontDatabase::families()));
  if (font.family().isEmpty()) font.setFamily(Q(kGothic));
  font.setPointSizeF(kDialogPoints);
  return font;
}

void InstallFontSubstitutes() {
  for (const StandIn& s : kStandIns) QFont::insertSubstitution(Q(s.family), Q(s.face));
}

QSize MinimumClientSize() {
  const ViewState view;
  int right = static_cast<int>(view.gxr) + 1, bottom = static_cast<int>(view.gyt) + 1;
  for (const ControlSpec& row : kControls) {
    right = std::max(right, row.left + row.width);
    bottom = std::max(bottom, row.top + row.height);
  }
  const auto ceilPx = [](int twips) { return static_cast<int>(std::ceil(twips / kTwipsPerPixel)); };
  return {ceilPx(right), ceilPx(bottom)};
}

void Form1::CreateControls() {
  ControlFonts fonts;
  std::map<int, QWidget*> tabOrder;
  std::map<QString, QWidget*> byName;
  for (const ControlSpec& row : kControls) {
    QWidget* w = nullptr;
    const QString name = Q(row.name);
    const QString caption = Q(row.caption);
    switch (row.kind) {
      case ControlKind::TextBox: {
        auto* box = new TextBox(this);
        box->SetText(Q(InitialFieldText(row.caption)));
        box->maxLength = row.maxLength;
        SetColours(box, row.back, row.fore, QPalette::Base, QPalette::Text);
        w = box;
        break;
      }
      case ControlKind::CommandButton: {
        auto* button = new QPushButton(caption, this);
        const Rgb b = row.back;
        button->setStyleSheet(
            QStringLiteral("QPushButton { background-color: rgb(%1,%2,%3); "
                           "border: 1px solid rgb(128,96,64); }"
                           "QPushButton:pressed { background-color: rgb(224,160,96); }"
                           "QPushButton:focus { border: 2px solid rgb(64,48,32); }")
                .arg(b.r)
                .arg(b.g)
                .arg(b.b));
        w = button;
        break;
      }
      case ControlKind::OptionButton: {
        auto* option = new OptionButton(this);
        option->setText(caption);
        option->setAutoFillBackground(true);
        SetColours(option, row.back, row.fore, QPalette::Window, QPalette::WindowText);
        // Some styles paint the option's own background; the style sheet keeps it the table's.
        option->setStyleSheet(
            QStringLiteral("QRadioButton { background-color: rgb(%1,%2,%3); color: rgb(%4,%5,%6); }"
                           "QRadioButton::indicator { width: 9px; height: 9px; border-radius: 5px;"
                           " border: 1px solid rgb(%4,%5,%6); background: rgb(%1,%2,%3); }"
                           "QRadioButton::indicator:checked { background: rgb(%4,%5,%6); }"
                           "QRadioButton:focus { text-decoration: underline; }")
                .arg(row.back.r)
                .arg(row.back.g)
                .arg(row.back.b)
                .arg(row.fore->r)
                .arg(row.fore->g)
                .arg(row.fore->b));
        w = option;
        break;
      }
      case ControlKind::ResultLabel:
      case ControlKind::CaptionLabel: {
        QLabel* label =
            row.kind == ControlKind::ResultLabel ? new ResultLabel(this) : new QLabel(this);
        label->setText(caption);
        label->setAutoFillBackground(true);
        label->setTextFormat(Qt::PlainText);
        SetColours(label, row.back, row.fore, QPalette::Window, QPalette::WindowText);
        // A click on a label belongs to the label, not to the plot area beneath it.
        label->setAttribute(Qt::WA_NoMousePropagation);
        if (row.kind == ControlKind::ResultLabel) {
          label->setFrameShape(QFrame::Box);
          label->setLineWidth(1);
          label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
          label->setProperty("Tag", QString::fromUtf8(kResultTag));
        } else {
          label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        w = label;
        break;
      }
    }
    w->setObjectName(name);
    w->setGeometry(Px(row.left), Px(row.top), Px(row.width), Px(row.height));
    w->setFont(fonts.Of(row.font));
    if (w->focusPolicy() != Qt::NoFocus) tabOrder[row.tabIndex] = w;
    byName[name] = w;
    controls_.push_back(w);
  }
  for (const ControlSpec& row : kControls) {
    if (row.buddy) static_cast<QLabel*>(byName.at(Q(row.name)))->setBuddy(byName.at(Q(row.buddy)));
  }
  QWidget* previous = nullptr;
  for (auto& [index, w] : tabOrder) {
    if (previous) setTabOrder(previous, w);
    previous = w;
  }

  auto box = [&](const char* n) { return static_cast<TextBox*>(byName.at(Q(n))); };
  auto label = [&](const char* n) { return static_cast<ResultLabel*>(byName.at(Q(n))); };
  auto button = [&](const char* n) { return static_cast<QPushButton*>(byName.at(Q(n))); };
  txt偏芯量 = box("txt偏芯量");
  txt半径R = box("txt半径R");
  txt角度 = box("txt角度");
  txtライナー厚 = box("txtライナー厚");
  txt直線部 = box("txt直線部");
  txtPCD = box("txtPCD");
  opb真円 = static_cast<OptionButton*>(byName.at(QStringLiteral("opb真円")));
  opb横偏芯 = static_cast<OptionButton*>(byName.at(QStringLiteral("opb横偏芯")));
  cmd終了 = button("cmd終了");
  cmd拡大 = button("cmd拡大");
  cmd縮小 = button("cmd縮小");
  lbl幅 = label("lbl幅");
  lbl中立軸 = label("lbl中立軸");
  lbl底径 = label("lbl底径");
  lbl最大外径 = label("lbl最大外径");
  lbl本体外径 = label("lbl本体外径");
  lbl底丈寸法 = label("lbl底丈寸法");

  // The true-circle option is selected when the window is created; no Click for that.
  opb真円->setChecked(true);
}

}  // namespace liner
