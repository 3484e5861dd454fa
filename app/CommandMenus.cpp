// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPointer>

#include "app/ControlFactory.h"
#include "app/Form1.h"
#include "cycle/Fields.h"
#include "platform/Text.h"

namespace liner {

namespace {

// The six results, each "1 幅 101.961 mm" with its number as its mnemonic, as the labels show
// them when the submenu opens.
void FillResultsMenu(QMenu* menu, Form1& form) {
  const Dimensions& results = form.Results();
  for (std::size_t i = 0; i < kResultColumns.size(); ++i) {
    // A reference to the table's own element, not a copy: the action's lambda captures it by
    // reference and runs long after this loop has ended.
    const ResultColumn& result = kResultColumns[i];
    const QString value = Q(results.*result.text);
    QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(Q(result.caption));
    // A result that is still empty leaves the caption alone, and a text that is no number is shown
    // without the unit.
    if (!value.isEmpty()) text += u' ' + value;
    if (IsNumeric(results.*result.text)) text += QStringLiteral(" mm");
    QAction* action = menu->addAction(text);
    QObject::connect(action, &QAction::triggered, &form,
                     [&form, &result] { form.CopyResult(result); });
  }
}

QAction* AddRow(QMenu* menu, const CommandSpec& row, Form1& form) {
  const QString text = Q(MenuText(row.caption, row.mnemonic));
  // These two rows become submenus and return early, without a key or a connection to Run, which
  // does nothing for either command.
  if (row.command == Command::Recent || row.command == Command::CopyResult) {
    QMenu* submenu = menu->addMenu(text);
    const bool recent = row.command == Command::Recent;
    submenu->setObjectName(recent ? QStringLiteral("RecentMenu") : QStringLiteral("ResultsMenu"));
    // The submenu pointer and the flag are captured by value because the lambda is called again
    // after this function has returned.
    const auto fill = [submenu, recent, &form] {
      // Without the clear, each opening would add the entries again below the old ones.
      submenu->clear();
      if (recent)
        form.FillRecentMenu(submenu);
      else
        FillResultsMenu(submenu, form);
    };
    fill();
    QObject::connect(submenu, &QMenu::aboutToShow, &form, fill);
    return submenu->menuAction();
  }
  QAction* action = menu->addAction(text);
  if (*row.keys) {
    // Shown beside the entry, and taken while the menu itself has the keyboard; elsewhere the
    // form's window shortcut runs the command (two window shortcuts of one key would run none).
    action->setShortcut(QKeySequence(QString::fromLatin1(row.keys)));
    action->setShortcutContext(Qt::WidgetShortcut);
  }
  const Command command = row.command;
  QObject::connect(action, &QAction::triggered, &form, [&form, command] { form.Run(command); });
  return action;
}

}  // namespace

QString MenuTitle(const MenuSpec& menu) {
  return Q(menu.title) + QStringLiteral("(&") + QChar::fromLatin1(menu.mnemonic) + u')';
}

void AddCommands(QMenu* menu, Menu which, Form1& form, const QLabel* label) {
  // The last row added to this menu, not the last row of the table. Rows of other menus in between
  // do not count, and no separator comes before the first entry.
  const CommandSpec* previous = nullptr;
  for (const CommandSpec& row : kCommands) {
    if (row.menu != which) continue;
    if (previous && previous->group != row.group) menu->addSeparator();
    AddRow(menu, row, form);
    if (label && row.command == Command::CopyResult) {
      // The label may be gone by the time the entry is chosen; the pointer is then null and
      // nothing is copied.
      const QPointer<const QLabel> copied(label);
      QAction* action = menu->addAction(Q(MenuText(kCopyValueCaption, kCopyValueMnemonic)));
      QObject::connect(action, &QAction::triggered, &form, [&form, copied] {
        if (!copied) return;
        // The label is matched to its result by object name, so a label that no row names copies
        // nothing.
        for (const ResultColumn& result : kResultColumns)
          if (copied->objectName() == Q(result.label)) form.CopyResult(result);
      });
    }
    previous = &row;
  }
}

void FillCommandMenu(QMenu* menu, Form1& form, const QLabel* label) {
  for (const MenuSpec& each : kMenus) {
    // Every menu but the first gets a separator before it, so none stands at the top or the
    // bottom.
    if (each.menu != kMenus.front().menu) menu->addSeparator();
    AddCommands(menu, each.menu, form, label);
  }
}

}  // namespace liner
