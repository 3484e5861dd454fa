// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <array>

#include "app/ControlTable.h"
#include "app/Form1.h"
#include "platform/Surface.h"
#include "platform/Text.h"

namespace liner {

namespace {

// Each result label and the caption label beside it, in the window's order top to bottom.
struct ResultCaption {
  // Object name of the result label in UTF-8, compared whole with the label's objectName().
  const char* result;
  // Object name, not text, of the caption label. The caption is looked up among the direct
  // children of the result label's parent, so the two labels must share that parent.
  const char* caption;
};
constexpr std::array<ResultCaption, 6> kResultCaptions{{{"lbl幅", "lbl1"},
                                                        {"lbl中立軸", "lbl2"},
                                                        {"lbl底径", "lbl3"},
                                                        {"lbl本体外径", "Label3"},
                                                        {"lbl最大外径", "Label4"},
                                                        {"lbl底丈寸法", "lbl底まで"}}};

// Returns nullptr for a name that is not in the table, and Factory then makes no interface of its
// own. The pointer returned is a string literal's, so it stays valid for the whole run.
const char* CaptionLabelOf(const QString& resultName) {
  for (const ResultCaption& row : kResultCaptions) {
    if (resultName == QString::fromUtf8(row.result)) return row.caption;
  }
  return nullptr;
}

const char* ResultLabelOf(const QString& captionName) {
  for (const ResultCaption& row : kResultCaptions) {
    if (captionName == QString::fromUtf8(row.caption)) return row.result;
  }
  return nullptr;
}

// A label of the form, as a screen reader takes it. What it is is read from the label when
// asked, not when the interface is made: the toolkit may make it as soon as the label gets its
// caption, before the window has named it.
//
// A result label is named by its caption, value and unit, described by its note (the K it was
// measured with, warnings) and labelled by its caption label; a caption label beside a result
// labels it; any other label is its text.
class FormLabelAccessible : public QAccessibleWidget {
 public:
  explicit FormLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    auto* label = static_cast<QLabel*>(widget());
    const bool result = IsResult();
    switch (t) {
      case QAccessible::Name: {
        if (!label->accessibleName().isEmpty() && !result) return label->accessibleName();
        const QString value = label->text();
        if (!result) return value;
        // All six results are millimetres; a text that is no number ("オーバーフロー") has no
        // unit, and before the first cycle the caption stands alone.
        const QLabel* caption = Other();
        const QString name = caption ? caption->text() : QString();
        if (value.isEmpty()) return name;
        if (!IsNumeric(value.toStdString())) return name + u' ' + value;
        return name + u' ' + value + QStringLiteral(" mm");
      }
      case QAccessible::Description: return label->accessibleDescription();
      default: return QAccessibleWidget::text(t);
    }
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found =
        QAccessibleWidget::relations(match);
    const QAccessible::RelationFlag relation =
        IsResult() ? QAccessible::Labelled : QAccessible::Label;
    if (match & relation) {
      if (QLabel* other = Other())
        if (QAccessibleInterface* o = QAccessible::queryAccessibleInterface(other))
          found.append({o, relation});
    }
    return found;
  }

 private:
  bool IsResult() const {
    return widget()->property("Tag").toString() == QString::fromUtf8(kResultTag);
  }
  // The caption of a result, or the result of a caption.
  QLabel* Other() const {
    const QString name = widget()->objectName();
    const char* other = IsResult() ? CaptionLabelOf(name) : ResultLabelOf(name);
    QWidget* parent = widget()->parentWidget();
    if (!other || !parent) return nullptr;
    return parent->findChild<QLabel*>(QString::fromUtf8(other), Qt::FindDirectChildrenOnly);
  }
};

constexpr const char* kPlotName = "断面図";

// The plot area has no widget of its own (the profile is drawn on the window), so it is a
// child of the window's interface without an object.
class PlotAreaAccessible : public QAccessibleInterface {
 public:
  // The form is held by a QPointer, which turns null when the form is destroyed. A client may
  // still hold this interface then, so the methods that use the form test it first.
  explicit PlotAreaAccessible(Form1* form) : form_(form) {}

  bool isValid() const override { return !form_.isNull(); }
  // With no QObject behind it, this interface is not tied to any object's lifetime;
  // WindowAccessible registers and deletes it by id.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return form_ ? form_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return form_ ? QAccessible::queryAccessibleInterface(form_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::Graphic; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = !form_ || !form_->isVisible();
    s.readOnly = true;
    return s;
  }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text t) const override {
    if (!form_) return {};
    if (t == QAccessible::Name) return QString::fromUtf8(kPlotName);
    if (t != QAccessible::Description) return {};
    // The profile type as its option button reads, and the scale in twips per millimetre
    // with the zoom against the starting scale.
    QString type;
    // Reads the caption of whichever option is checked; with neither checked the type stays empty.
    for (const char* name : {"opb真円", "opb横偏芯"}) {
      auto* option = form_->findChild<QRadioButton*>(QString::fromUtf8(name));
      if (option && option->isChecked()) type = option->text();
    }
    // A default ViewState supplies the starting scale, so the zoom is relative to it: an xb twice
    // the starting one reads as 200 %. Format 'g' with 6 digits leaves out trailing zeros.
    const double scale = form_->State().view.xb;
    return QStringLiteral("%1 の断面図、縮尺 %2 twips/mm（%3 %）")
        .arg(type, QString::fromStdString(Str(scale)),
             QString::number(scale / ViewState{}.xb * 100, 'g', 6));
  }

  QRect rect() const override {
    if (!form_) return {};
    // The view's edges are in twips from the window's corner, with gyb taken as the top and gyt as
    // the bottom. They are divided down to pixels, rounded outwards so that partly covered edge
    // pixels count, and cut to the window. Only the corner is then mapped to the screen, as the
    // size does not change.
    const ViewState& v = form_->State().view;
    const QRectF twips(QPointF(v.gxl, v.gyb), QPointF(v.gxr, v.gyt));
    const QRect local = QRectF(twips.topLeft() / kTwipsPerPixel, twips.size() / kTwipsPerPixel)
                            .toAlignedRect()
                            .intersected(form_->rect());
    return QRect(form_->mapToGlobal(local.topLeft()), local.size());
  }

 private:
  QPointer<Form1> form_;
};

// The window's own interface with the plot area as its last child.
class WindowAccessible : public QAccessibleWidget {
 public:
  // Registering hands the plot interface to Qt's accessibility registry, and only its id is kept
  // here. The destructor must delete it by that id, since no QObject's end would do so.
  explicit WindowAccessible(Form1* form) : QAccessibleWidget(form) {
    plotId_ = QAccessible::registerAccessibleInterface(new PlotAreaAccessible(form));
  }
  ~WindowAccessible() override { QAccessible::deleteAccessibleInterface(plotId_); }
  WindowAccessible(const WindowAccessible&) = delete;
  WindowAccessible& operator=(const WindowAccessible&) = delete;

  int childCount() const override { return QAccessibleWidget::childCount() + 1; }
  // The plot's index is Qt's own child count, taken afresh each time, so it moves up when the
  // window gains a child widget. childCount() and indexOfChild() must keep to the same numbering.
  QAccessibleInterface* child(int index) const override {
    if (index == QAccessibleWidget::childCount()) return Plot();
    return QAccessibleWidget::child(index);
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    // The null test matters because Plot() can return null too, and a null argument would then
    // match it.
    if (c && c == Plot()) return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(c);
  }
  // Child widgets come first, so a control lying over the plot area is found rather than the plot.
  // The coordinates are the screen's, as are those of PlotAreaAccessible::rect().
  QAccessibleInterface* childAt(int x, int y) const override {
    if (QAccessibleInterface* c = QAccessibleWidget::childAt(x, y)) return c;
    QAccessibleInterface* plot = Plot();
    return plot && plot->rect().contains(x, y) ? plot : nullptr;
  }

 private:
  // Looked up by id at each use, so an interface the registry no longer holds comes back as null,
  // not as a dangling pointer.
  QAccessibleInterface* Plot() const { return QAccessible::accessibleInterface(plotId_); }
  QAccessible::Id plotId_ = 0;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == u"QLabel") {
    auto* label = qobject_cast<QLabel*>(object);
    if (label && dynamic_cast<Form1*>(label->parentWidget())) return new FormLabelAccessible(label);
    return nullptr;
  }
  if (className == u"QWidget") {
    if (auto* form = dynamic_cast<Form1*>(object)) return new WindowAccessible(form);
  }
  return nullptr;
}

}  // namespace

void InstallWindowAccessibility() {
  // The static's initialiser runs at the first call only; the bool exists just to carry it.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

}  // namespace liner
