// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CompareWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ControlFactory.h"
#include "app/Reasons.h"
#include "platform/AtomicFile.h"
#include "platform/Quote.h"
#include "platform/Text.h"

namespace liner {

// Shows the list of design variants side by side in a table and lets the user act on the one whose
// column is selected. Two functions map between a variant's index and its table column, and the
// button handlers find their variant through that mapping. Handlers that change the list then call
// Refresh, which recomputes the comparison and rebuilds the table, so the list holds the data and
// the table is only a view of it. Copying and CSV export compute the comparison from the list
// again rather than reading table cells. File dialogs, name prompts and messages go through the
// services passed in.
int ColumnOfVariant(std::size_t index) {
  return index == 0 ? 2 : 3 + 2 * static_cast<int>(index - 1);
}

// The inverse of ColumnOfVariant. Columns 0 and 1 hold the caption and unit and belong to no
// variant, column 2 is the baseline, and later variants take two columns each. Columns 3 and 4
// both give index 1, and 5 gives (5 - 3) / 2 + 1 = 2. A column of -1 (no current cell) or one past
// the last variant gives nullopt.
std::optional<std::size_t> VariantOfColumn(int column, std::size_t variants) {
  if (column < 2) return std::nullopt;
  const std::size_t index = column == 2 ? 0 : static_cast<std::size_t>((column - 3) / 2 + 1);
  if (index >= variants) return std::nullopt;
  return index;
}

// Puts the window 8 pixels right of the form, pulled back where it would cross the screen's right
// or bottom edge. QRect::right() is the last pixel inside, hence the + 1. With a screen from 0 to
// 1919 and a width of 900, a form ending at 799 gives x = 808, while one ending at 1199 gives
// min(1208, 1020) = 1020. The final max keeps the top left corner on screen when the window is
// larger than it.
QPoint BesideTheForm(const QRect& form, const QSize& size, const QRect& screen) {
  constexpr int kGap = 8;
  const int x = std::min(form.right() + 1 + kGap, screen.right() + 1 - size.width());
  const int y = std::min(form.top(), screen.bottom() + 1 - size.height());
  return {std::max(x, screen.left()), std::max(y, screen.top())};
}

namespace {

QPushButton* Button(const char* text, const char* name, const char* description, QWidget* parent) {
  auto* button = new QPushButton(Q(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  // The "…" is only a visual cue, so it is dropped from the name a screen reader speaks.
  button->setAccessibleName(Q(text).remove(u'…'));
  button->setAccessibleDescription(Q(description));
  return button;
}

}  // namespace

CompareWindow::CompareWindow(VariantList& variants, CompareServices services, QWidget* parent)
    // A dialog's window, not modal: the window manager keeps it above the window it belongs to,
    // so that a click on the form does not bury it under the maximised window.
    : QWidget(parent, Qt::Dialog), variants_(variants), services_(std::move(services)) {
  setObjectName(QStringLiteral("CompareWindow"));
  setWindowTitle(Q(kCompareTitle) + QStringLiteral(" — Varkel"));
  setFont(DialogFont());
  setAccessibleName(Q("案の比較"));
  note_ = new QLabel(Q("列を選んでボタンで操作します。最初の列が基準で、色のついたセルは基準と"
                       "違います。「差」の列は結果の基準との差 (mm) です。"),
                     this);
  note_->setObjectName(QStringLiteral("compareNote"));
  note_->setWordWrap(true);
  note_->setAccessibleName(Q("比較の説明"));
  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("comparisonTable"));
  table_->setAccessibleName(Q("案の比較の表"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectItems);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->hide();
  baseline_ = Button("基準にする", "makeBaseline", "選んだ案を最初の列、基準にします", this);
  rename_ = Button("名前の変更…", "renameVariant", "選んだ案の名前を変えます", this);
  remove_ = Button("削除", "removeVariant", "選んだ案を比較から外します", this);
  openBack_ = Button("設計に戻す", "openVariant", "選んだ案をメインのウィンドウに開きます", this);
  copy_ =
      Button("コピー", "copyComparison", "比較の表を表計算に貼り付けられる形でコピーします", this);
  saveCsv_ = Button("CSV に保存…", "saveComparison", "比較の表を CSV ファイルに保存します", this);
  close_ = Button("閉じる", "closeComparison", "比較のウィンドウを閉じます（案は残ります）", this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {baseline_, rename_, remove_, openBack_, copy_, saveCsv_})
    buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note_);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
  connect(baseline_, &QPushButton::clicked, this, [this] { MakeBaseline(); });
  connect(rename_, &QPushButton::clicked, this, [this] { Rename(); });
  connect(remove_, &QPushButton::clicked, this, [this] { Remove(); });
  connect(openBack_, &QPushButton::clicked, this, [this] { OpenBack(); });
  connect(copy_, &QPushButton::clicked, this, [this] { Copy(); });
  connect(saveCsv_, &QPushButton::clicked, this, [this] { SaveCsv(); });
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  // Also fires when code moves the current cell, so the buttons follow Choose as well as clicks.
  connect(table_, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });
  resize(900, 640);
  // Must come last: it fills the table and sets the state of the buttons created above.
  Refresh();
}

void CompareWindow::Refresh() {
  // Read before clear(), which resets the current cell and with it the choice.
  const std::optional<std::size_t> chosen = Chosen();
  const Comparison comparison = CompareDesigns(ComparedDesigns(variants_.variants()));
  table_->clear();
  // The column count has to be set before the header labels, since labels beyond the existing
  // columns are ignored.
  table_->setColumnCount(static_cast<int>(comparison.header.size()));
  table_->setRowCount(static_cast<int>(comparison.rows.size()));
  QStringList header;
  for (const std::string& name : comparison.header) header << Q(name);
  table_->setHorizontalHeaderLabels(header);
  const QColor differs(QString::fromLatin1(kDiffersColour));
  for (std::size_t r = 0; r < comparison.rows.size(); ++r) {
    const ComparisonRow& row = comparison.rows[r];
    const int rowIndex = static_cast<int>(r);
    table_->setItem(rowIndex, 0, new QTableWidgetItem(Q(row.caption)));
    table_->setItem(rowIndex, 1, new QTableWidgetItem(Q(row.unit)));
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      const ComparisonCell& cell = row.cells[c];
      auto* item = new QTableWidgetItem(Q(cell.text));
      // Cells start after the caption and unit columns, so the header needs an entry at c + 2 for
      // each cell.
      const int column = static_cast<int>(c) + 2;
      if (!cell.text.empty() && (cell.difference || IsNumeric(cell.text)))
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // What a screen reader says: the column's name, the row's, the text and its unit, and
      // that it differs from the baseline.
      QString said = header[column] + QStringLiteral("、") + Q(row.caption) + QStringLiteral(": ") +
                     (cell.text.empty() ? Q("なし") : Q(cell.text)) +
                     (row.unit.empty() || cell.text.empty() ? QString() : u' ' + Q(row.unit));
      if (cell.differs) {
        item->setBackground(differs);
        if (!cell.difference) said += Q("（基準と違います）");
      }
      item->setData(Qt::AccessibleTextRole, said);
      table_->setItem(rowIndex, column, item);
    }
  }
  table_->resizeColumnsToContents();
  table_->resizeRowsToContents();
  // Restores the variant, not the exact cell: the selection returns to row 0 of that variant's
  // first column.
  if (chosen && *chosen < variants_.variants().size()) Choose(*chosen);
  UpdateButtons();
}

// Only the column counts, so a cell in any row selects the variant, and a caption or unit cell
// selects none.
std::optional<std::size_t> CompareWindow::Chosen() const {
  return VariantOfColumn(table_->currentColumn(), variants_.variants().size());
}

void CompareWindow::Choose(std::size_t index) { table_->setCurrentCell(0, ColumnOfVariant(index)); }

// The first variant already is the baseline, so that button needs an index above 0. Copy and CSV
// cover the whole comparison and need no selection, only a non-empty list.
void CompareWindow::UpdateButtons() {
  const std::optional<std::size_t> chosen = Chosen();
  baseline_->setEnabled(chosen && *chosen > 0);
  for (QPushButton* b : {rename_, remove_, openBack_}) b->setEnabled(chosen.has_value());
  const bool any = !variants_.variants().empty();
  copy_->setEnabled(any);
  saveCsv_->setEnabled(any);
}

void CompareWindow::MakeBaseline() {
  const std::optional<std::size_t> chosen = Chosen();
  if (!chosen) return;
  variants_.MakeBaseline(*chosen);
  // Selected before Refresh so that Refresh restores index 0. Otherwise it would return to the old
  // index, where another variant may now stand.
  table_->setCurrentCell(0, ColumnOfVariant(0));
  Refresh();
}

void CompareWindow::Rename() {
  const std::optional<std::size_t> chosen = Chosen();
  if (!chosen || !services_.inputBox) return;
  const Variant& variant = variants_.variants()[*chosen];
  const QPoint at = mapToGlobal(QPoint(40, 40));
  // The prompt opens 40 pixels inside this window's corner, with the position converted from
  // pixels to twips.
  const std::string name = services_.inputBox->Ask("案の新しい名前", "名前の変更", variant.name,
                                                   at.x() * static_cast<int>(kTwipsPerPixel),
                                                   at.y() * static_cast<int>(kTwipsPerPixel));
  // An empty answer or the same name leaves the list and table untouched.
  if (name.empty() || name == variant.name) return;
  variants_.Rename(*chosen, name);
  Refresh();
}

void CompareWindow::Remove() {
  const std::optional<std::size_t> chosen = Chosen();
  if (!chosen) return;
  variants_.Remove(*chosen);
  const std::size_t left = variants_.variants().size();
  // Clears the choice so Refresh does not reselect the old index. The new choice is made
  // afterwards, once the rebuilt columns exist.
  table_->setCurrentCell(-1, -1);
  Refresh();
  // Keeps the same position, or the last variant if the end was removed: removing index 2 of three
  // leaves 2, so min(2, 1) selects index 1.
  if (left > 0) Choose(std::min(*chosen, left - 1));
}

void CompareWindow::OpenBack() {
  const std::optional<std::size_t> chosen = Chosen();
  if (!chosen || !services_.openBack) return;
  // A copy: opening it may change the list no further, but the window may close meanwhile.
  const Variant variant = variants_.variants()[*chosen];
  services_.openBack(variant);
}

// Offers the table as both plain text and HTML, so the program pasted into can take the form it
// supports. The clipboard takes ownership of the QMimeData.
void CompareWindow::Copy() {
  const Comparison comparison = CompareDesigns(ComparedDesigns(variants_.variants()));
  auto* data = new QMimeData;
  data->setText(Q(ComparisonText(comparison)));
  data->setHtml(Q(ComparisonHtml(comparison)));
  QGuiApplication::clipboard()->setMimeData(data);
}

void CompareWindow::SaveCsv() {
  if (!services_.saveFileDialog) return;
  const std::string folder = services_.startFolder ? services_.startFolder() : std::string();
  std::string path = services_.saveFileDialog->AskSavePath("比較を CSV に保存", folder, "比較.csv",
                                                           "CSV (*.csv);;すべてのファイル (*)");
  // An empty path means no file was chosen, so nothing is written or remembered.
  if (path.empty()) return;
  // Runs before the write, so the folder is remembered even if saving fails.
  if (services_.rememberFolder) services_.rememberFolder(path);
  std::string error;
  const Comparison comparison = CompareDesigns(ComparedDesigns(variants_.variants()));
  if (WriteFileAtomically(path, ComparisonCsv(comparison), error)) return;
  if (services_.messageBox)
    services_.messageBox->Show(
        MessageBox::Kind::Warning, kCompareTitle,
        "「" + Escaped(path) + "」に保存できません: " + JapaneseReason(error));
}

}  // namespace liner
