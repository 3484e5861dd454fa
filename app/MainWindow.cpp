// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QShortcut>
#include <QStatusBar>
#include <QStyleOptionMenuItem>
#include <algorithm>

#include "app/CommandMenus.h"
#include "app/ControlFactory.h"
#include "app/StatusLine.h"

namespace liner {

namespace {

// The style of the menu bar: the application's, with the Alt key alone moving to the bar, as
// desktops do whatever the style says, and the menu the keyboard is on shown as such even
// before it opens (some styles mark only an open one).
class AltKeyNavigation : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item && (item->state & State_Selected) && widget &&
        widget->hasFocus()) {
      QStyleOptionMenuItem shown = *item;
      shown.state |= State_Sunken;
      QProxyStyle::drawControl(element, &shown, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

// A status line item: where the line has no room for its whole text, it shows the text's start
// with "…"; its whole text stays its text, its tooltip and its accessible name, and no item
// makes the window wider. Each asks for its whole text and gives way down to a few characters,
// so that on a narrow screen every item keeps a share of the line; the item that takes the room
// left (the warnings) draws its text as it always has, from the edge of its contents, the others as
// a label sets it while it fits and in the same place once shortened.
class StatusText : public QLabel {
 public:
  StatusText(QWidget* parent, bool takesTheRoomLeft)
      : QLabel(parent), takesTheRoomLeft_(takesTheRoomLeft) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  }
  // A few characters' width at least, where the text is longer.
  QSize minimumSizeHint() const override {
    const QSize whole = QLabel::minimumSizeHint();
    return {std::min(whole.width(), 4 * fontMetrics().height()), whole.height()};
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const bool fits = width() >= QLabel::sizeHint().width();
    if (!takesTheRoomLeft_ && fits) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter painter(this);
    QRect area = contentsRect();
    if (!takesTheRoomLeft_) {
      drawFrame(&painter);
      // QLabel's indent of a framed label: half an "x" from the frame.
      const int indent = fontMetrics().horizontalAdvance(u'x') / 2;
      area.adjust(indent, 0, -indent, 0);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
  }

 private:
  bool takesTheRoomLeft_;
};

}  // namespace

MainWindow::MainWindow(Form1Services services)
    : form_(new Form1(std::move(services))), menuBarStyle_(std::make_unique<AltKeyNavigation>()) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QStringLiteral("Varkel"));
  // The bar, the status line and the menus in the window's own face; the form's controls keep
  // each its own font.
  setFont(DialogFont());
  QApplication::setFont(DialogFont(), "QMenu");
  setCentralWidget(form_);
  CreateMenus();
  CreateStatusLine();
  form_->onStateChanged = [this] { UpdateStatus(); };
  UpdateStatus();
  resize(form_->width(),
         form_->height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

MainWindow::~MainWindow() {
  // The form's menus and status read the window: they stop with it.
  form_->onStateChanged = nullptr;
  menuBar()->setStyle(nullptr);
}

void MainWindow::CreateMenus() {
  menuBar()->setStyle(menuBarStyle_.get());
  menuBar()->setAccessibleName(QStringLiteral("メニューバー"));
  for (const MenuSpec& bar : kMenus) {
    QMenu* menu = menuBar()->addMenu(MenuTitle(bar));
    menu->setObjectName(QString::fromLatin1(bar.name));
    AddCommands(menu, bar.menu, *form_);
  }
  // F10 opens the first menu; Shift+F10 and the Menu key the focused control's context menu.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(f10, &QShortcut::activated, this, [this] { OpenFirstMenu(); });
  for (const QKeySequence& key :
       {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, [this] { ContextMenuKey(); });
  }
}

void MainWindow::OpenFirstMenu() {
  const QList<QAction*> menus = menuBar()->actions();
  if (!menus.isEmpty()) menuBar()->setActiveAction(menus.front());
}

void MainWindow::ContextMenuKey() {
  // As the platform delivers the Menu key: a keyboard context menu event at the focused
  // control, which a field answers with its own menu and any other control hands on to the
  // form, whose command menu opens.
  QWidget* target = QApplication::focusWidget();
  if (!target || !isAncestorOf(target)) target = form_;
  QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
  if (!target->rect().contains(at)) at = target->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
  QApplication::sendEvent(target, &event);
}

void MainWindow::CreateStatusLine() {
  for (const StatusItem& item : kStatusItems) {
    QLabel* label = new StatusText(statusBar(), item.stretch);
    label->setObjectName(QString::fromLatin1(item.name));
    label->setTextFormat(Qt::PlainText);
    // Each item in a sunken panel of its own, a little room about its text.
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setContentsMargins(4, 0, 4, 0);
    statusBar()->addWidget(label, item.stretch ? 1 : 0);
    statusItems_.push_back(label);
  }
  // The warnings in the colour of a warning.
  QLabel* warnings = statusItems_.back();
  QPalette palette = warnings->palette();
  palette.setColor(QPalette::WindowText, QColor(176, 0, 0));
  warnings->setPalette(palette);
}

void MainWindow::UpdateStatus() {
  StatusFacts facts;
  const std::string& path = form_->DesignPath();
  if (!path.empty())
    facts.fileName =
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName().toStdString();
  facts.modified = form_->Modified();
  facts.differsFromEmpty = form_->DiffersFromEmptyDesign();
  facts.bend = form_->Bend().bend;
  facts.chain = form_->PcdChain();
  facts.warnings = form_->Warnings();
  const ProcessSetting& process = form_->Process();
  facts.material = process.material;
  if (process.table) facts.materialTable = process.table->name;
  facts.process = form_->ProcessOfDesign();
  const DesignFigures figures = form_->Figures();
  facts.job = figures.job;
  facts.tolerance = form_->ToleranceClassesOfDesign();
  facts.tolerances = figures.tolerances;
  for (std::size_t i = 0; i < kStatusItems.size(); ++i) {
    const QString text = Q(kStatusItems[i].text(facts));
    QLabel* label = statusItems_[i];
    if (label->text() != text) {
      label->setText(text);
      QString tip = text;
      if (kStatusItems[i].text == WarningStatus)
        tip.replace(QStringLiteral("　／　"), QStringLiteral("\n"));
      label->setToolTip(tip);
    }
    label->setVisible(!text.isEmpty());
  }
}

void MainWindow::closeEvent(QCloseEvent* event) { event->setAccepted(form_->MayClose()); }

}  // namespace liner
