// SPDX-License-Identifier: GPL-3.0-or-later
// The floors of the key-to-pixel latency, windows the size of the calculator's:
//   bare-window            on every key, repaints the plot rectangle of the default view
//                          (321 by 241 pixels at (240, 33), its far edges included) in the
//                          other of two colours: what any window pays from a key to a changed
//                          rectangle of the plot's size;
//   bare-window --widgets  the plain-widgets peer: a text field with the focus (QLineEdit,
//                          where the key is typed), six labels whose texts follow the field's
//                          on every change, and the same plot rectangle repainted: what the
//                          calculator's key would cost built of the toolkit's plain widgets,
//                          without its drawing;
//   bare-window --full     the whole window repainted on every key.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>
#include <array>
#include <cstring>

namespace {

constexpr QRect kPlot{240, 33, 321, 241};

class BareWindow : public QWidget {
 public:
  enum class Mode { Plot, Widgets, Full };

  explicit BareWindow(Mode mode) : mode_(mode) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("bare-window"));
    if (mode_ != Mode::Widgets) return;
    field_ = new QLineEdit(this);
    field_->setGeometry(96, 48, 89, 17);
    field_->setAlignment(Qt::AlignRight);
    for (int i = 0; i < 6; ++i) {
      auto* label = new QLabel(this);
      label->setGeometry(96, 216 + 25 * i, 89, 25);
      label->setAutoFillBackground(true);
      label->setFrameShape(QFrame::Box);
      label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      labels_[static_cast<std::size_t>(i)] = label;
    }
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
      for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->setText(text + QStringLiteral(".%1").arg(101 * (i + 1)));
      Flip();
    });
  }

  void Start() {
    if (field_) field_->setFocus();
  }

 protected:
  void keyPressEvent(QKeyEvent*) override { Flip(); }
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.fillRect(event->rect(), Qt::black);
    p.fillRect(kPlot & event->rect(), lit_ ? QColor(0, 0, 128) : QColor(0, 128, 0));
  }

 private:
  void Flip() {
    lit_ = !lit_;
    if (mode_ == Mode::Full) {
      update();
    } else {
      update(kPlot);
    }
  }

  Mode mode_;
  bool lit_ = false;
  QLineEdit* field_ = nullptr;
  std::array<QLabel*, 6> labels_{};
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow::Mode mode = BareWindow::Mode::Plot;
  if (argc > 1 && std::strcmp(argv[1], "--full") == 0) mode = BareWindow::Mode::Full;
  if (argc > 1 && std::strcmp(argv[1], "--widgets") == 0) mode = BareWindow::Mode::Widgets;
  BareWindow window(mode);
  window.resize(1920, 1061);
  window.showMaximized();
  window.Start();
  return QApplication::exec();
}
