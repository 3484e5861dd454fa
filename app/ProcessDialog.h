// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog of 材料と曲げ加工…: the design's material (from the shipped material table or the
// shop's own), and optionally the die opening and the press's capacity, with what the press
// brake gets from them shown as they change (the tool radius, the angle at the tool and the
// over-bend, the die, the flange, the force, the warnings), or why there is none; OK only for a
// setting that gives a process, or for no material at all.
#include <QDialog>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "shop/Process.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace liner {

inline constexpr const char* kProcessDialogTitle = "材料と曲げ加工";
// The material list's first entry: no material, and no process.
inline constexpr const char* kNoMaterial = "（なし）";

class ProcessDialog : public QDialog {
 public:
  // `design` is the design now (for the values shown); `files` asks for a table's file (none:
  // the button does nothing), starting in `folder`.
  ProcessDialog(const ProcessSetting& current, const ProcessDesign& design, SaveFileDialog* files,
                std::string folder, QWidget* parent = nullptr);

  // The setting as the dialog holds it, when it may be taken.
  std::optional<ProcessSetting> Setting() const;
  // The path of the shop's table last read, "" for none.
  const std::string& TablePath() const { return tablePath_; }
  // What the dialog shows of the process now.
  QString Shown() const;
  // Reads the shop's material table at `path`; one that cannot be read is told in the dialog
  // and changes nothing.
  void OpenTable(const std::string& path);
  // Goes back to the shipped table.
  void UseShippedTable();

 private:
  void FillMaterials(const std::string& select);
  // The press's values as typed: none for an empty field; the problem of a text that is not
  // a number above 0.
  struct PressReading {
    PressSettings press;
    std::optional<ShopProblem> problem;
  };
  PressReading ReadPress() const;
  // The setting of the material chosen with `press`, the table a design file named kept while
  // the material and the table are the current setting's.
  ProcessSetting Candidate(const PressSettings& press) const;
  void Update();

  ProcessDesign design_;
  SaveFileDialog* files_;
  std::string folder_;
  std::shared_ptr<const MaterialTable> table_;  // null: the shipped one
  // The current setting's material and the table a design file named it from, kept while the
  // material and the table stay.
  std::string keptMaterial_, keptFromTable_;
  std::shared_ptr<const MaterialTable> keptTable_;
  std::string tablePath_;
  QString tableProblem_;
  QComboBox* material_ = nullptr;
  QLabel* tableName_ = nullptr;
  QPushButton* openTable_ = nullptr;
  QPushButton* shippedTable_ = nullptr;
  QLineEdit* die_ = nullptr;
  QLineEdit* capacity_ = nullptr;
  QLabel* shown_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// What the dialog shows of a process: its values and warnings, one line each (in Japanese).
std::vector<std::string> ProcessSummary(const ProcessSheet& sheet);

}  // namespace liner
