// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real Form1 on the offscreen platform with scripted dialog answers (the startup dialogue and
// the export's file dialog), the real SendKeys, a counting Beep and End, and a recording
// observer of everything drawn.
#include <gtest/gtest.h>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Form1.h"
#include "platform/RecordingPageCanvas.h"
#include "platform/RecordingSurface.h"
#include "platform/qt/PainterSurface.h"
#include "platform/qt/widgets/QtDialogs.h"

namespace liner::testing {

struct Asked {
  std::string prompt, title, defaultText;
  int x = 0, y = 0;
  bool labelsHidden = false;  // every result label hidden while the dialog was open
  int cyclesBefore = 0;
};

class ScriptedInputBox : public InputBox {
 public:
  std::deque<std::string> answers;
  std::vector<Asked> asked;
  std::function<void(Asked&)> onAsk;

  std::string Ask(std::string_view prompt, std::string_view title, std::string_view defaultText,
                  int x, int y) override {
    Asked a{std::string(prompt), std::string(title), std::string(defaultText), x, y};
    if (onAsk) onAsk(a);
    asked.push_back(a);
    if (answers.empty()) return {};  // a script that runs out cancels
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// Answers the save and open dialogs from scripts: "" cancels.
class ScriptedSaveFileDialog : public SaveFileDialog {
 public:
  std::deque<std::string> answers, openAnswers;
  struct Call {
    std::string title, suggestedName, filter, folder;
  };
  std::vector<Call> asked, askedToOpen;

  std::string AskSavePath(std::string_view title, std::string_view folder,
                          std::string_view suggestedName, std::string_view filter) override {
    asked.push_back(
        {std::string(title), std::string(suggestedName), std::string(filter), std::string(folder)});
    return Next(answers);
  }
  std::string AskOpenPath(std::string_view title, std::string_view folder,
                          std::string_view filter) override {
    askedToOpen.push_back({std::string(title), {}, std::string(filter), std::string(folder)});
    return Next(openAnswers);
  }

  // The export's row beside the file's name: what it showed each time, and what the user
  // leaves in it (nothing given: as shown), taken only when the dialog gives a path.
  struct FieldsAnswer {
    std::optional<std::string> text;
    std::optional<std::size_t> choice;
    std::optional<std::string> date = {};
  };
  std::deque<FieldsAnswer> fieldAnswers;
  std::vector<ExportFields> shownFields;
  std::string AskExportPath(std::string_view title, std::string_view folder,
                            std::string_view suggestedName, std::string_view filter,
                            ExportFields& fields) override {
    shownFields.push_back(fields);
    const std::string path = AskSavePath(title, folder, suggestedName, filter);
    FieldsAnswer answer;
    if (!fieldAnswers.empty()) {
      answer = fieldAnswers.front();
      fieldAnswers.pop_front();
    }
    if (!path.empty()) {
      if (answer.text) fields.text = *answer.text;
      if (answer.choice) fields.choice = *answer.choice;
      if (answer.date) fields.date = *answer.date;
    }
    return path;
  }

 private:
  static std::string Next(std::deque<std::string>& script) {
    if (script.empty()) return {};
    std::string answer = script.front();
    script.pop_front();
    return answer;
  }
};

struct ShownMessage {
  MessageBox::Kind kind;
  std::string title, text;
};

// Records the messages, and answers the question before changes are lost from a script (Cancel
// when it runs out).
class RecordingMessageBox : public MessageBox {
 public:
  std::vector<ShownMessage> shown;
  std::deque<Answer> answers;
  std::vector<std::string> questions;
  void Show(Kind kind, std::string_view title, std::string_view text) override {
    shown.push_back({kind, std::string(title), std::string(text)});
  }
  void ShowAbout(std::string_view title, std::string_view text) override {
    abouts.push_back(std::string(title) + ": " + std::string(text));
  }
  std::vector<std::string> abouts;
  Answer AskToSave(std::string_view title, std::string_view text) override {
    questions.push_back(std::string(title) + ": " + std::string(text));
    if (answers.empty()) return Answer::Cancel;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// The print dialog answered by the test: accepted pages are drawn on recording canvases, or
// handed to `forward` (a real print service whose dialog the test answers).
class ScriptedPrinter : public PrintService {
 public:
  bool accept = true;
  std::vector<std::string> documents;  // the name of every Print call
  std::vector<RecordingPageCanvas> pages;
  int pageSetups = 0;
  PrintService* forward = nullptr;

  Outcome Print(std::string_view documentName, const std::function<void(PageCanvas&)>& page,
                std::optional<std::int64_t> created, std::string& error) override {
    documents.emplace_back(documentName);
    if (!accept) return Outcome::Cancelled;
    if (forward) return forward->Print(documentName, page, created, error);
    pages.emplace_back();
    page(pages.back());
    return Outcome::Printed;
  }
  void PageSetup() override { ++pageSetups; }
};

// Answers 曲げ条件… and PCD をチェーンから… from scripts: none left cancels.
class ScriptedShopDialogs : public ShopDialogs {
 public:
  std::deque<BendSetting> bends;
  std::deque<std::optional<Chain>> chains;
  std::string chosenTable;  // the path handed back with a table
  struct BendCall {
    BendSetting current;
    double t = 0, R = 0;
  };
  std::vector<BendCall> bendCalls;
  std::vector<std::optional<Chain>> chainCalls;

  std::optional<BendSetting> AskBend(const BendSetting& current, double t, double R,
                                     const std::string&, std::string& table) override {
    bendCalls.push_back({current, t, R});
    if (bends.empty()) return std::nullopt;
    BendSetting answer = bends.front();
    bends.pop_front();
    if (answer.table) table = chosenTable;
    return answer;
  }
  std::optional<Chain> AskChain(const std::optional<Chain>& current) override {
    chainCalls.push_back(current);
    if (chains.empty()) return std::nullopt;
    std::optional<Chain> answer = chains.front();
    chains.pop_front();
    return answer;
  }
};

class FormFixture {
 public:
  ScriptedInputBox inputBox;
  ScriptedSaveFileDialog saveFileDialog;
  RecordingMessageBox messageBox;
  ScriptedPrinter printer;
  ScriptedShopDialogs shopDialogs;
  QDateTime now{QDate(2026, 12, 20), QTime(7, 30)};
  // The window's settings, in a file of the test's own.
  QTemporaryDir settingsDir;
  QSettings settings{settingsDir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
  QtSendKeys sendKeys;
  RecordingSurface drawn;
  int beeps = 0;
  int ends = 0;
  int cycles = 0;
  // The radii the window held before its last cycle and after it.
  MeasuredRadii radiiBeforeLastCycle, radiiAfterLastCycle;
  std::unique_ptr<Form1> form;

  // `sourceDate`: the report's date SOURCE_DATE_EPOCH would give the window.
  explicit FormFixture(std::optional<PageDate> sourceDate = std::nullopt) {
    Form1Services services;
    services.sourceDate = sourceDate;
    services.inputBox = &inputBox;
    services.sendKeys = &sendKeys;
    services.beep = [this] { ++beeps; };
    services.end = [this] { ++ends; };
    services.observer = &drawn;
    services.onCycleComplete = [this] {
      ++cycles;
      radiiBeforeLastCycle = radiiAfterLastCycle;
      radiiAfterLastCycle = form->State().radii;
    };
    services.saveFileDialog = &saveFileDialog;
    services.messageBox = &messageBox;
    services.printer = &printer;
    services.now = [this] { return now; };
    services.settings = &settings;
    services.shopDialogs = &shopDialogs;
    form = std::make_unique<Form1>(services);
    inputBox.onAsk = [this](Asked& a) {
      a.labelsHidden = AllResultLabelsHidden();
      a.cyclesBefore = cycles;
    };
  }

  // Runs the startup with `answers` (and a design file to open at start, if any) and leaves the
  // window active, ready for keys.
  void Load(std::vector<std::string> answers, const std::string& designPath = {}) {
    inputBox.answers.assign(answers.begin(), answers.end());
    form->Form_Load(designPath);
    QApplication::setActiveWindow(form.get());
    (void)QTest::qWaitForWindowActive(form.get());
    QApplication::processEvents();
  }

  // The window's controls, found by their object names as a screen reader finds them.
  template <class T>
  T* Find(const char* name) const {
    auto* control = dynamic_cast<T*>(
        form->findChild<QWidget*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  TextBox* Box(const char* name) const { return Find<TextBox>(name); }
  QLabel* Label(const char* name) const { return Find<QLabel>(name); }
  OptionButton* Option(const char* name) const { return Find<OptionButton>(name); }
  QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }

  std::vector<QLabel*> ResultLabels() const {
    return {Label("lbl幅"),       Label("lbl中立軸"),   Label("lbl底径"),
            Label("lbl最大外径"), Label("lbl本体外径"), Label("lbl底丈寸法")};
  }
  bool AllResultLabelsHidden() const {
    for (QLabel* l : ResultLabels()) {
      if (!l->isHidden()) return false;
    }
    return true;
  }
  std::vector<std::string> ResultTexts() const {
    std::vector<std::string> out;
    for (QLabel* l : ResultLabels()) out.push_back(l->text().toStdString());
    return out;
  }
  std::vector<std::string> FieldTexts() const {
    std::vector<std::string> out;
    for (TextBox* b : {Box("txt偏芯量"), Box("txt半径R"), Box("txt角度"), Box("txtライナー厚"),
                       Box("txt直線部"), Box("txtPCD")}) {
      out.push_back(b->Text().toStdString());
    }
    return out;
  }
  // The window's state drawn the plain way (the buffer cleared whole, every line through
  // QPainter's cosmetic pen) on a picture of `size` pixels.
  QImage PlainPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    PainterSurface surface(painter, QSizeF(image.size()));
    surface.SetReferenceLines(true);
    CycleState state = form->State();
    描画(surface, Option("opb真円")->Value(), Texts(), state);
    return image;
  }
  // The six fields' texts as the cycle takes them.
  liner::FieldTexts Texts() const {
    const std::vector<std::string> t = FieldTexts();
    return {t[0], t[1], t[2], t[3], t[4], t[5]};
  }
  // The command picked from the form's context menu (on lbl幅) by its caption, as a person
  // picks it.
  void FromMenu(std::string_view caption) {
    QLabel* label = Label("lbl幅");
    const QPoint pos = label->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, label->mapToGlobal(pos));
    QApplication::sendEvent(label, &event);
    Settle();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions())
      if (action->text().startsWith(QString::fromUtf8(caption.data(), caption.size())))
        chosen = action;
    ASSERT_NE(chosen, nullptr) << caption;
    chosen->trigger();
    menu->close();
    Settle();
  }
  // Lets queued keys (SendKeys) arrive.
  static void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
};

}  // namespace liner::testing
