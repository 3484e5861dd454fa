// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up: a bare QWidget window, shown maximised, that asks one question in a
// QInputDialog, as the calculator's start-up does; it ends when the dialog is answered.
#include <QApplication>
#include <QInputDialog>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare-dialog"));
  window.resize(1920, 1061);
  window.showMaximized();
  QInputDialog::getText(&window, QStringLiteral("bare-question"), QStringLiteral("E / H"),
                        QLineEdit::Normal, QStringLiteral("E"));
  return 0;
}
