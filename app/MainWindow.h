// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window the program shows: the menu bar above the form, the form (Form1, its thirty
// controls and the drawing exactly as ever, only lower by the bar's height) as its central
// part, and the status line at its foot. The menus are made from the command table
// (CommandMenus.h), the status line from the design's state (StatusLine.h). F10 opens the first
// menu and Alt the bar (the style's Alt key navigation is asked for); Shift+F10 and the Menu
// key open the focused control's context menu: a field's own, and outside the fields the command
// menu. Closing asks the form, as its 終了 does.
#include <QMainWindow>
#include <memory>
#include <vector>

#include "app/Form1.h"

class QLabel;
class QProxyStyle;

namespace liner {

class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(Form1Services services);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  Form1& Form() const { return *form_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateMenus();
  void CreateStatusLine();
  void UpdateStatus();
  void OpenFirstMenu();
  void ContextMenuKey();

  Form1* form_;
  std::unique_ptr<QProxyStyle> menuBarStyle_;
  std::vector<QLabel*> statusItems_;  // in kStatusItems' order
};

}  // namespace liner
