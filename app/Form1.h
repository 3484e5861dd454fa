// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1: the calculator's one window and the owner of all its state.
//
// How it fits together. The window holds the thirty controls of the control table
// (ControlTable.h, whose fields and results are the rows of cycle/Fields.h) and the form-level
// state: the view state, the angle in radians (角度) and the radii as last measured (rrr, rrrr),
// kept in a CycleState, and the six results of the last cycle (a Dimensions); the back buffer
// is a class of its own (BackBuffer.h). Each field's Change, KeyDown and KeyPress go to the
// handlers of its name (txt偏芯量_Change ...) from its row of the fields' table, which has a row
// for each field of cycle/Fields.h (ConnectEvents). Every change of an
// input text, every click of a profile-type option and every zoom runs the recalculation cycle
// 計算: it opens the back buffer, runs the one cycle of cycle/ on it (clear, draw the selected
// profile through drawing/, which may measure the radii, then the calculation of calc/ from the
// texts read through Val), keeps the results and shows them in the six labels. liner-calc and the
// benchmark run the same cycle. Form_Load sets the defaults, shows the window maximised and leads
// the user through the startup dialogue. The layers below (cycle/, calc/, drawing/, platform/)
// are pure; the dialog, key and sound services come in through Form1Services, so tests can script
// the dialogue, read the keys and count the beeps, and find the controls by their object names.
//
// The results leave the window through the commands of app/Commands.h, on keys taken before
// the fields' digit filter and in a context menu: the design (the results as the last cycle left
// them) is copied as text or printed through the report page of report/, drawn by the same
// drawing code at true scale, and a result label's menu copies its one value. Ctrl+E exports
// the drawing for CAD through cad/ (the same drawing in millimetres, DXF or SVG) or the report
// page as PDF; its dialog also sets the flat blank's width and bend lines, which the design
// keeps with its file, and the page's drawing number is the file's name. The design itself is
// opened and saved as a design file of design-file/ (Ctrl+O, Ctrl+S, Ctrl+Shift+S, the recent
// files, a file dropped on the window, a file named on the command line): opening sets the type and
// the texts as typing would, but runs one cycle for them all, after the view is zoomed as the file
// says; the window remembers the file, its title names it and marks a design that differs from it,
// and closing, or opening another over a typed design no file holds, asks before such changes
// are lost. Each cycle also finds the design's warnings (warnings/). The shop's numbers of shop/
// come in through two dialogs (ShopDialogs.h): 曲げ条件… sets the K-factor the developed length is
// measured with (typed, or from a bend table for each design's thickness and R/t; remembered for
// new designs), and PCD をチェーンから… types the PCD that a chain's pitch and teeth give into
// txtPCD; a K other than 0.5 is named in the title and in lbl中立軸's tooltip and description.
// 材料と曲げ加工… (ProcessDialog.h) chooses the material and the press, which the design keeps
// with its file: the process at the press brake is computed after every cycle and printed as the
// report's second page.
//
// The program shows the form inside MainWindow (MainWindow.h: the menu bar above it, the status
// line below); the form does what belongs to the top level (title, mark, maximised) to window().
//
// The window's files, one job each: Form1.cpp the construction, the cycle, the controls' events
// and the keys; ControlFactory.cpp the controls made and styled from the control table, and their
// fonts; BackBuffer.{h,cpp} the back buffer, a class of its own: the image, the lit area, the
// surfaces the drawing goes to, the scope that opens it for drawing, and the window's paint from
// it; Startup.cpp Form_Load and the startup dialogue; Commands.cpp the commands' bodies beside
// their table, CommandMenus.cpp the menus made from it; DesignFiles.cpp opening and saving
// designs, the recent files, the title, the question before changes are lost, and the files
// dropped on the window; ShopDialogs.cpp the dialogs of the shop's numbers, ShopData.cpp their
// commands and what the window shows of them; ProcessDialog.cpp the dialog of the press brake,
// ProcessData.cpp its command and the process of the design; Comparisons.cpp the commands
// 比較… and スイープ…, with their window and dialog in CompareWindow.cpp and SweepDialog.cpp and
// the variants kept in Variants.cpp; MainWindow.cpp and StatusLine.cpp the window around the
// form.
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/Controls.h"
#include "app/ShopDialogs.h"
#include "app/Variants.h"
#include "cycle/Cycle.h"
#include "cycle/Fields.h"
#include "design-file/DesignFile.h"
#include "design-file/Figures.h"
#include "platform/Dialogs.h"
#include "platform/Surface.h"
#include "report/Report.h"
#include "warnings/DesignWarnings.h"

#include <QPointer>

class QMenu;

namespace liner {

class BackBuffer;
class CompareWindow;
class SweepDialog;

struct Form1Services {
  InputBox* inputBox = nullptr;
  SendKeys* sendKeys = nullptr;
  Beep beep;
  std::function<void()> end;              // ends the program at once
  Surface* observer = nullptr;            // receives every drawing operation as well
  std::function<void()> onCycleComplete;  // after each recalculation cycle
  SaveFileDialog* saveFileDialog = nullptr;
  MessageBox* messageBox = nullptr;
  PrintService* printer = nullptr;
  std::function<QDateTime()> now;  // the clock of the report's date; the system's when unset
  // The report's date where no day is chosen in the export dialog: SOURCE_DATE_EPOCH's moment
  // (main reads it), so that the page and its PDF are the same bytes whenever made; none: now.
  std::optional<PageDate> sourceDate;
  // Where the recent design files and the folder the file dialogs last used are remembered
  // between runs; none: no recent files, and the folder for the session only. The default K of
  // new designs (a K given, or a bend table's path) is kept there too.
  QSettings* settings = nullptr;
  // 曲げ条件… and PCD をチェーンから…; none: the commands do nothing.
  ShopDialogs* shopDialogs = nullptr;
};

class Form1 : public QWidget {
 public:
  explicit Form1(Form1Services services);
  ~Form1() override;

  // The startup sequence: defaults, show maximised, graph paper, the startup dialogue, the
  // first recalculation, the focus in txt偏芯量. With `designPath`, the design file is opened in
  // place of the dialogue; a file that cannot be opened is said so, and the dialogue follows.
  void Form_Load(const std::string& designPath = {});

  // The control collection, in creation order.
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  QWidget* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }

  const CycleState& State() const { return state_; }
  // The six results of the last cycle, which the labels show (empty before the first).
  const Dimensions& Results() const { return results_; }
  // The back buffer as last drawn, at the window's origin: it reaches as far right and down as
  // the drawing has lit (the window is background beyond it), and is null until the first
  // drawing.
  const QImage& BackBuffer() const;

  // The design as a design file holds it: the type, the texts, the zoom steps the view accepted
  // since the start (or since the file it came from), the results of the last cycle.
  DesignFile CurrentDesignFile() const;
  // The design's K and its source as the last cycle measured the developed length with them,
  // and the warnings about its bend; the chain the PCD came from, while the PCD is its.
  const BendOutcome& Bend() const { return bend_; }
  const std::optional<Chain>& PcdChain() const { return chain_; }
  // The design's warnings as the last cycle found them (warnings/).
  const std::vector<DesignWarning>& Warnings() const { return warnings_; }

  // For the menus made from the command table (CommandMenus.cpp) and the main window around the
  // form (MainWindow.h): a command run, the recent files' submenu filled, a result copied as its
  // label shows it, and what the status line shows: the design file ("" for none), whether the
  // design differs from it, and whether it is more than a new window's.
  void Run(Command command);
  void FillRecentMenu(QMenu* menu);
  void CopyResult(const ResultColumn& result);
  const std::string& DesignPath() const { return file_; }
  bool Modified() const;
  bool DiffersFromEmptyDesign() const;
  // Called whenever what the status line shows may have changed: after each cycle, and when the
  // design file, the title or the modified mark change.
  std::function<void()> onStateChanged;
  // The window is asked to close: true, and the program ended, unless the user keeps the design.
  bool MayClose();
  // The design's material and press, and the process the last cycle gave them (none without a
  // material).
  const ProcessSetting& Process() const { return processSetting_; }
  const std::optional<ProcessOutcome>& ProcessOfDesign() const { return process_; }
  // The design's tolerance classes as its file keeps them, and what its set and classes give
  // now: the set's figures, and the tolerances where the classes are the built-in table's (a
  // design of the shop's own table shows none); nothing without a set or a class.
  const std::optional<ToleranceClasses>& ToleranceClassesOfDesign() const { return tolerance_; }
  DesignFigures Figures() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The procedures of the window.
  void 計算();
  void 描画();
  void 方眼紙();
  void xy軸();
  void 拡大();
  void 縮小();
  // A zoom by `factor`, kept as `step` ("+" or "-") where the view accepts it; past the steps a
  // design file keeps, refused and said.
  void ZoomStep(double factor, char step);

  // Event handlers.
  void txt偏芯量_Change();
  void txt半径R_Change();
  void txt角度_Change();
  void txtライナー厚_Change();
  void txt直線部_Change();
  void txtPCD_Change();
  void opb真円_Click();
  void opb横偏芯_Click();
  void cmd終了_Click();
  void cmd拡大_Click();
  void cmd縮小_Click();
  void Form_MouseDown(int button, int shift, float x, float y);

  void txt偏芯量_KeyDown(int& keyCode, int shift);
  void txt半径R_KeyDown(int& keyCode, int shift);
  void txt角度_KeyDown(int& keyCode, int shift);
  void txtライナー厚_KeyDown(int& keyCode, int shift);
  void txt直線部_KeyDown(int& keyCode, int shift);
  void txtPCD_KeyDown(int& keyCode, int shift);
  void txt偏芯量_KeyPress(int& keyAscii);
  void txt半径R_KeyPress(int& keyAscii);
  void txt角度_KeyPress(int& keyAscii);
  void txtライナー厚_KeyPress(int& keyAscii);
  void txt直線部_KeyPress(int& keyAscii);
  void txtPCD_KeyPress(int& keyAscii);

  // The commands of the key table and the context menu.
  void CreateCommands();
  // The commands' menu; on a result label (`label`) with この値をコピー beside 結果をコピー.
  void ShowCommandMenu(QPoint globalPos, const QLabel* label = nullptr);
  void CopyDesign();
  // The label's value alone, as it shows it: as text, and as HTML for a spreadsheet.
  void CopyValue(const QLabel& label);
  void PrintDesign();
  void PageSetup();
  // The report page as a PDF file at `path`; false, with the reason told, when it is not written.
  bool SavePdf(const std::string& path);
  void ShowHelp();
  void ShowAbout();
  DesignRecord CurrentDesign() const;
  // What the report page shows besides the design: the program and its version, the blank's
  // width, the drawing number and the page's date where it is not now.
  ReportExtras PageExtras() const;
  // 図番: the design file's name without its folder and extension; "" without a file.
  std::string DrawingNumber() const;
  // The name the design's other files are offered under, without an extension: the drawing
  // number, or without a file the type and the date (DocumentName). Also the printer's
  // document and the PDF's title.
  QString DesignName() const;
  // Takes the blank's settings chosen in the export dialog into the design.
  void SetBlank(const BlankSettings& blank);
  QDateTime Now() const;
  // The type and the date, "liner-E-2026-12-20": the printer's document, the design file's name.
  QString DocumentName(const QDateTime& now) const;
  // Runs the command whose key `event` is, for a key a field claimed before the window's
  // shortcuts saw it (Ctrl+E is the end of the line on some platforms). True when it was one.
  bool CommandKey(const QKeyEvent& event);
  // Writes the drawing of the current design, as last drawn, to a DXF or SVG file in
  // millimetres, or its report page to a PDF file (by the extension of the name chosen); runs no
  // cycle and changes no state.
  void ExportDrawing();

  // The shop's numbers (ShopData.cpp): 曲げ条件…, PCD をチェーンから…, the default K of new
  // designs in the settings, and K in the title and in lbl中立軸's tooltip and description.
  void BendSettings();
  void ChainPcd();
  void LoadBendDefault();
  void RememberBend(const std::string& tablePath);
  // lbl中立軸's and lbl幅's notes: K where it is not 0.5 and the bend's warnings, and each one's
  // general tolerance (or why it has none) where the design names a class.
  void ShowNotes();
  // " — K 0.42" where K is not 0.5, else "".
  QString KTitle() const;

  // The press brake (ProcessData.cpp): 材料と曲げ加工…, the shop's material table kept in the
  // settings, and the process of a design whose fields hold `texts`.
  void ProcessSettings();
  void LoadMaterialTable();
  ProcessDesign ProcessDesignOf(const FieldTexts& texts) const;
  void UpdateProcess(const FieldTexts& texts);
  // The designs side by side and swept (Comparisons.cpp): 比較… pins the design as a variant
  // and shows the comparison window; a variant opened back replaces the design (after the
  // question, where changes would be lost); スイープ… opens its dialog on the design.
  void CompareDesign();
  void OpenVariant(const Variant& variant);
  void OpenSweep();

  // The design files (DesignFiles.cpp).
  void OpenDesign();    // Ctrl+O
  bool SaveDesign();    // Ctrl+S: to its file, or as SaveDesignAs the first time
  bool SaveDesignAs();  // Ctrl+Shift+S
  void OpenRecent(const std::string& path);
  // Reads the design file at `path`; a file that cannot be opened is told, and gives none.
  std::optional<DesignFile> ReadDesign(const std::string& path);
  // Reads and loads the file; false when it could not be opened (the design is as it was).
  bool OpenDesignFile(const std::string& path);
  // Sets the type and the texts without a cycle each, zooms the view from the start as the
  // design says, runs one cycle, and tells which stored results the cycle did not give.
  void LoadDesign(const DesignFile& design, const std::string& path);
  // The same without the message and the recent files: the window then holds the file `path`
  // ("" for none) as `saved`, which the modified mark compares with.
  void SetDesign(const DesignFile& design, const std::string& path, const DesignFile& saved);
  bool WriteDesign(const std::string& path);
  // Before the window closes or the design is replaced: true when it may go (nothing unsaved, or
  // saved, or the user discards it); false to keep it. MayDiscardChanges asks only about a
  // design that came from or went to a file; MayReplaceDesign, before another is opened, also
  // about one no file holds that is more than a new window's.
  bool MayDiscardChanges();
  bool MayReplaceDesign();
  void StateChanged();
  void UpdateTitle();
  void UpdateModified(const FieldTexts& texts);
  void AddRecent(const std::string& path);
  std::vector<std::string> RecentDesigns() const;
  void SetRecentDesigns(const std::vector<std::string>& paths);
  // Where the file dialogs start: the folder last used, or the user's documents folder.
  std::string StartFolder() const;
  void RememberFolder(const std::string& path);

  void CreateControls();
  // Hands each control's events to the procedure of that name (txt偏芯量_Change ...), the
  // fields' from a table with a row for each field of cycle/Fields.h.
  void ConnectEvents();
  void SetResultLabelsVisible(bool visible);
  void AskType(bool& askFields);
  void AskFields();
  void ShowResults(const Dimensions& results);
  FieldTexts Texts() const;
  // Up and Down move to the previous or next control in tab order.
  void ArrowKeys(int keyCode);
  // Only digits, the point and Backspace pass; Enter moves on.
  void DigitFilter(int& keyAscii, bool beepOnRefusal);

  Form1Services services_;
  std::vector<QWidget*> controls_;
  CycleState state_;
  Dimensions results_;  // of the last cycle, as the labels show them
  // The back buffer every cycle draws on and the window is painted from (BackBuffer.h); every
  // drawing operation goes to the observer as well.
  std::unique_ptr<liner::BackBuffer> back_;
  // Whether the last right button press fell inside the plot area, where it zooms out and opens
  // no context menu (the plot area may have shrunk away from the point by the time the menu
  // event comes).
  bool rightPressInPlotArea_ = false;

  // The design file: its path ("" for none), the design as it holds it (type, texts, the zoom as
  // the view accepted it), the zoom steps accepted since the start or since it was opened, and
  // while a design is being set, the cycles its texts would run held back.
  std::string file_;
  DesignFile saved_;
  std::string zoom_;
  // The flat blank's settings of the design (from its file, or chosen in the export dialog).
  std::optional<BlankSettings> blank_;
  // The report page's day chosen in the export dialog ("YYYY-MM-DD"), for every page printed or
  // exported after it; "" for none.
  std::string pageDay_;
  // The design's set and tolerance classes, as its file keeps them.
  std::optional<SetInputs> set_;
  std::optional<ToleranceClasses> tolerance_;
  bool holdCycles_ = false;
  std::string lastFolder_;  // of the file dialogs, when no settings keep it

  // The bend: the setting (a K, or a bend table), and what it gave the design at the last cycle.
  // The chain the PCD was computed from, and the PCD text it gave: the chain is dropped once
  // the field holds another text.
  BendSetting bendSetting_;
  BendOutcome bend_;
  std::vector<DesignWarning> warnings_;
  // The material and press chosen (and the table the material is looked up in), and the process
  // they gave the design at the last cycle.
  ProcessSetting processSetting_;
  std::optional<ProcessOutcome> process_;
  std::optional<Chain> chain_;
  std::string chainPcd_;

  // The variants of 比較… (kept in the settings) and the windows of 比較… and スイープ… while
  // they are open.
  VariantList variants_;
  QPointer<CompareWindow> compare_;
  QPointer<SweepDialog> sweep_;

  // The controls the procedures address by name.
  TextBox* txt偏芯量 = nullptr;
  TextBox* txt半径R = nullptr;
  TextBox* txt角度 = nullptr;
  TextBox* txtライナー厚 = nullptr;
  TextBox* txt直線部 = nullptr;
  TextBox* txtPCD = nullptr;
  OptionButton* opb真円 = nullptr;
  OptionButton* opb横偏芯 = nullptr;
  QPushButton* cmd終了 = nullptr;
  QPushButton* cmd拡大 = nullptr;
  QPushButton* cmd縮小 = nullptr;
  ResultLabel* lbl幅 = nullptr;
  ResultLabel* lbl中立軸 = nullptr;
  ResultLabel* lbl底径 = nullptr;
  ResultLabel* lbl最大外径 = nullptr;
  ResultLabel* lbl本体外径 = nullptr;
  ResultLabel* lbl底丈寸法 = nullptr;
};

}  // namespace liner
