// SPDX-License-Identifier: GPL-3.0-or-later
// The window's design files: opening (Ctrl+O, the recent files, a file dropped on the window, a
// file named at start) and saving (Ctrl+S, Ctrl+Shift+S) through design/, the title that names
// the file and marks a design that differs from it, the question before such changes are lost,
// and where the file dialogs start.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "app/Commands.h"
#include "app/ControlFactory.h"
#include "app/Form1.h"
#include "app/Reasons.h"
#include "platform/AtomicFile.h"
#include "platform/Quote.h"

namespace liner {

namespace {

constexpr const char* kOpenTitle = "開く";
constexpr const char* kSaveTitle = "保存";
constexpr const char* kDesignFilter = "Varkel 設計ファイル (*.liner);;すべてのファイル (*)";
// A design file is opened only by a name that is UTF-8, so it is saved only under one.
constexpr const char* kNameNotUtf8 =
    "名前が UTF-8 ではありません（設計ファイルは UTF-8 の名前でしか開けません）";
// The settings' keys.
const QString kRecentKey = QStringLiteral("designs/recent");
const QString kFolderKey = QStringLiteral("dialogs/folder");

QString NameOf(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}
std::string PathOf(const QString& name) { return QFile::encodeName(name).toStdString(); }

// A path as a message shows it: whole, a byte that is not UTF-8 or a control character as \xNN.
std::string Shown(const std::string& path) { return "「" + Escaped(path) + "」"; }

// The design file among dropped data: one local file whose name ends in .liner.
std::string DroppedDesign(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return {};
  const QString name = url.toLocalFile();
  if (!name.endsWith(QString::fromUtf8(kDesignFileExtension), Qt::CaseInsensitive)) return {};
  return PathOf(name);
}

}  // namespace

DesignFile Form1::CurrentDesignFile() const {
  DesignFile design;
  design.trueCircle = opb真円->Value();
  design.texts = Texts();
  design.zoom = zoom_;
  design.blank = blank_;
  design.results = results_;
  design.bend = bend_.bend;
  design.chain = chain_;
  design.set = set_;
  design.tolerance = tolerance_;
  const DesignRecord shown = CurrentDesign();
  design.job = shown.job;
  design.tolerances = shown.tolerances;
  design.material = ChoiceOf(processSetting_, process_);
  design.press = PressOf(processSetting_);
  if (process_ && process_->sheet) design.process = process_->sheet;
  return design;
}

// ---- Opening ---------------------------------------------------------------------------------

std::optional<DesignFile> Form1::ReadDesign(const std::string& path) {
  DesignReading read = ReadDesignFile(path);
  if (!read.design && services_.messageBox)
    services_.messageBox->Show(MessageBox::Kind::Warning, kOpenTitle,
                               Shown(path) + "を開けません: " + JapaneseText(read.problem));
  return std::move(read.design);
}

bool Form1::OpenDesignFile(const std::string& path) {
  const std::optional<DesignFile> design = ReadDesign(path);
  if (!design) return false;
  LoadDesign(*design, path);
  return true;
}

void Form1::LoadDesign(const DesignFile& design, const std::string& path) {
  SetDesign(design, path, design);
  AddRecent(path);
  const std::vector<const ResultColumn*> changed = ChangedResults(design.results, results_);
  if (!changed.empty() && services_.messageBox) {
    std::string names;
    for (const ResultColumn* result : changed)
      names += (names.empty() ? "" : "、") + std::string(result->caption);
    services_.messageBox->Show(MessageBox::Kind::Warning, kOpenTitle,
                               Shown(path) + "に保存されていた結果と計算した結果が違います: " +
                                   names + "（計算した結果を表示します）");
  }
}

void Form1::SetDesign(const DesignFile& design, const std::string& path, const DesignFile& saved) {
  // As typed, but without a cycle for each text: each change still does what typing does (the
  // angle's change keeps its radians), then one cycle runs for them all.
  holdCycles_ = true;
  // The design's K as its file keeps it (a table's row stays that row's K and source); the
  // chain once the PCD is set, so that the PCD's change keeps it.
  bendSetting_ = BendSetting{design.bend, nullptr};
  (design.trueCircle ? opb真円 : opb横偏芯)->SetValue(true);
  // Each text is set as the startup dialogue sets an answer, the cursor before its first
  // character: a design text's line break then stays below, out of sight, as in a new window.
  txt偏芯量->SetText(Q(design.texts.偏芯量));
  txt半径R->SetText(Q(design.texts.半径R));
  txt角度->SetText(Q(design.texts.角度));
  txtライナー厚->SetText(Q(design.texts.ライナー厚));
  txt直線部->SetText(Q(design.texts.直線部));
  txtPCD->SetText(Q(design.texts.PCD));
  chain_ = design.chain;
  chainPcd_ = design.texts.PCD;
  // The view from the start, zoomed as the file says: the very view that was saved.
  zoom_ = AcceptedZoom(design.zoom, state_.view);
  blank_ = design.blank;
  set_ = design.set;
  tolerance_ = design.tolerance;
  // The material and the press as the file keeps them, looked up in the window's table.
  processSetting_.material = design.material ? design.material->name : std::string();
  processSetting_.fromTable = design.material ? design.material->table : std::string();
  processSetting_.press = design.press;
  holdCycles_ = false;
  file_ = path;
  saved_ = saved;
  saved_.zoom = &saved == &design ? zoom_ : AcceptedZoom(saved.zoom);
  window()->setWindowModified(false);
  UpdateTitle();
  計算();
}

void Form1::OpenDesign() {
  if (!services_.saveFileDialog || !MayReplaceDesign()) return;
  const std::string path =
      services_.saveFileDialog->AskOpenPath(kOpenTitle, StartFolder(), kDesignFilter);
  if (path.empty()) return;
  RememberFolder(path);
  OpenDesignFile(path);
}

void Form1::OpenRecent(const std::string& path) {
  if (!MayReplaceDesign()) return;
  if (!QFileInfo::exists(NameOf(path))) {
    std::vector<std::string> recent = RecentDesigns();
    recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
    SetRecentDesigns(recent);
    if (services_.messageBox)
      services_.messageBox->Show(MessageBox::Kind::Warning, kOpenTitle,
                                 Shown(path) + "はもうありません。一覧から外しました。");
    return;
  }
  OpenDesignFile(path);
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedDesign(event->mimeData()).empty()) event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event) {
  const std::string path = DroppedDesign(event->mimeData());
  if (path.empty()) return;
  event->acceptProposedAction();
  // Opened once the drop is over: the question and the messages are dialogs of their own.
  QTimer::singleShot(0, this, [this, path] {
    if (MayReplaceDesign()) OpenDesignFile(path);
  });
}

// ---- Saving ----------------------------------------------------------------------------------

bool Form1::WriteDesign(const std::string& path) {
  const DesignFile design = CurrentDesignFile();
  std::string error;
  if (!IsUtf8(path))
    error = kNameNotUtf8;
  else if (const auto problem = CheckDesign(design))
    error = JapaneseText(*problem);
  else if (!WriteFileAtomically(path, DesignJson(design), error))
    error = error.empty() ? std::string("書き込めません") : JapaneseReason(error);
  if (!error.empty()) {
    // The design and its modified mark stay as they were; so does the old file.
    if (services_.messageBox)
      services_.messageBox->Show(MessageBox::Kind::Warning, kSaveTitle,
                                 CannotWriteText(path, error));
    return false;
  }
  file_ = path;
  saved_ = design;
  window()->setWindowModified(false);
  UpdateTitle();
  AddRecent(path);
  return true;
}

bool Form1::SaveDesign() {
  if (file_.empty()) return SaveDesignAs();
  return WriteDesign(file_);
}

bool Form1::SaveDesignAs() {
  if (!services_.saveFileDialog) return false;
  std::string path = services_.saveFileDialog->AskSavePath(
      "名前を付けて保存", StartFolder(),
      (DocumentName(Now()) + QString::fromUtf8(kDesignFileExtension)).toStdString(), kDesignFilter);
  if (path.empty()) return false;
  // A name without an extension gets the design file's, so that the desktop knows the file.
  const std::size_t slash = path.rfind('/');
  if (path.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos)
    path += kDesignFileExtension;
  RememberFolder(path);
  return WriteDesign(path);
}

// ---- The question, the title, the modified mark ----------------------------------------------

bool Form1::MayDiscardChanges() {
  if (file_.empty() || !Modified() || !services_.messageBox) return true;
  const std::string name = QFileInfo(NameOf(file_)).fileName().toStdString();
  switch (services_.messageBox->AskToSave("Varkel", "「" + name + "」への変更を保存しますか？")) {
    case MessageBox::Answer::Save: return SaveDesign();
    case MessageBox::Answer::Discard: return true;
    case MessageBox::Answer::Cancel: return false;
  }
  return false;
}

bool Form1::MayReplaceDesign() {
  if (!file_.empty()) return MayDiscardChanges();
  // A design no file holds is asked about once it is more than a new window's.
  if (!DiffersFromEmptyDesign() || !services_.messageBox) return true;
  switch (services_.messageBox->AskToSave(
      "Varkel", "この設計はファイルに保存されていません。開く前に保存しますか？")) {
    case MessageBox::Answer::Save: return SaveDesign();
    case MessageBox::Answer::Discard: return true;
    case MessageBox::Answer::Cancel: return false;
  }
  return false;
}

bool Form1::Modified() const { return window()->isWindowModified(); }

bool Form1::DiffersFromEmptyDesign() const {
  // The K is the default of new designs and goes on with them, so it alone is nothing to lose.
  const FieldTexts texts = Texts(), empty;
  bool same = opb真円->Value() && zoom_.empty() &&
              blank_.value_or(BlankSettings{}) == BlankSettings{} && !chain_;
  for (const InputField& field : kInputFields)
    same = same && texts.*field.text == empty.*field.text;
  return !same;
}

// "NAME[*] — Varkel" with a file (the toolkit shows the mark while the window is modified);
// "Varkel" without one; " — K 0.42" after either where the design's K is not 0.5.
void Form1::UpdateTitle() {
  if (file_.empty()) {
    window()->setWindowTitle(QStringLiteral("Varkel") + KTitle());
    StateChanged();
    return;
  }
  QString name = QFileInfo(NameOf(file_)).fileName();
  name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));  // a name's own [*] stays
  window()->setWindowTitle(name + QStringLiteral("[*] — Varkel") + KTitle());
  StateChanged();
}

void Form1::UpdateModified(const FieldTexts& texts) {
  bool same = opb真円->Value() == saved_.trueCircle && zoom_ == saved_.zoom &&
              blank_.value_or(BlankSettings{}) == BlankOf(saved_) && bend_.bend == saved_.bend &&
              chain_ == saved_.chain && set_ == saved_.set && tolerance_ == saved_.tolerance &&
              processSetting_.material == (saved_.material ? saved_.material->name : "") &&
              PressOf(processSetting_) == saved_.press;
  for (const InputField& field : kInputFields)
    same = same && texts.*field.text == saved_.texts.*field.text;
  if (Modified() != !same) {
    window()->setWindowModified(!same);
    StateChanged();
  }
}

// ---- The recent files and the dialogs' folder ------------------------------------------------

std::vector<std::string> Form1::RecentDesigns() const {
  std::vector<std::string> paths;
  if (!services_.settings) return paths;
  for (const QString& name : services_.settings->value(kRecentKey).toStringList())
    paths.push_back(PathOf(name));
  return paths;
}

void Form1::SetRecentDesigns(const std::vector<std::string>& paths) {
  if (!services_.settings) return;
  QStringList names;
  for (const std::string& path : paths) names << NameOf(path);
  services_.settings->setValue(kRecentKey, names);
}

void Form1::AddRecent(const std::string& path) {
  // The file's whole name, so that the list opens it from any working folder.
  const std::string whole = PathOf(QFileInfo(NameOf(path)).absoluteFilePath());
  std::vector<std::string> recent = RecentDesigns();
  recent.erase(std::remove(recent.begin(), recent.end(), whole), recent.end());
  recent.insert(recent.begin(), whole);
  if (recent.size() > kRecentDesigns) recent.resize(kRecentDesigns);
  SetRecentDesigns(recent);
}

void Form1::FillRecentMenu(QMenu* menu) {
  menu->setObjectName(QStringLiteral("RecentMenu"));
  const std::vector<std::string> recent = RecentDesigns();
  if (recent.empty()) menu->addAction(QStringLiteral("（なし）"))->setEnabled(false);
  for (std::size_t i = 0; i < recent.size(); ++i) {
    QString name = NameOf(recent[i]);
    name.replace(u'&', QStringLiteral("&&"));
    const std::string path = recent[i];
    connect(menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name)), &QAction::triggered,
            this, [this, path] { OpenRecent(path); });
  }
}

std::string Form1::StartFolder() const {
  QString folder =
      services_.settings ? services_.settings->value(kFolderKey).toString() : NameOf(lastFolder_);
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // A home without a documents folder: the dialog starts at home, not in the working folder.
  if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
  return PathOf(folder);
}

void Form1::RememberFolder(const std::string& path) {
  const QString folder = QFileInfo(NameOf(path)).absolutePath();
  lastFolder_ = PathOf(folder);
  if (services_.settings) services_.settings->setValue(kFolderKey, folder);
}

}  // namespace liner
