// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog of スイープ…: one input of the window's design (a field, K, or the teeth of a
// chain) from LO to HI in N steps, the chart of the results chosen and the table of every
// step, each the texts the window would show with the field holding the step's text (sweep/).
// A request the sweep refuses is said in the dialog, in the window's Japanese, before anything
// runs. The table computes the rows it shows as they are shown, so a million steps cost no
// more than the chart's buckets.
#include <QAbstractTableModel>
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "sweep/Chart.h"
#include "sweep/Sweep.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace liner {

class PictureView;

inline constexpr const char* kSweepTitle = "スイープ";

// What the window hands the dialog when it runs: its design and the cycle's start (the view,
// and the radii it holds).
struct SweepSource {
  SweepDesign design;
  CycleState start;
};

// The steps of a sweep as the table shows them: the step, the variable's text (and the PCD
// of the teeth's chain), the six results; a step a warning applies to is shaded and says its
// warnings in its tooltip.
class SweepModel : public QAbstractTableModel {
 public:
  SweepModel(SweepSource source, SweepPlan plan, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Step i, as the table shows it.
  const SweepStep& Step(long i) const;

 private:
  SweepSource source_;
  SweepPlan plan_;
  Sweeper sweeper_;  // on the two above
  mutable SweepStep step_;
  mutable long computed_ = -1;
};

class SweepDialog : public QDialog {
 public:
  SweepDialog(std::function<SweepSource()> source, QWidget* parent = nullptr);

  // Fills LO and HI about the design's own value of the variable chosen.
  void SuggestRange();
  // Runs the sweep the fields ask for; false, with the reason shown, when it is refused.
  bool Run();
  // What the dialog says of the last request: "" after a run, else why it was refused.
  QString Problem() const;
  const SweepModel* Model() const { return model_.get(); }
  const PictureView* Chart() const { return chart_; }

 private:
  const SweepVariable& Variable() const;
  void UpdatePitch();

  std::function<SweepSource()> source_;
  QComboBox* variable_ = nullptr;
  QLineEdit* low_ = nullptr;
  QLineEdit* high_ = nullptr;
  QLineEdit* steps_ = nullptr;
  QLineEdit* pitch_ = nullptr;
  std::vector<QCheckBox*> results_;
  QPushButton* run_ = nullptr;
  QPushButton* close_ = nullptr;
  QLabel* problem_ = nullptr;
  PictureView* chart_ = nullptr;
  QTableView* table_ = nullptr;
  std::unique_ptr<SweepModel> model_;
};

}  // namespace liner
