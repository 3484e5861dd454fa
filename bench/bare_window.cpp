// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the key-to-pixel latency: a bare Qt window the size of the calculator's that,
// on every key, repaints one rectangle the size of the default plot area (560 by 240 pixels at
// (240, 33)), or the whole window with --full, in the other of two colours.
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <cstring>

namespace {

class BareWindow : public QWidget {
 public:
  explicit BareWindow(bool full) : full_(full) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("bare-window"));
  }

 protected:
  void keyPressEvent(QKeyEvent*) override {
    lit_ = !lit_;
    if (full_) {
      update();
    } else {
      update(kPlot);
    }
  }
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.fillRect(event->rect(), Qt::black);
    p.fillRect(kPlot & event->rect(), lit_ ? QColor(0, 0, 128) : QColor(0, 128, 0));
  }

 private:
  static constexpr QRect kPlot{240, 33, 560, 240};
  bool full_;
  bool lit_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow window(argc > 1 && std::strcmp(argv[1], "--full") == 0);
  window.resize(1920, 1061);
  window.showMaximized();
  return QApplication::exec();
}
