// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menus made from the command table (Commands.h): each menu of the menu bar, and the command
// menu that a right click outside the plot area, Shift+F10 and the Menu key open, with the same
// entries, mnemonics, keys and separators. Included by the window's own files alone.
#include <QString>

#include "app/Commands.h"

class QLabel;
class QMenu;

namespace liner {

class Form1;

// "ファイル(&F)".
QString MenuTitle(const MenuSpec& menu);

// Adds the rows of `which` to `menu`, a separator between groups; a row with a key shows it
// (the form's own shortcut runs it). The submenus 最近使ったファイル and 結果をコピー are filled
// as they are made and again each time they open, so the recent files and the results are as
// they are then. With `label`
// (a result label's own menu), この値をコピー stands after 結果をコピー.
void AddCommands(QMenu* menu, Menu which, Form1& form, const QLabel* label = nullptr);

// The command menu: every menu's rows in the bar's order, a separator between menus.
void FillCommandMenu(QMenu* menu, Form1& form, const QLabel* label = nullptr);

}  // namespace liner
