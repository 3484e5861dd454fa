// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real window as the benchmarks drive it: on an offscreen screen of a desktop's size, the
// startup dialogue cancelled, the worked example typed into its fields key by key (5, 30, 60,
// 50; the thickness and the PCD as they are), and the steps a user takes handed to the toolkit
// as a user's are (through QApplication::notify, the shortcut override first), each followed by
// the events it queues: the repaint and the copy to the window included.
//
// A zoom press is measured from a view that is the same every time: the zoom steps are a
// sequence that the design file replays from the starting view, so the window saves its design
// at the view once (Ctrl+Shift+S) and opens it again (Ctrl+O, its changes discarded) before each
// press. Pressing back would not do: 0.75 x 1.25 = 0.9375, and presses that alternate walk the
// view away.
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/Controls.h"
#include "app/Form1.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/widgets/QtDialogs.h"

namespace liner::bench {

// Before the application is made: the offscreen platform with one screen of 1920 x 1080 at one
// device pixel per logical pixel (its configuration file lies beside the benchmarks), where
// the environment names no platform. Plain `offscreen` has a screen of 800 x 800.
inline void UseDesktopScreen() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  const std::string platform = "offscreen:configfile=" + ProgramFolder() + "/desktop-screen.json";
  qputenv("QT_QPA_PLATFORM", platform.c_str());
}

class WindowSession {
 public:
  // `eccentric`: the type H (横偏芯), else E (真円).
  explicit WindowSession(bool eccentric) {
    Form1Services services;
    services.inputBox = &inputBox_;
    services.sendKeys = &sendKeys_;
    services.saveFileDialog = &files_;
    services.messageBox = &messages_;
    form_ = std::make_unique<Form1>(services);
    form_->Form_Load();
    QApplication::setActiveWindow(form_.get());
    (void)QTest::qWaitForWindowExposed(form_.get());
    Settle();
    for (const auto& [name, text] : {std::pair{"txt偏芯量", "5"}, std::pair{"txt半径R", "30"},
                                     std::pair{"txt角度", "60"}, std::pair{"txt直線部", "50"}}) {
      QTest::keyClicks(Find<TextBox>(name), QString::fromLatin1(text));
      Settle();
    }
    if (eccentric) {
      QTest::mouseClick(Find<OptionButton>("opb横偏芯"), Qt::LeftButton);
      Settle();
    }
    Field().setFocus();
    Field().moveCursor(QTextCursor::End);
    Settle();
  }

  Form1& Window() { return *form_; }
  TextBox& Field() { return *Find<TextBox>("txt偏芯量"); }
  QPushButton& ZoomIn() { return *Find<QPushButton>("cmd拡大"); }
  QPushButton& ZoomOut() { return *Find<QPushButton>("cmd縮小"); }
  // The back buffer's size in logical pixels, as large as the drawing has lit so far.
  QSize BufferSize() const { return form_->BackBuffer().deviceIndependentSize().toSize(); }

  // The events a step queued, the repaint and its copy to the window among them.
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  // The window made the active one, as the one a user types into is (its shortcuts work only
  // then); nothing when it is.
  void Activate() {
    if (QApplication::activeWindow() == form_.get()) return;
    QApplication::setActiveWindow(form_.get());
    Settle();
  }

  // A key typed into txt偏芯量, as a user types it.
  void Key(Qt::Key key) {
    QTest::keyClick(&Field(), key);
    Settle();
  }
  // A click on 拡大 or 縮小.
  void Press(bool in) {
    QTest::mouseClick(in ? &ZoomIn() : &ZoomOut(), Qt::LeftButton);
    Settle();
  }

  // Zooms in `zoomIns` times from the starting view, then keeps the view in a design file of
  // its own (saved as a user saves it), which Reestablish opens again.
  void HoldView(int zoomIns) {
    Activate();
    for (int i = 0; i < zoomIns; ++i) Press(true);
    files_.path = folder_.filePath(QStringLiteral("view.liner")).toStdString();
    QTest::keyClick(&Field(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
  }
  // The held view again, drawn as it was: the design file opened (Ctrl+O), the changes since
  // discarded.
  void Reestablish() {
    Activate();
    QTest::keyClick(&Field(), Qt::Key_O, Qt::ControlModifier);
    Settle();
  }

 private:
  template <class T>
  T* Find(const char* name) const {
    auto* found = dynamic_cast<T*>(form_->findChild<QWidget*>(QString::fromUtf8(name)));
    if (!found) std::abort();  // the control table names every one
    return found;
  }

  struct Cancel : InputBox {
    std::string Ask(std::string_view, std::string_view, std::string_view, int, int) override {
      return {};
    }
  };
  // Every file dialog answers the one design file.
  struct OneFile : SaveFileDialog {
    std::string path;
    std::string AskSavePath(std::string_view, std::string_view, std::string_view,
                            std::string_view) override {
      return path;
    }
    std::string AskOpenPath(std::string_view, std::string_view, std::string_view) override {
      return path;
    }
  };
  // The question before changes are lost is answered 変更を破棄; a message would be a fault.
  struct Discard : MessageBox {
    void Show(Kind, std::string_view, std::string_view text) override {
      std::fprintf(stderr, "unexpected message: %.*s\n", static_cast<int>(text.size()),
                   text.data());
      std::abort();
    }
    void ShowAbout(std::string_view, std::string_view) override {}
    Answer AskToSave(std::string_view, std::string_view) override { return Answer::Discard; }
  };

  Cancel inputBox_;
  QtSendKeys sendKeys_;
  OneFile files_;
  Discard messages_;
  QTemporaryDir folder_;
  std::unique_ptr<Form1> form_;
};

}  // namespace liner::bench
