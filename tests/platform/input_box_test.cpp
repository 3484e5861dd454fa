// SPDX-License-Identifier: GPL-3.0-or-later
// The real startup dialog as a desktop user meets it: Qt's own texts in Japanese (its buttons
// read "OK" and "キャンセル") where Debian's translations are installed, English and silence
// where they are not; and the dialog kept wholly on the screen it opens on.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/qt/widgets/QtDialogs.h"
#include "platform/qt/widgets/ToolkitTranslations.h"

namespace liner {
namespace {

constexpr const char* kTypePrompt =
    "真円の場合_E 偏芯の場合_H どちらか選択して下さい。     "
    "対話方式でなく直接入力する場合は キャンセル キーを押して下さい。";

struct SeenDialog {
  QString ok, cancel;
  QRect frame;
  QRect cancelButton;  // global
};

// Opens the real dialog through QtInputBox, reads it once it is shown, and cancels it.
SeenDialog AskAndCancel(const char* prompt, int xTwips, int yTwips) {
  SeenDialog seen;
  QTimer::singleShot(100, [&seen] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    seen.ok = buttons->button(QDialogButtonBox::Ok)->text();
    seen.cancel = buttons->button(QDialogButtonBox::Cancel)->text();
    seen.frame = dialog->frameGeometry();
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    seen.cancelButton = QRect(cancel->mapToGlobal(QPoint(0, 0)), cancel->size());
    dialog->reject();
  });
  QtInputBox box;
  EXPECT_EQ(box.Ask(prompt, "タイプ選択", "E", xTwips, yTwips), "");
  return seen;
}

TEST(ToolkitTexts, StartupDialogButtonsReadJapanese) {
  const auto translations = InstallToolkitTranslations();
  ASSERT_NE(translations, nullptr) << "qtbase_ja.qm (qt6-translations-l10n) is missing";
  const SeenDialog seen = AskAndCancel(kTypePrompt, 6000, 6000);
  EXPECT_EQ(seen.cancel.toStdString(), "キャンセル");
  EXPECT_EQ(seen.ok.toStdString(), "OK");
}

int messages = 0;
void CountMessage(QtMsgType, const QMessageLogContext&, const QString&) { ++messages; }

TEST(ToolkitTexts, MissingTranslationsLeaveEnglishAndSayNothing) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  messages = 0;
  const QtMessageHandler previous = qInstallMessageHandler(CountMessage);
  const auto translations = InstallToolkitTranslations(empty.path());
  qInstallMessageHandler(previous);
  EXPECT_EQ(translations, nullptr);
  EXPECT_EQ(messages, 0);
  const SeenDialog seen = AskAndCancel(kTypePrompt, 6000, 6000);
  EXPECT_EQ(QString(seen.cancel).remove(u'&').toStdString(), "Cancel");
}

// The type question's long prompt makes the dialog wider than the room to the right of its
// place on the offscreen platform's 800 x 600 screen: it is moved left just enough, and keeps
// its height.
TEST(InputBoxPlace, WideDialogKeptOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const SeenDialog seen = AskAndCancel(kTypePrompt, 6000, 6000);
  ASSERT_GT(seen.frame.width(), screen.right() - 400) << "the dialog would fit unmoved";
  EXPECT_TRUE(screen.contains(seen.frame)) << seen.frame.x() << "," << seen.frame.y();
  EXPECT_EQ(seen.frame.right(), screen.right());
  EXPECT_EQ(seen.frame.top(), 400);
}

// A prompt wider than the whole screen is wrapped: the dialog fits across the screen, its
// buttons on it.
TEST(InputBoxPlace, PromptWiderThanTheScreenWraps) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const std::string prompt = std::string(kTypePrompt) + kTypePrompt + kTypePrompt;
  const SeenDialog seen = AskAndCancel(prompt.c_str(), 6000, 6000);
  EXPECT_TRUE(screen.contains(seen.frame)) << seen.frame.x() << "," << seen.frame.y() << " "
                                           << seen.frame.width() << "x" << seen.frame.height();
  EXPECT_TRUE(screen.contains(seen.cancelButton)) << seen.cancelButton.x();
}

struct PlaceCase {
  std::string name;
  QRect frame, available;
  QPoint expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class KeepOnScreenTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(KeepOnScreenTest, MovesOnlyAsFarAsItMust) {
  EXPECT_EQ(KeepOnScreen(GetParam().frame, GetParam().available), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Places, KeepOnScreenTest, ::testing::Values(
    PlaceCase{"FitsUnmoved", {400, 400, 300, 120}, {0, 0, 1920, 1080}, {400, 400}},
    PlaceCase{"TouchesTheCornerUnmoved", {1620, 960, 300, 120}, {0, 0, 1920, 1080}, {1620, 960}},
    PlaceCase{"OffTheRight", {400, 100, 500, 120}, {0, 0, 800, 600}, {300, 100}},
    PlaceCase{"OffTheBottom", {100, 550, 300, 120}, {0, 0, 800, 600}, {100, 480}},
    // 1280 x 720 at scale 2 is 640 x 360 logical pixels; the dialog asked at (400, 400).
    PlaceCase{"SmallScaledScreen", {400, 400, 500, 130}, {0, 0, 640, 360}, {140, 230}},
    PlaceCase{"WiderThanTheScreenAtItsLeft", {400, 100, 900, 120}, {0, 0, 640, 360}, {0, 100}},
    PlaceCase{"TallerThanTheScreenAtItsTop", {10, 50, 300, 400}, {0, 0, 640, 360}, {10, 0}},
    PlaceCase{"PanelAtTheTop", {100, 0, 300, 120}, {0, 32, 800, 568}, {100, 32}},
    PlaceCase{"SecondScreen", {3500, 900, 500, 240}, {1920, 0, 1920, 1080}, {3340, 840}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace liner
