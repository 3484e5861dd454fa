// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The comparison window of 比較…: the variants side by side (report/Comparison.h), a column a
// variant with its results' differences from the baseline (the first) beside it and the cells
// that differ from the baseline's marked, and the variant of the column chosen made the
// baseline, renamed, removed or opened back into the window; the table copied as text and
// HTML, or saved as CSV. A window of its own beside the form, which asks its questions through
// the window's services so that tests can script them.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "app/Variants.h"
#include "platform/Dialogs.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace liner {

inline constexpr const char* kCompareTitle = "比較";

struct CompareServices {
  InputBox* inputBox = nullptr;              // the new name of a variant
  SaveFileDialog* saveFileDialog = nullptr;  // where the CSV goes
  MessageBox* messageBox = nullptr;
  std::function<void(const Variant&)> openBack;  // into the window
  std::function<std::string()> startFolder;      // of the file dialog
  std::function<void(const std::string&)> rememberFolder;
};

class CompareWindow : public QWidget {
 public:
  CompareWindow(VariantList& variants, CompareServices services, QWidget* parent = nullptr);

  // Shows the variants as the list holds them now.
  void Refresh();
  // The variant of the column chosen (its value or its differences), if any.
  std::optional<std::size_t> Chosen() const;
  // Chooses the column of variant `index`.
  void Choose(std::size_t index);

  void MakeBaseline();
  void Rename();
  void Remove();
  void OpenBack();
  void Copy();
  void SaveCsv();

 private:
  void UpdateButtons();

  VariantList& variants_;
  CompareServices services_;
  QLabel* note_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* baseline_ = nullptr;
  QPushButton* rename_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* openBack_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* saveCsv_ = nullptr;
  QPushButton* close_ = nullptr;
};

// Where a comparison window of `size` opens: beside the form (`form`, the rectangle of its
// controls in the screen's coordinates), 8 px to its right with its top level with the form's,
// moved left and up as far as it must to stay on `screen`, but never past its left or top.
QPoint BesideTheForm(const QRect& form, const QSize& size, const QRect& screen);

// The column of a variant's values in the table, and the variant of a column: the caption
// and the unit first, then the baseline, then each other variant and its differences.
int ColumnOfVariant(std::size_t index);
std::optional<std::size_t> VariantOfColumn(int column, std::size_t variants);

}  // namespace liner
