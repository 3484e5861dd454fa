// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SweepDialog.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "app/ControlFactory.h"
#include "platform/Text.h"
#include "platform/qt/widgets/PictureView.h"

namespace liner {

namespace {

// The columns before the results: the step, the variable's text, and for the teeth the PCD
// their chain gives.
int LeadingColumns(const SweepPlan& plan) {
  // A sweep over teeth has step, teeth and PCD before its results; any other has step and value,
  // so the first result is at column 3 or 2.
  return plan.variable->kind == SweepKind::Teeth ? 3 : 2;
}

QString WithUnit(std::string_view caption, std::string_view unit) {
  return unit.empty() ? Q(caption) : Q(caption) + QStringLiteral(" (") + Q(unit) + u')';
}

constexpr QRgb kWarnedRow = qRgb(255, 214, 153);

}  // namespace

// The sweeper is built from the members source_ and plan_, since the parameters of those names
// have already been moved from.
SweepModel::SweepModel(SweepSource source, SweepPlan plan, QObject* parent)
    : QAbstractTableModel(parent),
      source_(std::move(source)),
      plan_(std::move(plan)),
      sweeper_(source_.design, plan_, source_.start) {}

// A valid parent is a cell, and cells of a flat table have no children, so both counts are 0
// there.
int SweepModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(plan_.steps);
}

int SweepModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : LeadingColumns(plan_) + static_cast<int>(kResultColumns.size());
}

// Holds just one computed step. A view asks for many cells and roles of the same row, and those
// calls reuse step_; a call for another row runs the sweeper again. The reference returned is to
// step_ itself, so the next call with a different i overwrites what it refers to: copy whatever
// must outlast that.
const SweepStep& SweepModel::Step(long i) const {
  if (computed_ != i) {
    sweeper_.Run(i, step_);
    computed_ = i;
  }
  return step_;
}

QVariant SweepModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  const SweepVariable& v = *plan_.variable;
  const int leading = LeadingColumns(plan_);
  if (section == 0) return Q("ステップ");
  if (section == 1) return WithUnit(v.caption, v.unit);
  // Reached only in a teeth sweep, where leading is 3 and section is 2.
  if (section < leading) return Q("PCD (mm)");
  // Results are numbered after the leading columns: with leading 2, section 2 is
  // kResultColumns[0]. The order here must match the one in data().
  const ResultColumn& result = kResultColumns[static_cast<std::size_t>(section - leading)];
  return WithUnit(result.caption, result.unit);
}

QVariant SweepModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const SweepStep& step = Step(index.row());
  const int leading = LeadingColumns(plan_);
  const int column = index.column();
  const auto text = [&]() -> std::string {
    if (column == 0) return std::to_string(step.index);
    if (column == 1) return step.text;
    if (column < leading) return step.texts.PCD;
    // The column's entry holds a pointer to a member of the results, so a column added to
    // kResultColumns needs no new case here.
    return step.results.*kResultColumns[static_cast<std::size_t>(column - leading)].text;
  };
  switch (role) {
    case Qt::DisplayRole: return Q(text());
    case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // A row without warnings returns an empty variant, which leaves the view its ordinary
      // background.
      if (step.Warned()) return QColor(kWarnedRow);
      return {};
    case Qt::ToolTipRole: {
      QString warnings;
      for (const DesignWarning& warning : step.warnings)
        warnings +=
            (warnings.isEmpty() ? QString() : QStringLiteral("\n")) + Q(JapaneseText(warning));
      return warnings.isEmpty() ? QVariant() : QVariant(warnings);
    }
    case Qt::AccessibleTextRole:
      // The column's heading goes before the value, as a cell read out alone would not say what it
      // is. The warning is added in column 0 only, so that it is heard once in a row and not at
      // each cell.
      return headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() + QStringLiteral(": ") +
             Q(text()) + (step.Warned() && column == 0 ? Q("（警告あり）") : QString());
    default: return {};
  }
}

// Keeps the function that gives the design, not a design: it is called again for each suggestion
// and each run, so these follow the design as it is at that moment. The signals are connected only
// after the widgets are filled, which is why the pitch and range are set by direct calls at the
// end.
SweepDialog::SweepDialog(std::function<SweepSource()> source, QWidget* parent)
    : QDialog(parent), source_(std::move(source)) {
  setObjectName(QStringLiteral("SweepDialog"));
  setWindowTitle(Q(kSweepTitle) + QStringLiteral(" — Varkel"));
  // A window takes no face from its parent: the window's own is set, as every dialog's.
  setFont(DialogFont());
  setAccessibleName(Q("スイープ"));
  variable_ = new QComboBox(this);
  variable_->setObjectName(QStringLiteral("sweepVariable"));
  variable_->setAccessibleName(Q("変える値"));
  // Items are added in the order of kSweepVariables, because Variable() uses the combo's index as
  // the index into that table.
  for (const SweepVariable& v : kSweepVariables) {
    QString caption = WithUnit(v.caption, v.unit);
    if (v.kind == SweepKind::Teeth) caption += Q("（チェーン）");
    variable_->addItem(caption, Q(v.name));
  }
  variable_->setCurrentIndex(1);  // the radius
  const auto field = [this](const char* name, const char* accessible, int width) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(Q(accessible));
    edit->setMaximumWidth(width);
    return edit;
  };
  low_ = field("sweepLow", "LO（最初の値）", 110);
  high_ = field("sweepHigh", "HI（最後の値）", 110);
  steps_ = field("sweepSteps", "ステップ数 N", 90);
  steps_->setText(QStringLiteral("21"));
  pitch_ = field("sweepPitch", "チェーンのピッチ p (mm)", 90);
  run_ = new QPushButton(Q("実行"), this);
  run_->setObjectName(QStringLiteral("runSweep"));
  run_->setAccessibleName(Q("実行"));
  // Enter in one of the fields starts the sweep.
  run_->setDefault(true);
  close_ = new QPushButton(Q("閉じる"), this);
  close_->setObjectName(QStringLiteral("closeSweep"));
  close_->setAccessibleName(Q("閉じる"));
  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("sweepProblem"));
  problem_->setAccessibleName(Q("スイープできない理由"));
  problem_->setWordWrap(true);
  problem_->setStyleSheet(QStringLiteral("color: #c00000"));
  chart_ = new PictureView(this);
  chart_->setObjectName(QStringLiteral("sweepChart"));
  chart_->setAccessibleName(Q("スイープのグラフ"));
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("sweepTable"));
  table_->setAccessibleName(Q("スイープの表"));
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);

  auto* request = new QGridLayout;
  const auto label = [this](const char* text, QWidget* buddy) {
    auto* l = new QLabel(Q(text), this);
    // The buddy gets the focus when the label's Alt key is pressed, as Alt+V for the variable.
    l->setBuddy(buddy);
    return l;
  };
  request->addWidget(label("変える値(&V):", variable_), 0, 0);
  request->addWidget(variable_, 0, 1);
  request->addWidget(label("LO(&L):", low_), 0, 2);
  request->addWidget(low_, 0, 3);
  request->addWidget(label("HI(&H):", high_), 0, 4);
  request->addWidget(high_, 0, 5);
  request->addWidget(label("N(&N):", steps_), 0, 6);
  request->addWidget(steps_, 0, 7);
  request->addWidget(label("ピッチ p (mm)(&P):", pitch_), 0, 8);
  request->addWidget(pitch_, 0, 9);
  request->addWidget(run_, 0, 10);
  auto* charted = new QHBoxLayout;
  charted->addWidget(new QLabel(Q("グラフにする結果:"), this));
  // One box for each result, in the table's order: Run() takes results_[i] to stand for
  // kResultColumns[i].
  for (const ResultColumn& result : kResultColumns) {
    auto* box = new QCheckBox(Q(result.caption), this);
    box->setObjectName(QStringLiteral("sweepResult_") + Q(result.english));
    box->setAccessibleName(Q("グラフに ") + Q(result.caption));
    box->setChecked(true);
    charted->addWidget(box);
    results_.push_back(box);
  }
  charted->addStretch();
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(chart_);
  split->addWidget(table_);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  auto* foot = new QHBoxLayout;
  foot->addStretch();
  foot->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(request);
  layout->addLayout(charted);
  layout->addWidget(problem_);
  layout->addWidget(split, 1);
  layout->addLayout(foot);

  connect(run_, &QPushButton::clicked, this, [this] { Run(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::close);
  // Choosing another variable replaces both ends of the range, typed ones included, since they
  // belonged to the previous variable.
  connect(variable_, &QComboBox::currentIndexChanged, this, [this] {
    UpdatePitch();
    SuggestRange();
  });
  UpdatePitch();
  SuggestRange();
  resize(1000, 760);
}

const SweepVariable& SweepDialog::Variable() const {
  // A combo box without a selection has index -1, which is read here as the first variable.
  return kSweepVariables[static_cast<std::size_t>(std::max(0, variable_->currentIndex()))];
}

void SweepDialog::UpdatePitch() {
  const bool teeth = Variable().kind == SweepKind::Teeth;
  pitch_->setEnabled(teeth);
  // Only an empty field is filled from the design's chain, so a pitch already typed stays when the
  // user changes to another variable and back.
  if (teeth && pitch_->text().isEmpty() && source_) {
    const SweepSource source = source_();
    if (source.design.chain) pitch_->setText(Q(source.design.chain->pitch));
  }
}

void SweepDialog::SuggestRange() {
  if (!source_) return;
  const SweepSource source = source_();
  const SweepVariable& v = Variable();
  double value = 0;
  switch (v.kind) {
    case SweepKind::Field: value = Val(source.design.texts.*v.field->text); break;
    case SweepKind::KFactor:
      value = BendFor(source.design.bend, Val(source.design.texts.ライナー厚),
                      Val(source.design.texts.半径R))
                  .bend.k;
      break;
    case SweepKind::Teeth: value = source.design.chain ? source.design.chain->teeth : 16; break;
  }
  // Half the value to one and a half times it, as a field holds them.
  const double scale = v.decimals > 0 ? 1000 : 1;
  // Values are rounded to whole thousandths, or to whole numbers for a variable without decimals,
  // before they become text: 0.21 is passed on as 210.
  const auto text = [&](double x) {
    return Q(UnitsText(static_cast<std::int64_t>(std::llround(x * scale)), v.decimals));
  };
  // Written as !(value > 0) so that NaN is caught too. Zero, negative, infinite or very large
  // values get a fixed range instead: 0.1 to 1 for K, 3 to 10 for teeth, 0 to 10 for the rest.
  // This must come before the halving below, as llround has no defined result for NaN or infinity.
  if (!(value > 0) || !std::isfinite(value) || value > 99999) {
    low_->setText(text(v.kind == SweepKind::KFactor ? 0.1 : v.kind == SweepKind::Teeth ? 3 : 0));
    high_->setText(text(v.kind == SweepKind::KFactor ? 1 : 10));
    return;
  }
  low_->setText(
      text(v.kind == SweepKind::Teeth ? std::max(3.0, std::round(value / 2)) : value / 2));
  high_->setText(text(v.kind == SweepKind::KFactor ? std::min(1.0, value * 1.5) : value * 1.5));
}

QString SweepDialog::Problem() const { return problem_->text(); }

// Reads the request, plans it, and only then replaces the chart and table, so a refused request
// leaves the last results on view under the reason. Returns true when a new sweep is shown.
bool SweepDialog::Run() {
  if (!source_) return false;
  SweepSource source = source_();
  SweepRequest request;
  const auto refuse = [&](const SweepProblem& problem) {
    problem_->setText(Q(JapaneseText(problem)));
    return false;
  };
  // A value returned here is the problem found; none means that request has been filled in.
  if (const auto problem =
          ReadSweepRequest(Variable().name, low_->text().toStdString(), high_->text().toStdString(),
                           steps_->text().toStdString(), request))
    return refuse(*problem);
  const SweepPlanning planning =
      PlanSweep(request, source.design, pitch_->text().toStdString(), "ピッチ");
  if (!planning.plan) return refuse(planning.problem);
  problem_->clear();
  // Must be worked out before the next statement, which moves source into the model.
  const std::optional<double> current = CurrentValue(source.design, *planning.plan);
  auto model = std::make_unique<SweepModel>(std::move(source), *planning.plan);
  ChartOptions options;
  for (std::size_t i = 0; i < results_.size(); ++i)
    if (results_[i]->isChecked()) options.results.push_back(&kResultColumns[i]);
  options.current = current;
  options.columns = 3;  // the dialog is wider than it is high
  ChartData chart(*planning.plan, options);
  // Each step is computed through the model and handed to the chart in order. The model remembers
  // only the last one, so the table has rows computed again as it shows them.
  for (long i = 0; i < planning.plan->steps; ++i) chart.Add(model->Step(i));
  chart_->SetPicture(ChartPicture(chart));
  // The table is given the new model before model_ is assigned, because that assignment destroys
  // the previous model, which the table would otherwise still be using.
  table_->setModel(model.get());
  model_ = std::move(model);
  table_->resizeColumnsToContents();
  return true;
}

}  // namespace liner
