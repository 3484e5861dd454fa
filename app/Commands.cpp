// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands: the F1 help made from their table (Commands.h), and their bodies, run
// from their keys and from the context menu.
#include "app/Commands.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QShortcut>
#include <QtGlobal>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "app/CommandLine.h"
#include "app/CommandMenus.h"
#include "app/ControlFactory.h"
#include "app/Form1.h"
#include "app/Identity.h"
#include "app/Reasons.h"
#include "app/WindowOutput.h"
#include "cad/CadDrawing.h"
#include "cad/Svg.h"
#include "design-file/DesignFile.h"
#include "design-file/Figures.h"
#include "platform/AtomicFile.h"
#include "platform/qt/PagePainter.h"
#include "report/Report.h"

namespace liner {

std::string MenuText(const char* caption, char mnemonic) {
  std::string text = caption;
  const std::string ellipsis = "…";
  const std::string mark = std::string("(&") + mnemonic + ")";
  if (text.ends_with(ellipsis))
    text.insert(text.size() - ellipsis.size(), mark);
  else
    text += mark;
  return text;
}

std::string HelpText() {
  std::string text =
      "メニューバーは F10 か Alt で、コマンドのメニューは Shift+F10 かメニューキーで開きます。\n";
  for (const MenuSpec& menu : kMenus) {
    text += std::string(menu.title) + "（Alt+" + menu.mnemonic + "）\n";
    for (const CommandSpec& c : kCommands) {
      if (c.menu != menu.menu) continue;
      text += "  ";
      text += *c.keys ? c.keys : "（メニュー）";
      text += "\t";
      text += c.caption;
      text += " — ";
      text += c.help;
      text += "\n";
    }
  }
  text +=
      "\n"
      "結果の欄とグラフ用紙の外で右クリックしても、同じコマンドのメニューが開きます"
      "（入力欄では、その欄の編集のメニューです）。\n"
      "結果の欄のメニューの「この値をコピー」は、その欄の値だけを表示どおりにコピーします"
      "（編集 ▸ 結果をコピー でも、どの結果でも選べます）。\n"
      "図面の書き出しのダイアログでは、展開図の板幅 (mm、空欄はなし) と曲げ線も選べます"
      "（設計ファイルに保存されます）。\n"
      "PCD の入力欄の右クリックメニューにも「PCD をチェーンから…」があります。\n"
      "ウィンドウの下の行は、設計ファイルとその状態、K とその出どころ、チェーン、"
      "設計の注意（この寸法では板ができないなど）を示します。\n"
      "K が 0.5 でないときは、タイトルにも K を表示します。\n"
      "設計ファイル (.liner) をウィンドウにドロップすると開きます。\n"
      "\n"
      "入力欄のキー\n"
      "  0〜9 と .\t数字を入力します（ほかの文字は受け付けません）\n"
      "  Backspace\t一文字消します\n"
      "  Enter, ↓\t次の入力欄へ移ります\n"
      "  ↑\t前の入力欄へ移ります\n"
      "  Tab, Shift+Tab\t次の、前のコントロールへ移ります\n"
      "\n"
      "マウス\n"
      "  グラフ用紙の中で左クリック\t拡大\n"
      "  グラフ用紙の中で右クリック\t縮小\n";
  return text;
}

std::vector<LibraryVersion> LibraryVersions() {
  const std::string running = qVersion();
  std::string qt = running;
  if (running != QT_VERSION_STR) qt += "（ビルド時 " QT_VERSION_STR "）";
  const auto known = [](const char* version) {
    return *version ? std::string(version) : std::string("版不明");
  };
  return {
      {"Qt", qt},
      {"libdxflib", known(LINER_DXFLIB_VERSION)},
      {"nlohmann-json", JsonLibraryVersion()},
      {"libcsv", known(LINER_LIBCSV_VERSION)},
  };
}

std::string AboutText() {
  const auto escaped = [](const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped().toStdString();
  };
  std::string text =
      "<h3>Varkel 歯先ライナー計算</h3>"
      "<p>" +
      std::string(kProgramName) + " " + Version() +
      "<br>スプロケットの歯先ライナーの寸法を計算し、図面を描きます。</p>"
      "<p>ライセンス: GPL-3.0-or-later<br>"
      "GNU 一般公衆利用許諾書の第 3 版またはそれ以降の版の条件で、"
      "複製、改変、再配布できます。無保証です。</p>"
      "<p>ライブラリ:</p><table cellspacing=\"0\" cellpadding=\"1\">";
  for (const LibraryVersion& library : LibraryVersions()) {
    text += "<tr><td style=\"padding-right:12px\">" + escaped(library.name) + "</td><td>" +
            escaped(library.version) + "</td></tr>";
  }
  text += "</table>";
  return text;
}

// ---- The commands' bodies --------------------------------------------------------------------

void Form1::CreateCommands() {
  // Window shortcuts come before the focused field sees the key, so they pass by its digit
  // filter: no beep, no change of the text, no recalculation.
  for (const CommandSpec& row : kCommands) {
    if (!*row.keys) continue;
    auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(row.keys)), this);
    shortcut->setContext(Qt::WindowShortcut);
    const Command command = row.command;
    connect(shortcut, &QShortcut::activated, this, [this, command] { Run(command); });
  }
  for (QLabel* label : {lbl幅, lbl中立軸, lbl底径, lbl本体外径, lbl最大外径, lbl底丈寸法}) {
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label, &QWidget::customContextMenuRequested, this,
            [this, label](const QPoint& pos) { ShowCommandMenu(label->mapToGlobal(pos), label); });
  }
  // The PCD field's own menu (the toolkit's, in Japanese) with PCD をチェーンから… below it.
  txtPCD->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(txtPCD, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    QMenu* menu = txtPCD->createStandardContextMenu(pos);
    menu->setObjectName(QStringLiteral("PcdMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    const CommandSpec& chain = CommandRow(Command::ChainPcd);
    connect(menu->addAction(Q(MenuText(chain.caption, chain.mnemonic))), &QAction::triggered, this,
            [this] { Run(Command::ChainPcd); });
    menu->popup(txtPCD->viewport()->mapToGlobal(pos));
  });
}

void Form1::ShowCommandMenu(QPoint globalPos, const QLabel* label) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("CommandMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  FillCommandMenu(menu, *this, label);
  menu->popup(globalPos);
}

void Form1::Run(Command command) {
  switch (command) {
    case Command::Open: OpenDesign(); break;
    case Command::Recent: break;  // a submenu, no key
    case Command::Save: SaveDesign(); break;
    case Command::SaveAs: SaveDesignAs(); break;
    case Command::ExportDrawing: ExportDrawing(); break;
    case Command::Print: PrintDesign(); break;
    case Command::PageSetup: PageSetup(); break;
    case Command::Quit: cmd終了_Click(); break;
    case Command::CopyDesign: CopyDesign(); break;
    case Command::CopyResult: break;  // a submenu, no key
    case Command::BendSettings: BendSettings(); break;
    case Command::ProcessSettings: ProcessSettings(); break;
    case Command::ChainPcd: ChainPcd(); break;
    case Command::Compare: CompareDesign(); break;
    case Command::Sweep: OpenSweep(); break;
    // The buttons' own actions.
    case Command::ZoomIn: cmd拡大_Click(); break;
    case Command::ZoomOut: cmd縮小_Click(); break;
    case Command::Help: ShowHelp(); break;
    case Command::About: ShowAbout(); break;
  }
}

void Form1::CopyResult(const ResultColumn& result) {
  for (ResultLabel* label : {lbl幅, lbl中立軸, lbl底径, lbl本体外径, lbl最大外径, lbl底丈寸法})
    if (label->objectName() == Q(result.label)) CopyValue(*label);
}

QDateTime Form1::Now() const {
  return services_.now ? services_.now() : QDateTime::currentDateTime();
}

// "liner-E-2026-12-20": the type and the date, for the printer's document and the design file.
QString Form1::DocumentName(const QDateTime& now) const {
  return QStringLiteral("liner-%1-%2")
      .arg(QChar(opb真円->Value() ? u'E' : u'H'))
      .arg(now.date().toString(QStringLiteral("yyyy-MM-dd")));
}

// The design as the window shows it: the results are those of the last cycle, which the labels
// show.
DesignRecord Form1::CurrentDesign() const {
  DesignRecord design;
  design.trueCircle = opb真円->Value();
  design.texts = Texts();
  design.results = results_;
  design.bend = bend_.bend;
  design.warnings = warnings_;
  design.chain = chain_;
  const DesignFigures figures = Figures();
  design.job = figures.job;
  design.tolerances = figures.tolerances;
  design.material = processSetting_.material;
  if (process_) design.process = *process_;
  return design;
}

namespace {

// The page's 日付: its date where one is set, else `now` to the minute.
std::string PageDateText(const ReportExtras& extras, const QDateTime& now) {
  return extras.date ? DateText(*extras.date)
                     : now.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
}

// When the page's PDF is created: at its date where one is set, else now (none).
std::optional<std::int64_t> CreatedAt(const ReportExtras& extras) {
  return extras.date ? std::optional(extras.date->seconds) : std::nullopt;
}

// The export dialog's row, showing the blank's settings `blank`.
ExportFields BlankFields(const BlankSettings& blank) {
  ExportFields fields;
  fields.textLabel = kBlankWidthLabel;
  fields.text = blank.width;
  fields.maxLength = kBlankWidthLength;
  fields.choiceLabel = kBendLinesLabel;
  fields.choices.assign(kBendLineCaptions.begin(), kBendLineCaptions.end());
  fields.choice = static_cast<std::size_t>(blank.bendLines);
  return fields;
}

BendLines BendLinesOfChoice(std::size_t choice) {
  return choice < kBendLineCaptions.size() ? static_cast<BendLines>(choice) : BendLines::Full;
}

}  // namespace

ReportExtras Form1::PageExtras() const {
  ReportExtras extras;
  extras.programName = std::string(kProgramName);
  extras.programVersion = Version();
  extras.blankWidth = BlankWidthMm(blank_.value_or(BlankSettings{}));
  extras.bendLines = blank_.value_or(BlankSettings{}).bendLines;
  extras.drawingNumber = DrawingNumber();
  extras.date = pageDay_.empty() ? services_.sourceDate : PageDay(pageDay_);
  return extras;
}

std::string Form1::DrawingNumber() const {
  if (file_.empty()) return {};
  return QFileInfo(QFile::decodeName(QByteArray::fromStdString(file_)))
      .completeBaseName()
      .toStdString();
}

QString Form1::DesignName() const {
  if (file_.empty()) return DocumentName(Now());
  return Q(DrawingNumber());
}

void Form1::SetBlank(const BlankSettings& blank) {
  // A design without the settings that keeps them as they were goes on without them.
  if (!blank_ && blank == BlankSettings{}) return;
  blank_ = blank;
  UpdateProcess(Texts());  // the force is over the blank's width
  if (!file_.empty()) UpdateModified(Texts());
  StateChanged();
}

void Form1::CopyDesign() {
  const DesignRecord design = CurrentDesign();
  auto* data = new QMimeData;
  data->setText(Q(DesignText(design)));
  data->setHtml(Q(DesignHtml(design)));
  QGuiApplication::clipboard()->setMimeData(data);
}

void Form1::CopyValue(const QLabel& label) {
  auto* data = new QMimeData;
  data->setText(label.text());
  data->setHtml(Q(ValueHtml(label.text().toStdString())));
  QGuiApplication::clipboard()->setMimeData(data);
}

void Form1::PrintDesign() {
  if (!services_.printer) return;
  const DesignRecord design = CurrentDesign();
  const QDateTime now = Now();
  const ReportExtras extras = PageExtras();
  std::string error;
  const auto outcome = services_.printer->Print(
      DesignName().toStdString(),
      [&](PageCanvas& canvas) { DrawReport(canvas, design, PageDateText(extras, now), extras); },
      CreatedAt(extras), error);
  if (outcome == PrintService::Outcome::Failed && services_.messageBox)
    services_.messageBox->Show(MessageBox::Kind::Warning, "印刷", "印刷できません: " + error);
}

void Form1::PageSetup() {
  if (services_.printer) services_.printer->PageSetup();
}

// The report page, as printed, made in memory and written whole or not at all.
bool Form1::SavePdf(const std::string& path) {
  const DesignRecord design = CurrentDesign();
  const QDateTime now = Now();
  std::string error;
  const ReportExtras extras = PageExtras();
  // Titled by the design's name, as the file is offered and as the printer names its document.
  const auto pdf = PdfDocument(
      kA4Landscape, DesignName().toStdString(), ProgramText(extras),
      [&](PageCanvas& canvas) { DrawReport(canvas, design, PageDateText(extras, now), extras); },
      error, CreatedAt(extras));
  if (pdf && WriteFileAtomically(path, pdf->toStdString(), error)) return true;
  if (services_.messageBox)
    services_.messageBox->Show(MessageBox::Kind::Warning, kExportTitle,
                               CannotWriteText(path, JapaneseReason(error)));
  return false;
}

void Form1::ShowHelp() {
  if (services_.messageBox)
    services_.messageBox->Show(MessageBox::Kind::Information, "ヘルプ", HelpText());
}

void Form1::ShowAbout() {
  if (services_.messageBox) services_.messageBox->ShowAbout(kAboutTitle, AboutText());
}

// Ctrl+E: the drawing of the current design as last drawn, in millimetres, to a DXF or SVG
// file, or its report page to a PDF file, by the extension of the name chosen, with the blank's
// width and bend lines the dialog shows (the design's, which it keeps as chosen); runs no cycle.
void Form1::ExportDrawing() {
  if (!services_.saveFileDialog) return;
  const bool trueCircle = opb真円->Value();
  ExportFields fields = BlankFields(blank_.value_or(BlankSettings{}));
  fields.dateLabel = kPageDateLabel;
  fields.date = pageDay_;
  // The width is checked as it is typed: the field takes only digits and one point, but they
  // may still make no width (0, "."), and the dialog then refuses to save, saying why.
  fields.textProblem = [](const std::string& width) {
    return CheckBlankWidth(width) ? std::string(kBlankWidthProblem) : std::string();
  };
  fields.dateProblem = [](const std::string& day) {
    return day.empty() || PageDay(day) ? std::string() : std::string(kPageDateProblem);
  };
  const std::string path = services_.saveFileDialog->AskExportPath(
      kExportTitle, StartFolder(), (DesignName() + QStringLiteral(".dxf")).toStdString(),
      "DXF (*.dxf);;SVG (*.svg);;PDF (*.pdf)", fields);
  if (path.empty()) return;
  RememberFolder(path);
  const auto tell = [this](const std::string& text) {
    if (services_.messageBox)
      services_.messageBox->Show(MessageBox::Kind::Warning, kExportTitle, text);
  };
  const BlankSettings chosen{fields.text, BendLinesOfChoice(fields.choice)};
  if (CheckBlankWidth(chosen.width)) {
    // A dialog that let such a width through.
    tell(std::string("板幅: ") + kBlankWidthProblem + ": 「" + chosen.width + "」");
    return;
  }
  if (!fields.date.empty() && !PageDay(fields.date)) {
    tell(std::string("日付: ") + kPageDateProblem + ": 「" + fields.date + "」");
    return;
  }
  SetBlank(chosen);
  pageDay_ = fields.date;
  const std::size_t dot = path.rfind('.');
  const QString suffix =
      dot == std::string::npos ? QString() : QString::fromStdString(path.substr(dot)).toLower();
  if (suffix == u".pdf") {
    SavePdf(path);
    return;
  }
  if (suffix != u".dxf" && suffix != u".svg") {
    tell("名前の最後を .dxf か .svg か .pdf にしてください: " + path);
    return;
  }
  CadOptions options;
  options.blankWidth = BlankWidthMm(chosen);
  options.bendLines = chosen.bendLines;
  options.drawingNumber = DrawingNumber();
  options.neutralLine = NeutralLineRule(bend_.bend);
  const CadDrawing drawing = CadDrawingOf(trueCircle, Texts(), state_, options);
  std::string error;
  // The DXF writer is in the output module, loaded at the first export to DXF.
  const WindowOutput* output = suffix == u".dxf" ? LoadWindowOutput(error) : nullptr;
  if (suffix == u".dxf" && !output) {
    tell(CannotWriteText(path, error));
    return;
  }
  if (!WriteFileAtomically(path, output ? output->dxfOf(drawing) : SvgOf(drawing), error)) {
    tell(CannotWriteText(path, JapaneseReason(error)));
    return;
  }
  if (drawing.leftOut > 0) {
    tell(path + ": 座標が有限でない " + std::to_string(drawing.leftOut) + " 個の図形を省きました");
  }
}

// A command key that reached a field's own key handling (a field may claim a key such as
// Ctrl+E before the window's shortcuts see it): run its command instead.
bool Form1::CommandKey(const QKeyEvent& event) {
  // The commands' keys, read from their text once: a key press only compares.
  static const std::array<QKeySequence, kCommands.size()> keys = [] {
    std::array<QKeySequence, kCommands.size()> read;
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
      if (*kCommands[i].keys) read[i] = QKeySequence(QString::fromLatin1(kCommands[i].keys));
    }
    return read;
  }();
  const QKeySequence pressed(event.keyCombination());
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    if (!keys[i].isEmpty() && keys[i] == pressed) {
      Run(kCommands[i].command);
      return true;
    }
  }
  return false;
}

}  // namespace liner
