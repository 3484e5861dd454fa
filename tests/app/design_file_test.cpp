// SPDX-License-Identifier: GPL-3.0-or-later
// The window's design files as a user meets them: saved with Ctrl+S and Ctrl+Shift+S through the
// scripted dialogs, opened with Ctrl+O, from the recent files, by a drop and at start (no
// startup dialogue); the title and its modified mark; the question before changes are lost and
// its three answers; a save that fails keeping the mark; where the dialogs start.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

#include "FormFixture.h"
#include "app/Commands.h"
#include "design-file/DesignFile.h"
#include "platform/Text.h"
#include "tests/support/PdfFile.h"
#include "tests/support/SameBytes.h"
#include "tests/support/WorkedDesignFile.h"
#include "tests/support/WorkedExample.h"
#include "tests/support/ZoomSteps.h"

namespace liner::testing {
namespace {

using Answer = MessageBox::Answer;

std::string ReadAll(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return "<none>";
  return file.readAll().toStdString();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A design file as liner-calc writes it: the worked example typed, with `zoom`.
std::string WorkedFile(bool trueCircle, const std::string& zoom = {}) {
  return DesignJson(WorkedDesign(trueCircle, zoom));
}

// Types the worked example into the fields as a user does, after the startup dialogue was
// cancelled.
void TypeWorkedExample(FormFixture& f, bool trueCircle) {
  QTest::mouseClick(f.Option(trueCircle ? "opb真円" : "opb横偏芯"), Qt::LeftButton);
  QTest::keyClicks(f.Box("txt偏芯量"), "5");
  QTest::keyClicks(f.Box("txt半径R"), "30");
  QTest::keyClicks(f.Box("txt角度"), "60");
  QTest::keyClicks(f.Box("txt直線部"), "50");
}

std::string Title(const FormFixture& f) { return f.form->window()->windowTitle().toStdString(); }

// The top-left part both back buffers hold, compared byte for byte.
bool SamePixels(const QImage& a, const QImage& b) {
  const QRect common = QRect(QPoint(), a.size()).intersected(QRect(QPoint(), b.size()));
  return !common.isEmpty() && SameBytes(a.copy(common), b.copy(common));
}

class DesignFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
  // Ctrl+S (or Ctrl+Shift+S) with the save dialog answering `path`.
  static void Save(FormFixture& f, const std::string& path, bool asNew = false) {
    if (!path.empty()) f.saveFileDialog.answers.push_back(path);
    QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_S,
                    asNew ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    FormFixture::Settle();
  }
  static void Open(FormFixture& f, const std::string& path) {
    f.saveFileDialog.openAnswers.push_back(path);
    QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_O, Qt::ControlModifier);
    FormFixture::Settle();
  }
  QTemporaryDir dir;
};

// ---- Saved in the window, opened again -------------------------------------------------------

class SaveAndOpen : public DesignFileTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SaveAndOpen, TheDesignComesBackWithItsTextsStateAndPixels) {
  const bool trueCircle = GetParam();
  FormFixture f;
  f.Load({""});
  TypeWorkedExample(f, trueCircle);
  QTest::mouseClick(f.Button("cmd拡大"), Qt::LeftButton);
  QTest::mouseClick(f.Button("cmd拡大"), Qt::LeftButton);
  QTest::mouseClick(f.Button("cmd縮小"), Qt::LeftButton);
  EXPECT_EQ(Title(f), "Varkel");

  Save(f, Path("plate.liner"));
  ASSERT_EQ(f.saveFileDialog.asked.size(), 1u);
  EXPECT_EQ(f.saveFileDialog.asked[0].suggestedName,
            trueCircle ? "liner-E-2026-12-20.liner" : "liner-H-2026-12-20.liner");
  EXPECT_EQ(f.saveFileDialog.asked[0].filter,
            "Varkel 設計ファイル (*.liner);;すべてのファイル (*)");
  EXPECT_TRUE(f.messageBox.shown.empty());
  // What liner-calc writes for the same design and zoom, byte for byte.
  EXPECT_EQ(ReadAll(Path("plate.liner")), WorkedFile(trueCircle, "++-"));
  EXPECT_EQ(Title(f), "plate.liner[*] — Varkel");
  EXPECT_FALSE(f.form->Modified());

  // Opened at start: no startup dialogue, one cycle, the same texts, type, view and pixels.
  FormFixture g;
  g.Load({"E", "1", "2", "3", "4", "5", "6"}, Path("plate.liner"));
  EXPECT_TRUE(g.inputBox.asked.empty()) << "the startup dialogue was skipped";
  EXPECT_EQ(g.cycles, 1);
  EXPECT_EQ(g.FieldTexts(), f.FieldTexts());
  EXPECT_EQ(g.Option("opb真円")->Value(), trueCircle);
  EXPECT_EQ(g.form->State().view, f.form->State().view);
  EXPECT_EQ(g.form->State().角度, f.form->State().角度);
  EXPECT_EQ(g.ResultTexts(), f.ResultTexts());
  EXPECT_TRUE(SamePixels(g.form->BackBuffer(), f.form->BackBuffer()));
  EXPECT_TRUE(SamePixels(g.form->BackBuffer(), g.PlainPicture(g.form->BackBuffer().size())));
  // The fields look as in the window the design was typed in: a design text shows its first
  // line, its line break below, out of sight (the typed fields differ by the typing's caret).
  for (const char* name : {"txtライナー厚", "txtPCD"}) {
    EXPECT_TRUE(SameBytes(g.Box(name)->grab().toImage(), f.Box(name)->grab().toImage())) << name;
  }
  EXPECT_EQ(Title(g), "plate.liner[*] — Varkel");
  EXPECT_FALSE(g.form->Modified());
  EXPECT_TRUE(g.messageBox.shown.empty());
  EXPECT_EQ(QApplication::focusWidget(), g.Box("txt偏芯量"));
  // Its zooms go on from the view it opened with.
  QTest::mouseClick(g.Button("cmd縮小"), Qt::LeftButton);
  EXPECT_EQ(g.form->CurrentDesignFile().zoom, "++--");
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, SaveAndOpen, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TrueCircle" : "Eccentric"; });

TEST_F(DesignFileTest, TheModifiedMarkFollowsWhetherTheDesignDiffersFromTheFile) {
  FormFixture f;
  f.Load({""});
  TypeWorkedExample(f, true);
  Save(f, Path("plate.liner"));
  QTest::keyClicks(f.Box("txt半径R"), "5");
  EXPECT_TRUE(f.form->Modified());
  QTest::keyClick(f.Box("txt半径R"), Qt::Key_Backspace);
  EXPECT_FALSE(f.form->Modified()) << "the texts are the file's again";
  QTest::mouseClick(f.Option("opb横偏芯"), Qt::LeftButton);
  EXPECT_TRUE(f.form->Modified());
  QTest::mouseClick(f.Option("opb真円"), Qt::LeftButton);
  EXPECT_FALSE(f.form->Modified());
  QTest::mouseClick(f.Button("cmd拡大"), Qt::LeftButton);
  EXPECT_TRUE(f.form->Modified()) << "the zoom is part of the design";
  // A zoom the view refuses changes nothing.
  FormFixture g;
  g.Load({""});
  for (int i = 0; i < 26; ++i) QTest::mouseClick(g.Button("cmd縮小"), Qt::LeftButton);
  Save(g, Path("small.liner"));
  QTest::mouseClick(g.Button("cmd縮小"), Qt::LeftButton);
  EXPECT_FALSE(g.form->Modified());
  EXPECT_EQ(g.form->CurrentDesignFile().zoom, std::string(26, '-'));
}

TEST_F(DesignFileTest, SaveWritesToItsFileAndSaveAsAsksAgain) {
  FormFixture f;
  f.Load({""});
  TypeWorkedExample(f, true);
  Save(f, Path("first.liner"));
  QTest::keyClicks(f.Box("txtPCD"), "5");
  Save(f, "");  // to its file: no dialog
  EXPECT_EQ(f.saveFileDialog.asked.size(), 1u);
  EXPECT_FALSE(f.form->Modified());
  EXPECT_EQ(ReadAll(Path("first.liner")), DesignJson(f.form->CurrentDesignFile()));
  const DesignReading read = ReadDesignFile(Path("first.liner"));
  ASSERT_TRUE(read.design);
  EXPECT_EQ(read.design->texts.PCD, f.Box("txtPCD")->Text().toStdString());
  EXPECT_NE(read.design->texts.PCD, "1220.0\r\n");
  // Ctrl+Shift+S: a name of its own; one without an extension gets ".liner".
  Save(f, Path("second"), true);
  EXPECT_EQ(f.saveFileDialog.asked.size(), 2u);
  EXPECT_EQ(Title(f), "second.liner[*] — Varkel");
  EXPECT_EQ(ReadAll(Path("second.liner")), ReadAll(Path("first.liner")));
  // Cancelled: nothing changes.
  Save(f, "", true);
  EXPECT_EQ(Title(f), "second.liner[*] — Varkel");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"first.liner", "second.liner"}));
}

TEST_F(DesignFileTest, ASaveThatFailsSaysWhyAndKeepsTheMark) {
  FormFixture f;
  f.Load({""});
  TypeWorkedExample(f, true);
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  Save(f, Path("sub/plate.liner"));
  QTest::keyClicks(f.Box("txt半径R"), "5");
  ASSERT_TRUE(QDir(dir.filePath("sub")).removeRecursively());
  Save(f, "");
  ASSERT_EQ(f.messageBox.shown.size(), 1u);
  EXPECT_EQ(f.messageBox.shown[0].title, "保存");
  EXPECT_EQ(f.messageBox.shown[0].text,
            "「" + Path("sub/plate.liner") + "」に書き込めません: No such file or directory");
  EXPECT_TRUE(f.form->Modified());
  EXPECT_EQ(Title(f), "plate.liner[*] — Varkel");
  // Nor does the close question's Save close the window when it fails.
  f.messageBox.answers = {Answer::Save};
  f.window->close();
  EXPECT_EQ(f.ends, 0);
  EXPECT_TRUE(f.form->Modified());
}

// The startup dialogue can write a text longer than typing could (its answer formatted): such a
// design is not saved into a file that would not open again.
TEST_F(DesignFileTest, ADesignNoFieldCouldHoldAsTypedIsNotSaved) {
  FormFixture f;
  f.Load({"E", "5", "12345", "60", "9", "50", "1220"});
  ASSERT_EQ(f.Box("txt半径R")->Text(), "12345.0");
  Save(f, Path("plate.liner"));
  ASSERT_EQ(f.messageBox.shown.size(), 1u);
  EXPECT_EQ(f.messageBox.shown[0].text,
            "「" + Path("plate.liner") +
                "」に書き込めません: \"input.radius\" の \"12345.0\" は 7 文字で、入力欄の 6 "
                "文字を超えています");
  EXPECT_EQ(ReadAll(Path("plate.liner")), "<none>");
  EXPECT_EQ(Title(f), "Varkel");
}

// A design file is opened only by a name that is UTF-8, so it is not saved under another: the
// name is said, its stray byte shown, and nothing is written.
TEST_F(DesignFileTest, ANameThatIsNotUtf8IsNotSaved) {
  FormFixture f;
  f.Load({""});
  TypeWorkedExample(f, true);
  const std::string folder = dir.path().toStdString() + "/";
  Save(f, folder + "plate-\xFF.liner");
  ASSERT_EQ(f.messageBox.shown.size(), 1u);
  EXPECT_EQ(f.messageBox.shown[0].title, "保存");
  EXPECT_EQ(
      f.messageBox.shown[0].text,
      "「" + folder +
          "plate-\\xFF.liner」に書き込めません: 名前が UTF-8 ではありません（設計ファイルは UTF-8 "
          "の名前でしか開けません）");
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_EQ(Title(f), "Varkel");
}

// ---- Opening ---------------------------------------------------------------------------------

TEST_F(DesignFileTest, OpenSetsTheTextsAsTypedRunsOneCycleAndRestoresTheView) {
  WriteAll(Path("h.liner"), WorkedFile(false, "+++"));
  FormFixture f;
  f.Load({"E", "1", "2", "3", "4", "5", "6"});
  const int cycles = f.cycles;
  // The design typed in the dialogue is in no file: asked about first, then let go.
  f.messageBox.answers = {Answer::Discard};
  Open(f, Path("h.liner"));
  EXPECT_EQ(f.messageBox.questions,
            std::vector<std::string>{
                "Varkel: この設計はファイルに保存されていません。開く前に保存しますか？"});
  EXPECT_EQ(f.cycles, cycles + 1);
  EXPECT_EQ(f.FieldTexts(),
            (std::vector<std::string>{"5", "30", "60", "9.0\r\n", "50", "1220.0\r\n"}));
  EXPECT_TRUE(f.Option("opb横偏芯")->Value());
  ViewState view;
  for (int i = 0; i < 3; ++i) Zoom(view, kZoomInFactor);
  EXPECT_EQ(f.form->State().view, view);
  EXPECT_EQ(f.ResultTexts()[0], "111.961");
  EXPECT_EQ(Title(f), "h.liner[*] — Varkel");
  EXPECT_TRUE(f.messageBox.shown.empty());
  // The fields take keys as ever, the cursor before the text as the startup dialogue leaves it.
  QTest::keyClicks(f.Box("txt偏芯量"), "x1");
  EXPECT_EQ(f.Box("txt偏芯量")->Text(), "15");
  EXPECT_EQ(f.beeps, 1);
}

TEST_F(DesignFileTest, ABadFileIsOneMessageAndTheDesignStaysAsItWas) {
  FormFixture f;
  f.Load(kEccentricWorkedAnswers);
  const std::vector<std::string> texts = f.FieldTexts(), results = f.ResultTexts();
  const ViewState view = f.form->State().view;
  const int cycles = f.cycles;
  // Each time the typed design is let go, and each time it stays as it was.
  f.messageBox.answers.assign(4, Answer::Discard);
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;
  } rows[] = {
      {"empty.liner", "", "JSON ではありません（1 行目、1 文字目）"},
      {"newer.liner", "{\"format\": \"varkel-liner\", \"version\": 2}",
       "版 2 は、このプログラムが読める版 1 より新しいものです"},
      {"type.liner",
       [] {
         std::string file = WorkedFile(true);
         file.replace(file.find("\"E\""), 3, "\"X\"");
         return file;
       }(),
       "\"input.type\" は \"E\" か \"H\" でなければなりません（\"X\"）"},
  };
  for (const auto& row : rows) {
    WriteAll(Path(row.name), row.bytes);
    f.messageBox.shown.clear();
    Open(f, Path(row.name));
    ASSERT_EQ(f.messageBox.shown.size(), 1u) << row.name;
    EXPECT_EQ(f.messageBox.shown[0].title, "開く");
    EXPECT_EQ(f.messageBox.shown[0].text, "「" + Path(row.name) + "」を開けません: " + row.reason);
  }
  f.messageBox.shown.clear();
  Open(f, dir.path().toStdString());
  ASSERT_EQ(f.messageBox.shown.size(), 1u);
  EXPECT_EQ(f.messageBox.shown[0].text,
            "「" + dir.path().toStdString() + "」を開けません: フォルダーです");
  EXPECT_EQ(f.FieldTexts(), texts);
  EXPECT_EQ(f.ResultTexts(), results);
  EXPECT_EQ(f.form->State().view, view);
  EXPECT_TRUE(f.Option("opb横偏芯")->Value());
  EXPECT_EQ(f.cycles, cycles);
  EXPECT_EQ(Title(f), "Varkel");
}

TEST_F(DesignFileTest, StoredResultsThatDifferAreNamedAndTheComputedOnesShown) {
  std::string file = WorkedFile(true);
  file.replace(file.find("\"101.961\""), 9, "\"101\"");
  file.replace(file.find("\"1152.000\""), 10, "\"1152\"");
  WriteAll(Path("edited.liner"), file);
  FormFixture f;
  f.Load({""}, Path("edited.liner"));
  ASSERT_EQ(f.messageBox.shown.size(), 1u);
  EXPECT_EQ(
      f.messageBox.shown[0].text,
      "「" + Path("edited.liner") +
          "」に保存されていた結果と計算した結果が違います: 幅、底径（計算した結果を表示します）");
  EXPECT_EQ(f.ResultTexts()[0], "101.961");
  EXPECT_EQ(f.ResultTexts()[2], "1152.000");
  EXPECT_FALSE(f.form->Modified());
}

TEST_F(DesignFileTest, AFileThatFailsAtStartIsToldAndTheDialogueFollows) {
  FormFixture f;
  f.Load(kWorkedAnswers, Path("missing.liner"));
  ASSERT_EQ(f.messageBox.shown.size(), 1u);
  EXPECT_EQ(f.messageBox.shown[0].text, "「" + Path("missing.liner") +
                                            "」を開けません: 読み込めません: No such file or "
                                            "directory");
  EXPECT_EQ(f.inputBox.asked.size(), 7u);
  EXPECT_EQ(f.ResultTexts()[0], "101.961");
  EXPECT_EQ(Title(f), "Varkel");
}

TEST_F(DesignFileTest, ADroppedDesignFileOpens) {
  WriteAll(Path("dropped.liner"), WorkedFile(false));
  WriteAll(Path("notes.txt"), "5");
  FormFixture f;
  f.Load({""});
  const auto drop = [&](const char* name) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.filePath(name))});
    const QPoint at(20, 400);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.form, &enter);
    if (enter.isAccepted()) {
      QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(f.form, &dropped);
    }
    FormFixture::Settle();
    return enter.isAccepted();
  };
  EXPECT_FALSE(drop("notes.txt"));
  EXPECT_EQ(Title(f), "Varkel");
  EXPECT_TRUE(drop("dropped.liner"));
  EXPECT_EQ(Title(f), "dropped.liner[*] — Varkel");
  EXPECT_EQ(f.ResultTexts()[0], "111.961");
}

// ---- No design replaced unasked ---------------------------------------------------------------

// How a design file is opened over the window's design.
enum class OpenedBy { Key, Recent, Drop };

struct ReplaceCase {
  const char* name;
  OpenedBy by;
};
void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class NoDesignReplacedUnasked : public DesignFileTest,
                                public ::testing::WithParamInterface<ReplaceCase> {
 protected:
  void OpenBy(FormFixture& f, const std::string& path) {
    switch (GetParam().by) {
      case OpenedBy::Key: Open(f, path); break;
      case OpenedBy::Recent: {
        f.settings.setValue(QStringLiteral("designs/recent"),
                            QStringList{QFile::decodeName(QByteArray::fromStdString(path))});
        const QPoint at(200, 420);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.form->mapToGlobal(at));
        QApplication::sendEvent(f.form, &event);
        FormFixture::Settle();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QMenu* recent = menu->findChild<QMenu*>(QStringLiteral("RecentMenu"));
        ASSERT_NE(recent, nullptr);
        ASSERT_FALSE(recent->actions().isEmpty());
        recent->actions().front()->trigger();
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        FormFixture::Settle();
        break;
      }
      case OpenedBy::Drop: {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path)))});
        const QPoint at(20, 400);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.form, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.form, &dropped);
        FormFixture::Settle();
        break;
      }
    }
  }
};

const std::string kUnsavedQuestion =
    "Varkel: この設計はファイルに保存されていません。開く前に保存しますか？";

// A design typed in the window that no file holds is asked about before another replaces it:
// Cancel keeps it, Discard lets it go, Save saves it first. The empty design of a new window
// is nothing to lose.
TEST_P(NoDesignReplacedUnasked, ATypedDesignIsAskedAbout) {
  WriteAll(Path("other.liner"), WorkedFile(false));
  FormFixture f;
  f.Load({""});
  TypeWorkedExample(f, true);
  const std::vector<std::string> typed = f.FieldTexts();
  f.messageBox.answers = {Answer::Cancel};
  OpenBy(f, Path("other.liner"));
  EXPECT_EQ(f.messageBox.questions, std::vector<std::string>{kUnsavedQuestion});
  EXPECT_EQ(f.FieldTexts(), typed) << "kept";
  EXPECT_EQ(Title(f), "Varkel");

  f.messageBox.answers = {Answer::Save};
  f.saveFileDialog.answers = {Path("typed.liner")};
  OpenBy(f, Path("other.liner"));
  EXPECT_EQ(f.messageBox.questions.size(), 2u);
  ASSERT_FALSE(f.saveFileDialog.asked.empty());
  EXPECT_EQ(f.saveFileDialog.asked.back().suggestedName, "liner-E-2026-12-20.liner");
  EXPECT_NE(ReadAll(Path("typed.liner")).find("\"radius\": \"30\""), std::string::npos);
  EXPECT_EQ(Title(f), "other.liner[*] — Varkel") << "saved, then opened";
}

TEST_P(NoDesignReplacedUnasked, ASaveCancelledKeepsTheDesign) {
  WriteAll(Path("other.liner"), WorkedFile(false));
  FormFixture f;
  f.Load({"E", "5", "30", "60", "9", "50", "1220"});
  const std::vector<std::string> typed = f.FieldTexts();
  f.messageBox.answers = {Answer::Save};
  f.saveFileDialog.answers = {""};  // the name not given
  OpenBy(f, Path("other.liner"));
  EXPECT_EQ(f.FieldTexts(), typed);
  EXPECT_EQ(Title(f), "Varkel");
}

TEST_P(NoDesignReplacedUnasked, TheEmptyDesignIsNotAskedAbout) {
  WriteAll(Path("other.liner"), WorkedFile(false));
  FormFixture f;
  f.Load({""});
  OpenBy(f, Path("other.liner"));
  EXPECT_TRUE(f.messageBox.questions.empty());
  EXPECT_EQ(Title(f), "other.liner[*] — Varkel");
}

INSTANTIATE_TEST_SUITE_P(Opened, NoDesignReplacedUnasked,
                         ::testing::Values(ReplaceCase{"ByKey", OpenedBy::Key},
                                           ReplaceCase{"FromTheRecentFiles", OpenedBy::Recent},
                                           ReplaceCase{"ByADrop", OpenedBy::Drop}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The question before changes are lost ----------------------------------------------------

class CloseQuestion : public DesignFileTest {
 protected:
  // A window whose design went to a file and was changed since.
  void SetUp() override {
    DesignFileTest::SetUp();
    f.Load({""});
    TypeWorkedExample(f, true);
    Save(f, Path("plate.liner"));
    QTest::keyClicks(f.Box("txt半径R"), "5");
    ASSERT_TRUE(f.form->Modified());
    saved = ReadAll(Path("plate.liner"));
  }
  FormFixture f;
  std::string saved;
};

TEST_F(CloseQuestion, CancelKeepsTheWindowAndItsDesign) {
  f.messageBox.answers = {Answer::Cancel};
  f.window->close();
  EXPECT_EQ(f.messageBox.questions,
            std::vector<std::string>{"Varkel: 「plate.liner」への変更を保存しますか？"});
  EXPECT_EQ(f.ends, 0);
  EXPECT_TRUE(f.form->isVisible());
  EXPECT_EQ(f.Box("txt半径R")->Text(), "305");
  EXPECT_EQ(ReadAll(Path("plate.liner")), saved);
}

TEST_F(CloseQuestion, DiscardEndsWithoutSaving) {
  f.messageBox.answers = {Answer::Discard};
  QTest::mouseClick(f.Button("cmd終了"), Qt::LeftButton);
  EXPECT_EQ(f.messageBox.questions.size(), 1u);
  EXPECT_EQ(f.ends, 1);
  EXPECT_EQ(ReadAll(Path("plate.liner")), saved);
}

TEST_F(CloseQuestion, SaveWritesTheFileThenEnds) {
  f.messageBox.answers = {Answer::Save};
  QTest::keyClick(f.Box("txt半径R"), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(f.messageBox.questions.size(), 1u);
  EXPECT_EQ(f.ends, 1);
  EXPECT_EQ(ReadAll(Path("plate.liner")), DesignJson(f.form->CurrentDesignFile()));
  EXPECT_NE(ReadAll(Path("plate.liner")).find("\"radius\": \"305\""), std::string::npos);
}

TEST_F(CloseQuestion, OpeningAnotherDesignAsksToo) {
  WriteAll(Path("other.liner"), WorkedFile(false));
  f.messageBox.answers = {Answer::Cancel};
  Open(f, Path("other.liner"));
  EXPECT_TRUE(f.saveFileDialog.askedToOpen.empty()) << "cancelled before the dialog";
  EXPECT_EQ(f.Box("txt半径R")->Text(), "305");
  f.messageBox.answers = {Answer::Discard};
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_O, Qt::ControlModifier);
  FormFixture::Settle();
  EXPECT_EQ(Title(f), "other.liner[*] — Varkel");
}

TEST_F(DesignFileTest, NoQuestionWithoutChangesOrWithoutAFile) {
  FormFixture f;
  f.Load(kWorkedAnswers);
  QTest::keyClicks(f.Box("txt半径R"), "5");
  f.window->close();
  EXPECT_EQ(f.ends, 1) << "never touched a file: closes at once";
  FormFixture g;
  g.Load({""});
  Save(g, Path("plate.liner"));
  g.window->close();
  EXPECT_EQ(g.ends, 1);
  EXPECT_TRUE(f.messageBox.questions.empty());
  EXPECT_TRUE(g.messageBox.questions.empty());
}

// ---- The recent files and the dialogs' folder ------------------------------------------------

// The context menu's submenu of recent files, as a right click outside the plot area opens it.
QMenu* RecentMenu(FormFixture& f) {
  const QPoint at(200, 420);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.form->mapToGlobal(at));
  QApplication::sendEvent(f.form, &event);
  FormFixture::Settle();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  return menu ? menu->findChild<QMenu*>(QStringLiteral("RecentMenu")) : nullptr;
}

std::vector<std::string> Entries(QMenu* menu) {
  std::vector<std::string> texts;
  for (QAction* action : menu->actions()) texts.push_back(action->text().toStdString());
  return texts;
}

void CloseMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  FormFixture::Settle();
}

TEST_F(DesignFileTest, RecentFilesAreListedNewestFirstAndAMissingOneIsDropped) {
  FormFixture f;
  f.Load({""});
  QMenu* menu = RecentMenu(f);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Entries(menu), std::vector<std::string>{"（なし）"});
  CloseMenus();
  TypeWorkedExample(f, true);
  for (const char* name : {"a.liner", "b.liner", "c.liner"}) Save(f, Path(name), true);
  menu = RecentMenu(f);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Entries(menu),
            (std::vector<std::string>{"&1 " + Path("c.liner"), "&2 " + Path("b.liner"),
                                      "&3 " + Path("a.liner")}));
  // A file gone: said so, and dropped from the list.
  ASSERT_TRUE(QFile::remove(dir.filePath("b.liner")));
  menu->actions()[1]->trigger();
  CloseMenus();
  ASSERT_EQ(f.messageBox.shown.size(), 1u);
  EXPECT_EQ(f.messageBox.shown[0].text,
            "「" + Path("b.liner") + "」はもうありません。一覧から外しました。");
  menu = RecentMenu(f);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Entries(menu),
            (std::vector<std::string>{"&1 " + Path("c.liner"), "&2 " + Path("a.liner")}));
  menu->actions()[1]->trigger();
  CloseMenus();
  EXPECT_EQ(Title(f), "a.liner[*] — Varkel");
  // Remembered between runs, at most eight.
  for (int i = 0; i < 9; ++i) Save(f, Path(("n" + std::to_string(i) + ".liner").c_str()), true);
  f.settings.sync();
  const QStringList kept = QSettings(f.settings.fileName(), QSettings::IniFormat)
                               .value(QStringLiteral("designs/recent"))
                               .toStringList();
  ASSERT_EQ(kept.size(), 8);
  EXPECT_EQ(kept.front().toStdString(), Path("n8.liner"));
}

// HOME (and the desktop's folder names) moved to a scratch folder while it lives.
class ScratchHome {
 public:
  explicit ScratchHome(const QString& home)
      : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
  }
  ~ScratchHome() {
    qputenv("HOME", home_);
    qputenv("XDG_CONFIG_HOME", config_);
  }
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;

 private:
  QByteArray home_;
  QByteArray config_;
};

TEST_F(DesignFileTest, WithoutADocumentsFolderTheDialogsStartAtHome) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("home"));
  const ScratchHome home(dir.filePath(QStringLiteral("home")));
  FormFixture f;
  f.Load({""});
  Save(f, "");
  ASSERT_EQ(f.saveFileDialog.asked.size(), 1u);
  EXPECT_EQ(f.saveFileDialog.asked[0].folder, Path("home"));
  ASSERT_TRUE(QDir(dir.path()).mkpath("home/Documents"));
  Save(f, "");
  ASSERT_EQ(f.saveFileDialog.asked.size(), 2u);
  EXPECT_EQ(f.saveFileDialog.asked[1].folder, Path("home/Documents"));
}

TEST_F(DesignFileTest, TheDialogsStartInTheDocumentsFolderThenInTheFolderLastUsed) {
  ASSERT_TRUE(QDir(dir.path()).mkpath("home/Documents"));
  const ScratchHome home(dir.filePath(QStringLiteral("home")));
  FormFixture f;
  f.Load({""});
  const std::string documents = Path("home/Documents");
  Save(f, "");
  ASSERT_EQ(f.saveFileDialog.asked.size(), 1u);
  EXPECT_EQ(f.saveFileDialog.asked[0].folder, documents);
  ASSERT_TRUE(QDir(dir.path()).mkdir("designs"));
  Save(f, Path("designs/plate.liner"), true);
  Open(f, "");
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(f.saveFileDialog.asked.size(), 3u);
  ASSERT_EQ(f.saveFileDialog.askedToOpen.size(), 1u);
  EXPECT_EQ(f.saveFileDialog.askedToOpen[0].folder, Path("designs"));
  EXPECT_EQ(f.saveFileDialog.asked[2].folder, Path("designs")) << "the export starts there too";
  EXPECT_EQ(f.saveFileDialog.askedToOpen[0].filter,
            "Varkel 設計ファイル (*.liner);;すべてのファイル (*)");
  f.settings.sync();
  EXPECT_EQ(QSettings(f.settings.fileName(), QSettings::IniFormat)
                .value(QStringLiteral("dialogs/folder"))
                .toString()
                .toStdString(),
            Path("designs"));
}

// ---- The blank's settings and the drawing number ----------------------------------------------

// Ctrl+E with the export dialog answering `path` and leaving `width` and the bend lines'
// `choice` in its row.
void Export(FormFixture& f, const std::string& path, const std::string& width, std::size_t choice) {
  f.saveFileDialog.answers.push_back(path);
  f.saveFileDialog.fieldAnswers.push_back({width, choice});
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_E, Qt::ControlModifier);
}

// The text in the title block's box 図番 of the page Ctrl+P prints.
std::string PrintedDrawingNumber(FormFixture& f) {
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_P, Qt::ControlModifier);
  EXPECT_FALSE(f.printer.pages.empty());
  if (f.printer.pages.empty()) return "<no page>";
  const std::vector<PageText>& texts = f.printer.pages.back().texts;
  const auto label =
      std::find_if(texts.begin(), texts.end(), [](const PageText& t) { return t.text == "図番"; });
  if (label == texts.end() || label + 1 == texts.end()) return "<no box>";
  return (label + 1)->text;
}

TEST_F(DesignFileTest, TheBlankChosenInTheExportIsSavedAndOpenedWithTheDesign) {
  FormFixture f;
  f.Load({""});
  TypeWorkedExample(f, true);
  Save(f, Path("plate.liner"));
  EXPECT_EQ(ReadAll(Path("plate.liner")), WorkedFile(true)) << "no blank: no member";

  Export(f, Path("cut.dxf"), "40", 1);
  ASSERT_TRUE(f.messageBox.shown.empty()) << f.messageBox.shown[0].text;
  EXPECT_TRUE(f.form->Modified()) << "the blank is part of the design";
  // The settings of a design without them: as the file has it again.
  Export(f, Path("plain.dxf"), "", 0);
  EXPECT_FALSE(f.form->Modified());
  Export(f, Path("cut.dxf"), "40", 1);
  EXPECT_TRUE(f.form->Modified());
  Save(f, "");
  EXPECT_FALSE(f.form->Modified());
  const std::string saved = ReadAll(Path("plate.liner"));
  EXPECT_NE(
      saved.find("  \"view\": {\n    \"zoom\": \"\"\n  },\n  \"blank\": {\n    \"width\": \"40\",\n"
                 "    \"bend_lines\": \"ticks\"\n  },\n  \"results\""),
      std::string::npos)
      << saved;
  EXPECT_EQ(saved, DesignJson(f.form->CurrentDesignFile()));

  // Opened again: the dialog shows the settings, and the same export gives the same file.
  FormFixture g;
  g.Load({""}, Path("plate.liner"));
  Export(g, Path("again.dxf"), "40", 1);
  ASSERT_EQ(g.saveFileDialog.shownFields.size(), 1u);
  EXPECT_EQ(g.saveFileDialog.shownFields[0].text, "40");
  EXPECT_EQ(g.saveFileDialog.shownFields[0].choice, 1u);
  EXPECT_FALSE(g.form->Modified());
  EXPECT_EQ(ReadAll(Path("again.dxf")), ReadAll(Path("cut.dxf")));
  // A design opened without them has none.
  WriteAll(Path("old.liner"), WorkedFile(true));
  Open(g, Path("old.liner"));
  Export(g, "", "", 0);
  ASSERT_EQ(g.saveFileDialog.shownFields.size(), 2u);
  EXPECT_EQ(g.saveFileDialog.shownFields[1].text, "");
  EXPECT_EQ(g.saveFileDialog.shownFields[1].choice, 0u);
  EXPECT_EQ(g.form->CurrentDesignFile().blank, std::nullopt);
}

// 図番 on the page, in the DXF's note and the PDF's title is the design file's name without its
// folder and extension, once the design came from or went to a file.
TEST_F(DesignFileTest, TheDrawingNumberIsTheDesignFilesName) {
  FormFixture f;
  f.Load({""});
  TypeWorkedExample(f, true);
  EXPECT_EQ(PrintedDrawingNumber(f), "") << "no file: left to be written in";
  Save(f, Path("Plate No.7.liner"));
  EXPECT_EQ(PrintedDrawingNumber(f), "Plate No.7");
  Export(f, Path("cut.dxf"), "", 0);
  // DXF 2000 writes 図番 as \U+56F3\U+756A.
  EXPECT_NE(ReadAll(Path("cut.dxf")).find("\\U+56F3\\U+756A Plate No.7"), std::string::npos);

  FormFixture g;
  g.Load({""}, Path("Plate No.7.liner"));
  EXPECT_EQ(PrintedDrawingNumber(g), "Plate No.7");
  ASSERT_TRUE(QDir(dir.path()).mkdir("a.b"));
  Save(g, Path("a.b/L-2.rev3.liner"), true);
  EXPECT_EQ(PrintedDrawingNumber(g), "L-2.rev3");
}

// A design file's set and tolerance classes (written by liner-calc, say) stay with the design:
// opened and saved again they are as they were, what they give is written beside the results,
// and the printed page holds each deviation and the classes' notes.
TEST_F(DesignFileTest, TheSetAndTheClassesOfADesignFileStayWithIt) {
  DesignFile design;
  design.texts = WorkedExampleTexts();
  CycleState state;
  state.角度 = AngleFromText(design.texts.角度);
  design.results = 計算(true, design.texts, state);
  design.blank = BlankSettings{"40", BendLines::Full};
  SetInputs set;
  set.quantity = 150;
  set.spares = 2;
  set.prices.perKg = 320;
  design.set = set;
  design.tolerance = ToleranceClasses{"m", "c", ""};
  WriteAll(Path("order.liner"), DesignJson(design));

  FormFixture f;
  f.Load({""}, Path("order.liner"));
  ASSERT_TRUE(f.messageBox.shown.empty()) << f.messageBox.shown[0].text;
  EXPECT_FALSE(f.form->Modified());
  const DesignFile current = f.form->CurrentDesignFile();
  EXPECT_EQ(current.set, design.set);
  EXPECT_EQ(current.tolerance, design.tolerance);
  ASSERT_TRUE(current.job);
  EXPECT_EQ(current.job->quantity, 150);
  EXPECT_EQ(Rounded(*current.job->setMass, 3), "73.993");
  Save(f, Path("again.liner"), true);
  const DesignReading again = ReadDesignFile(Path("again.liner"));
  ASSERT_TRUE(again.design) << EnglishText(again.problem);
  EXPECT_EQ(again.design->set, design.set);
  EXPECT_EQ(again.design->tolerance, design.tolerance);
  EXPECT_NE(ReadAll(Path("again.liner")).find("\"set_mass_kg\": 73.99318"), std::string::npos);

  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_P, Qt::ControlModifier);
  ASSERT_FALSE(f.printer.pages.empty());
  const std::vector<PageText>& texts = f.printer.pages.back().texts;
  for (const char* text : {"101.961 ±0.3", "172.256 ±1.2", "(1152.000)", "普通公差 m (ISO 2768-1)",
                           "ブランク 普通公差 c (ISO 2768-1)", "150 + 予備 2 枚"})
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const PageText& t) {
      return t.text == text;
    })) << text;
}

// The design's other files are offered under its file's name: plate.liner's export as
// plate.dxf, its print to a file as plate.pdf (the printer's document is "plate"), and the PDF
// of either is titled "plate". Without a file, the type and the date, as Ctrl+S offers.
TEST_F(DesignFileTest, TheOtherFilesAreOfferedUnderTheDesignsName) {
  FormFixture f;
  f.Load({"E", "5", "30", "60", "9", "50", "1220"});
  Export(f, Path("first.pdf"), "", 0);
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_P, Qt::ControlModifier);
  Save(f, Path("plate.liner"));
  Export(f, Path("plate.pdf"), "", 0);
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(f.saveFileDialog.asked.size(), 3u);
  EXPECT_EQ(f.saveFileDialog.asked[0].suggestedName, "liner-E-2026-12-20.dxf");
  EXPECT_EQ(f.saveFileDialog.asked[2].suggestedName, "plate.dxf");
  EXPECT_EQ(f.printer.documents, (std::vector<std::string>{"liner-E-2026-12-20", "plate"}));
  EXPECT_NE(ReadAll(Path("first.pdf")).find(PdfInfo("Title", QStringLiteral("liner-E-2026-12-20"))),
            std::string::npos);
  EXPECT_NE(ReadAll(Path("plate.pdf")).find(PdfInfo("Title", QStringLiteral("plate"))),
            std::string::npos);
}

// The view takes as many zoom steps as a design file keeps, and no more: a design one step short
// of them opens and takes one more; the next the view would accept is refused with a beep and a
// message (the view as it was, the cycle run as for a step refused at the bounds of the scale).
// Saved, the file keeps every step the view took and opens again at the very view.
TEST_F(DesignFileTest, TheViewTakesTheZoomStepsADesignFileKeeps) {
  const std::string path = Path("long.liner");
  {
    FormFixture first;
    first.Load({"E", "5", "30", "60", "9", "50", "1220"});
    DesignFile design = first.form->CurrentDesignFile();
    design.zoom = AcceptedSteps(kMaxZoomSteps - 1);
    ASSERT_EQ(design.zoom.size(), kMaxZoomSteps - 1);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(DesignJson(design)));
  }
  FormFixture f;
  f.Load({}, path);
  f.messageBox.shown.clear();  // the results stored were those of the starting view
  ASSERT_EQ(f.form->CurrentDesignFile().zoom.size(), kMaxZoomSteps - 1);
  QTest::mouseClick(f.Button("cmd縮小"), Qt::LeftButton);
  EXPECT_EQ(f.form->CurrentDesignFile().zoom.size(), kMaxZoomSteps);
  EXPECT_EQ(f.beeps, 0);
  EXPECT_TRUE(f.messageBox.shown.empty());

  const ViewState view = f.form->State().view;
  const int cycles = f.cycles;
  QTest::mouseClick(f.Button("cmd拡大"), Qt::LeftButton);
  QTest::mouseClick(f.Button("cmd縮小"), Qt::LeftButton);
  QTest::mouseClick(f.form, Qt::LeftButton, {}, QPoint(300, 100));  // in the plot area
  EXPECT_EQ(f.form->State().view, view);
  EXPECT_EQ(f.cycles, cycles + 3);
  EXPECT_EQ(f.beeps, 3);
  ASSERT_EQ(f.messageBox.shown.size(), 3u);
  EXPECT_EQ(f.messageBox.shown[0].title, "拡大");
  EXPECT_EQ(f.messageBox.shown[1].title, "縮小");
  EXPECT_EQ(f.messageBox.shown[0].text,
            "これ以上は拡大・縮小できません: 設計ファイルに残せる拡大・縮小は 100000 回までです");
  EXPECT_EQ(CheckDesign(f.form->CurrentDesignFile()), std::nullopt);

  const std::string zoom = f.form->CurrentDesignFile().zoom;
  f.messageBox.shown.clear();
  Save(f, "");  // to its file
  EXPECT_TRUE(f.messageBox.shown.empty()) << f.messageBox.shown.front().text;
  FormFixture again;
  again.Load({}, path);
  EXPECT_TRUE(again.messageBox.shown.empty()) << again.messageBox.shown.front().text;
  EXPECT_EQ(again.form->CurrentDesignFile().zoom, zoom);
  EXPECT_EQ(again.form->State().view, view);
}

}  // namespace
}  // namespace liner::testing
