// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog 材料と曲げ加工…: a small form on Qt Widgets over the pure shop/ layer, which reads
// the material table, computes the process and says what is wrong.
#include "app/ProcessDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <tuple>

#include "app/ControlFactory.h"
#include "app/ShopDialogs.h"
#include "platform/Quote.h"
#include "platform/Text.h"

namespace liner {

namespace {

// The press's fields take a number of this many characters at most.
constexpr int kPressLength = 12;

std::string Mm(double x) { return ShownFixed(x, 2) + " mm"; }
std::string Deg(double x) { return ShownFixed(x, 2) + "°"; }
std::string Kn(double x) { return ShownFixed(x, 1); }

}  // namespace

// Without warnings a sheet gives six lines, the force last; each warning then adds one of its own.
std::vector<std::string> ProcessSummary(const ProcessSheet& s) {
  std::vector<std::string> lines;
  lines.push_back(MaterialSource(s) + "、t = " + Str(s.t) + " mm");
  // The two branches each open a bracket, which the shared tail closes after the ratio: a measured
  // ratio follows its own label, a computed one follows "Ks = ".
  lines.push_back("工具（パンチ）の半径 Ri = " + Mm(s.toolRadius) +
                  (s.measured ? "（実測スプリングバック比 " : "（弾塑性の式、Ks = ") +
                  ShownFixed(s.springbackRatio, 4) + "）");
  lines.push_back(std::string(s.bends == 1 ? "曲げ 1 か所 " : "曲げ 2 か所 各 ") +
                  Deg(s.bendAngleDeg) + " → 工具で " + Deg(s.bentAngleDeg) + "（オーバーベンド " +
                  Deg(s.overbendDeg) + "）");
  lines.push_back("ダイの V 幅 " + Mm(s.dieOpening) + "、自然曲げ半径 " + Mm(s.naturalRadius));
  lines.push_back("フランジ長 " + Mm(s.flange) + "（最小 " + Mm(s.shortestFlange) + "）");
  std::string force =
      "曲げ力 " + Kn(s.forceKnPerM) + " kN/m（" + Kn(TonnesForce(s.forceKnPerM)) + " tf/m）";
  if (s.forceKn)
    force += "、板幅 " + Str(s.blankWidth) + " mm で " + Kn(*s.forceKn) + " kN（" +
             Kn(TonnesForce(*s.forceKn)) + " tf）";
  lines.push_back(force);
  for (const ProcessWarning& warning : s.warnings)
    lines.push_back("警告: " + JapaneseText(warning));
  return lines;
}

// table_ and keptTable_ start as the same pointer, and keptMaterial_ as the current name;
// Candidate() compares against them to see whether the choice is still the one the dialog opened
// with.
ProcessDialog::ProcessDialog(const ProcessSetting& current, const ProcessDesign& design,
                             SaveFileDialog* files, std::string folder, QWidget* parent)
    : QDialog(parent),
      design_(design),
      files_(files),
      folder_(std::move(folder)),
      table_(current.table),
      keptMaterial_(current.material),
      keptFromTable_(current.fromTable),
      keptTable_(current.table) {
  setObjectName(QStringLiteral("ProcessDialog"));
  setWindowTitle(Q(kProcessDialogTitle));
  setFont(DialogFont());
  material_ = new QComboBox(this);
  material_->setObjectName(QStringLiteral("material"));
  material_->setAccessibleName(QStringLiteral("材料"));
  tableName_ = new QLabel(this);
  tableName_->setObjectName(QStringLiteral("materialTable"));
  tableName_->setAccessibleName(QStringLiteral("材料表"));
  openTable_ = new QPushButton(QStringLiteral("材料表を開く…"), this);
  openTable_->setObjectName(QStringLiteral("openMaterialTable"));
  openTable_->setAccessibleName(QStringLiteral("材料表を開く"));
  shippedTable_ = new QPushButton(QStringLiteral("標準の材料表"), this);
  shippedTable_->setObjectName(QStringLiteral("shippedMaterialTable"));
  shippedTable_->setAccessibleName(QStringLiteral("標準の材料表に戻す"));
  die_ = new QLineEdit(this);
  die_->setObjectName(QStringLiteral("dieOpening"));
  die_->setAccessibleName(QStringLiteral("ダイの V 幅 (mm)"));
  die_->setPlaceholderText(QStringLiteral("既定: 8 × t（t > 12 mm は 10 × t）"));
  die_->setMaxLength(kPressLength);
  capacity_ = new QLineEdit(this);
  capacity_->setObjectName(QStringLiteral("pressCapacity"));
  capacity_->setAccessibleName(QStringLiteral("プレスの能力 (kN)"));
  capacity_->setPlaceholderText(QStringLiteral("なし"));
  capacity_->setMaxLength(kPressLength);
  shown_ = new QLabel(this);
  shown_->setObjectName(QStringLiteral("shownProcess"));
  shown_->setAccessibleName(QStringLiteral("プレスブレーキの見積もり"));
  shown_->setWordWrap(true);
  shown_->setMinimumWidth(460);
  shown_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons_->setObjectName(QStringLiteral("buttons"));
  buttons_->button(QDialogButtonBox::Ok)->setDefault(true);

  auto* tableRow = new QHBoxLayout;
  tableRow->addWidget(tableName_, 1);
  tableRow->addWidget(openTable_);
  tableRow->addWidget(shippedTable_);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("材料"), material_);
  form->addRow(QStringLiteral("材料表"), tableRow);
  form->addRow(QStringLiteral("ダイの V 幅 (mm)"), die_);
  form->addRow(QStringLiteral("プレスの能力 (kN)"), capacity_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(shown_);
  layout->addWidget(buttons_);

  // The fields are filled before the signals are connected, so that Update() does not run on a
  // half-filled dialog; the call at the end of the constructor does it once.
  if (current.press.dieOpening) die_->setText(Q(Str(*current.press.dieOpening)));
  if (current.press.capacityKn) capacity_->setText(Q(Str(*current.press.capacityKn)));
  FillMaterials(current.material);

  connect(material_, &QComboBox::currentIndexChanged, this, [this] { Update(); });
  connect(die_, &QLineEdit::textChanged, this, [this] { Update(); });
  connect(capacity_, &QLineEdit::textChanged, this, [this] { Update(); });
  connect(openTable_, &QPushButton::clicked, this, [this] {
    if (!files_) return;
    const std::string path =
        files_->AskOpenPath("材料表を開く", folder_, "材料表 (*.csv);;すべてのファイル (*)");
    if (!path.empty()) OpenTable(path);
  });
  connect(shippedTable_, &QPushButton::clicked, this, [this] { UseShippedTable(); });
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Update();
}

// Rebuilds the list from table_, or from the shipped table when that is null. Entry 0 is
// kNoMaterial, so an index above 0 means a material. Callers run Update() afterwards, since the
// signals are held back here.
void ProcessDialog::FillMaterials(const std::string& select) {
  // Clearing and refilling moves the current index, and such a move would run Update() against a
  // list still being built.
  const QSignalBlocker quiet(material_);
  material_->clear();
  material_->addItem(Q(kNoMaterial));
  const MaterialTable& table = table_ ? *table_ : *ShippedMaterials();
  for (const std::string& name : table.Names()) material_->addItem(Q(name));
  tableName_->setText(Q(table.name));
  // The material chosen before, as the table spells it; one the table does not have is kept as
  // it stood, so that its problem is shown.
  int index = 0;
  if (!select.empty()) {
    // MatchFixedString ignores case: a kept "ss400" selects a table's "SS400", and the table's
    // spelling is what Candidate() then reads back.
    index = material_->findText(Q(select), Qt::MatchFixedString);
    if (index < 0) {
      material_->addItem(Q(select));
      index = material_->count() - 1;
    }
  }
  material_->setCurrentIndex(index);
}

// A table that cannot be read leaves table_, tablePath_ and the list untouched and just sets the
// message that Update() appends.
void ProcessDialog::OpenTable(const std::string& path) {
  const MaterialTableReading read = ReadMaterialTable(path);
  if (!read.table) {
    tableProblem_ = Q(TableUnread({}, path, read.problem));
  } else {
    tableProblem_.clear();
    table_ = read.table;
    tablePath_ = path;
    // Entry 0's text is a caption and no material name, so it is passed on as ""; otherwise the
    // chosen name is looked up again in the new table.
    FillMaterials(material_->currentIndex() > 0 ? material_->currentText().toStdString() : "");
  }
  Update();
  // Enter takes the table now, rather than opening the file dialog again.
  if (QPushButton* ok = buttons_->button(QDialogButtonBox::Ok); read.table && ok->isEnabled())
    ok->setFocus();
}

// A null table_ with an empty tablePath_ is how the result says "shipped": Form1::ProcessSettings
// then drops the remembered path from the settings if the table changed.
void ProcessDialog::UseShippedTable() {
  tableProblem_.clear();
  table_ = nullptr;
  tablePath_.clear();
  FillMaterials(material_->currentIndex() > 0 ? material_->currentText().toStdString() : "");
  Update();
}

// Both fields go through one loop, each paired with the place its number is written to. When both
// texts are wrong, the die opening's problem is the one kept, being read first.
ProcessDialog::PressReading ProcessDialog::ReadPress() const {
  PressReading reading;
  for (const auto& [field, value, what] :
       {std::tuple{die_, &reading.press.dieOpening, "ダイの V 幅"},
        std::tuple{capacity_, &reading.press.capacityKn, "プレスの能力"}}) {
    const std::string text = field->text().toStdString();
    if (text.find_first_not_of(" \t") == std::string::npos) continue;
    const PositiveReading number = ReadPositive(text, what);
    if (number.value)
      *value = number.value;
    else if (!reading.problem)
      reading.problem = number.problem;
  }
  return reading;
}

ProcessSetting ProcessDialog::Candidate(const PressSettings& press) const {
  ProcessSetting setting;
  setting.table = table_;
  // The table is set before this return, so a shop table chosen without a material is still kept.
  // An index of -1, a list with no current entry, counts as no material too.
  if (material_->currentIndex() <= 0) return setting;  // no material, and no press
  setting.material = material_->currentText().toStdString();
  setting.press = press;
  // Tables are compared by pointer, not by contents; two nulls are both the shipped table.
  // Choosing another material and then the first one again brings fromTable back, as the kept
  // members do not change.
  if (setting.material == keptMaterial_ && table_ == keptTable_) setting.fromTable = keptFromTable_;
  return setting;
}

// An empty result keeps OK disabled. Without a material the press fields are not even read, so a
// bad text left in them does not block OK.
std::optional<ProcessSetting> ProcessDialog::Setting() const {
  if (material_->currentIndex() <= 0) return Candidate({});
  const PressReading press = ReadPress();
  if (press.problem) return std::nullopt;
  ProcessSetting setting = Candidate(press.press);
  // A readable press is not enough: the design must also give a sheet with it. Warnings in that
  // sheet do not stand in the way.
  if (!ProcessFor(setting, design_).sheet) return std::nullopt;
  return setting;
}

QString ProcessDialog::Shown() const { return shown_->text(); }

void ProcessDialog::Update() {
  std::vector<std::string> lines;
  const bool none = material_->currentIndex() <= 0;
  // Disabled fields keep their text, so it counts again once a material is chosen.
  die_->setEnabled(!none);
  capacity_->setEnabled(!none);
  if (none) {
    lines.push_back("材料なし: 加工指示書は作りません");
  } else if (const PressReading press = ReadPress(); press.problem) {
    lines.push_back(JapaneseText(*press.problem));
  } else {
    const ProcessOutcome outcome = ProcessFor(Candidate(press.press), design_);
    if (outcome.sheet)
      lines = ProcessSummary(*outcome.sheet);
    else
      lines.push_back("加工指示を作れません: " + JapaneseText(outcome.problem));
  }
  // Added below the current process, as the table in use is still the old one; it goes when a
  // table is read or the shipped one is chosen.
  if (!tableProblem_.isEmpty()) lines.push_back(tableProblem_.toStdString());
  QString text;
  for (const std::string& line : lines)
    text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + Q(line);
  shown_->setText(text);
  shown_->setAccessibleDescription(text);
  // Setting() decides, not the text shown, so that a dialog accepted through OK has a setting to
  // hand over.
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(Setting().has_value());
  GrowToShow(*this);
}

}  // namespace liner
