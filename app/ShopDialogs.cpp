// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs 曲げ条件… and PCD をチェーンから…: small forms on Qt Widgets over the pure shop/
// layer, which reads the K, the bend table and the chain and says what is wrong with them.
#include "app/ShopDialogs.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ControlFactory.h"
#include "app/ProcessDialog.h"
#include "cycle/Fields.h"
#include "platform/Quote.h"
#include "shop/BendTable.h"

namespace liner {

namespace {

QString Lines(const std::vector<std::string>& lines) {
  QString text;
  for (const std::string& line : lines)
    text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + Q(line);
  return text;
}

// The most characters the PCD field takes.
constexpr std::size_t kPcdLength = InputFieldOf(&FieldTexts::PCD).maxLength;

}  // namespace

// Makes a visible dialog taller when its text has grown, and never smaller: one 300 high that
// needs 340 becomes 340, one that needs 260 stays at 300. Before the first show it returns at
// once, as Qt then sizes the dialog from its layout.
void GrowToShow(QDialog& dialog) {
  if (!dialog.isVisible() || !dialog.layout()) return;
  dialog.layout()->activate();
  // A word-wrapped label makes the needed height depend on the width, and sizeHint() does not go
  // by the dialog's present width.
  const int height = dialog.hasHeightForWidth() ? dialog.heightForWidth(dialog.width())
                                                : dialog.sizeHint().height();
  if (height > dialog.height()) dialog.resize(dialog.width(), height);
}

std::string ChainListText(const ChainPitch& chain) {
  const std::string& standard =
      chain.standardJapanese.empty() ? chain.standard : chain.standardJapanese;
  return chain.designation + "　" + standard + "　ピッチ " + chain.pitch + " mm";
}

// Both dialogs pass an empty kind, so their line starts at the path; the window names the kind of
// table first.
std::string TableUnread(std::string_view kind, const std::string& path,
                        const ShopProblem& problem) {
  return std::string(kind) + "「" + Escaped(path) + "」を読めません: " + JapaneseText(problem);
}

// Read and parsed once, at the first call, and kept for the program's life, so references to it
// stay valid. A resource that cannot be opened gives an empty list for the whole run, and the
// chain dialog then works from a typed pitch.
const std::vector<ChainPitch>& BuiltInChains() {
  static const std::vector<ChainPitch> chains = [] {
    QFile file(QStringLiteral(":/data/chains.csv"));
    if (!file.open(QIODevice::ReadOnly)) return std::vector<ChainPitch>{};
    const QByteArray bytes = file.readAll();
    ChainList list = ParseChainList(std::string_view(bytes.constData(), bytes.size()));
    return list.problem ? std::vector<ChainPitch>{} : std::move(list.chains);
  }();
  return chains;
}

// ---- 曲げ条件… -------------------------------------------------------------------------------

BendDialog::BendDialog(const BendSetting& current, double t, double R, SaveFileDialog* files,
                       std::string folder, QWidget* parent)
    : QDialog(parent), t_(t), R_(R), files_(files), folder_(std::move(folder)) {
  setObjectName(QStringLiteral("BendDialog"));
  setWindowTitle(Q(kBendDialogTitle));
  setFont(DialogFont());
  typed_ = new QRadioButton(QStringLiteral("K を指定する"), this);
  typed_->setObjectName(QStringLiteral("typedK"));
  k_ = new QLineEdit(this);
  k_->setObjectName(QStringLiteral("kFactor"));
  k_->setAccessibleName(QStringLiteral("K"));
  k_->setMaxLength(32);
  defaultButton_ = new QPushButton(Q(kDefaultKButton), this);
  defaultButton_->setObjectName(QStringLiteral("defaultK"));
  fromTable_ = new QRadioButton(QStringLiteral("曲げ表から"), this);
  fromTable_->setObjectName(QStringLiteral("fromTable"));
  tableName_ = new QLabel(QStringLiteral("（なし）"), this);
  tableName_->setObjectName(QStringLiteral("tableName"));
  openTable_ = new QPushButton(QStringLiteral("曲げ表を開く…"), this);
  openTable_->setObjectName(QStringLiteral("openTable"));
  shown_ = new QLabel(this);
  shown_->setObjectName(QStringLiteral("shownK"));
  shown_->setWordWrap(true);
  shown_->setMinimumWidth(360);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons_->button(QDialogButtonBox::Ok)->setDefault(true);

  auto* kRow = new QHBoxLayout;
  kRow->addWidget(typed_);
  kRow->addWidget(k_);
  kRow->addWidget(defaultButton_);
  auto* tableRow = new QHBoxLayout;
  tableRow->addWidget(fromTable_);
  tableRow->addWidget(tableName_, 1);
  tableRow->addWidget(openTable_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(kRow);
  layout->addLayout(tableRow);
  layout->addWidget(shown_);
  layout->addWidget(buttons_);

  // With a table the K field is still given 0.5 and defaultK_, so that switching to a typed K has
  // a valid value at once.
  if (current.table) {
    table_ = current.table;
    tableName_->setText(Q(current.table->name));
    fromTable_->setChecked(true);
    k_->setText(QStringLiteral("0.5"));
    defaultK_ = true;
  } else {
    typed_->setChecked(true);
    k_->setText(Q(KText(current.fixed.k)));
    // The text 0.5 alone cannot tell the default from a K typed as 0.5; this flag does, and
    // Form1::RememberBend stores a fixed K just when its source is Typed.
    defaultK_ = current.fixed.source == KSource::Default;
  }
  // A K read back from a design file's table row keeps its source while it is not edited.
  const BendData kept = current.fixed;
  // textEdited comes from the user's typing and not from setText(), so the default button can
  // write 0.5 without this handler clearing defaultK_.
  connect(k_, &QLineEdit::textEdited, this, [this] {
    defaultK_ = false;
    typed_->setChecked(true);
    Update();
  });
  connect(defaultButton_, &QPushButton::clicked, this, [this] {
    k_->setText(QStringLiteral("0.5"));
    // Set before typed_ is checked, since its toggled signal runs Update(), which reads this flag
    // through Setting().
    defaultK_ = true;
    typed_->setChecked(true);
    Update();
    // Enter takes the default now, rather than pressing this button again.
    buttons_->button(QDialogButtonBox::Ok)->setFocus();
  });
  connect(openTable_, &QPushButton::clicked, this, [this] {
    if (!files_) return;
    const std::string path =
        files_->AskOpenPath("曲げ表を開く", folder_, "曲げ表 (*.csv);;すべてのファイル (*)");
    if (!path.empty()) OpenTable(path);
  });
  // One radio button is enough to watch: the two share a parent and exclude each other, so typed_
  // toggles whenever the choice between them changes.
  connect(typed_, &QRadioButton::toggled, this, [this] { Update(); });
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  if (kept.source == KSource::Table && !current.table) {
    // K from a table row as a design file keeps it: shown with its source until edited.
    defaultK_ = false;
    keptRow_ = kept;
  }
  Update();
}

// On failure the table, its path and the radio choice stay as they were and just the message
// changes. On success table_ is set before fromTable_ is checked, because that can toggle typed_
// and so run Update(); the later call covers the cases where nothing toggles.
void BendDialog::OpenTable(const std::string& path) {
  const BendTableReading read = ReadBendTable(path);
  if (!read.table) {
    tableProblem_ = Q(TableUnread({}, path, read.problem));
  } else {
    tableProblem_.clear();
    table_ = read.table;
    tablePath_ = path;
    tableName_->setText(Q(table_->name));
    fromTable_->setChecked(true);
  }
  Update();
  // Enter takes the table now, rather than opening the file dialog again.
  if (QPushButton* ok = buttons_->button(QDialogButtonBox::Ok); read.table && ok->isEnabled())
    ok->setFocus();
}

// The cases are taken in order: the table choice, the default, then the typed text. An empty
// result means there is nothing OK could take.
std::optional<BendSetting> BendDialog::Setting() const {
  if (fromTable_->isChecked()) {
    if (!table_) return std::nullopt;
    return BendSetting{{}, table_};
  }
  if (defaultK_) return BendSetting{};
  const KReading k = ReadKFactor(k_->text().toStdString(), "K");
  if (!k.k) return std::nullopt;
  // Compared by value, and editing does not clear keptRow_: with a row's K of 0.42, typing 0.4
  // gives a Typed K, and going back to 0.42 gives the row's source again.
  if (keptRow_ && *k.k == keptRow_->k) return BendSetting{*keptRow_, nullptr};
  return BendSetting{{*k.k, KSource::Typed, {}, 0}, nullptr};
}

QString BendDialog::ShownK() const { return shown_->text(); }

void BendDialog::Update() {
  std::vector<std::string> lines;
  // Without a setting the reason follows from the radio button: no table opened yet, or a K text
  // that ReadKFactor() refuses, read once more below for its problem.
  const std::optional<BendSetting> setting = Setting();
  if (!setting) {
    if (fromTable_->isChecked())
      lines.push_back("曲げ表を開いてください");
    else
      lines.push_back(JapaneseText(ReadKFactor(k_->text().toStdString(), "K").problem));
  } else {
    // The setting is resolved for this design's t and R, so a table choice shows the K it gives
    // here. Warnings are listed but leave OK enabled.
    const BendOutcome outcome = BendFor(*setting, t_, R_);
    lines.push_back("この設計の K = " + KText(outcome.bend.k) + "（" +
                    KSourceJapanese(outcome.bend) + "）");
    for (const BendWarning& warning : outcome.warnings) lines.push_back(JapaneseText(warning));
  }
  if (!tableProblem_.isEmpty()) lines.push_back(tableProblem_.toStdString());
  shown_->setText(Lines(lines));
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(setting.has_value());
  GrowToShow(*this);
}

// ---- PCD をチェーンから… ---------------------------------------------------------------------

ChainDialog::ChainDialog(const std::optional<Chain>& current, const std::vector<ChainPitch>& chains,
                         QWidget* parent)
    : QDialog(parent), chains_(chains) {
  setObjectName(QStringLiteral("ChainDialog"));
  setWindowTitle(Q(kChainDialogTitle));
  setFont(DialogFont());
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("chains"));
  list_->setAccessibleName(Q(kChainListCaption));
  // Rows stand in the order of chains_; the row handler below uses the row number as an index into
  // it, so the list must not be sorted on its own.
  for (const ChainPitch& chain : chains_) list_->addItem(Q(ChainListText(chain)));
  // As wide as its longest entry, so that no pitch is cut off.
  list_->setMinimumSize(std::max(360, list_->sizeHintForColumn(0) + 2 * list_->frameWidth() +
                                          list_->verticalScrollBar()->sizeHint().width()),
                        220);
  pitch_ = new QLineEdit(this);
  pitch_->setObjectName(QStringLiteral("pitch"));
  pitch_->setMaxLength(static_cast<int>(kMaxPitchText));
  teeth_ = new QSpinBox(this);
  teeth_->setObjectName(QStringLiteral("teeth"));
  // Before setValue(), which clamps to the range: a spin box starts with 0 to 99 and would cut a
  // larger count to 99.
  teeth_->setRange(kMinTeeth, kMaxTeeth);
  teeth_->setValue(current ? current->teeth : 16);
  if (current) pitch_->setText(Q(current->pitch));
  shown_ = new QLabel(this);
  shown_->setObjectName(QStringLiteral("shownPcd"));
  shown_->setWordWrap(true);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons_->button(QDialogButtonBox::Ok)->setDefault(true);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("ピッチ p (mm)"), pitch_);
  form->addRow(QStringLiteral("歯数 N"), teeth_);
  auto* layout = new QVBoxLayout(this);
  auto* listCaption = new QLabel(Q(kChainListCaption), this);
  listCaption->setBuddy(list_);
  layout->addWidget(listCaption);
  layout->addWidget(list_);
  layout->addLayout(form);
  layout->addWidget(shown_);
  layout->addWidget(buttons_);

  // The row is -1 when none is current. setText() already runs Update() through textChanged when
  // the pitch differs; a pitch typed by hand does not move the list's selection.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0 || row >= static_cast<int>(chains_.size())) return;
    pitch_->setText(Q(chains_[static_cast<std::size_t>(row)].pitch));
    Update();
  });
  connect(pitch_, &QLineEdit::textChanged, this, [this] { Update(); });
  connect(teeth_, &QSpinBox::valueChanged, this, [this] { Update(); });
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Update();
}

// Reads the same texts under the same length limit as Update(), so OK is enabled for what this
// returns. A PCD longer than its field takes gives no chain.
std::optional<Chain> ChainDialog::Chosen() const {
  return ReadChain(pitch_->text().toStdString(), std::to_string(teeth_->value()), kPcdLength).chain;
}

QString ChainDialog::ShownPcd() const { return shown_->text(); }

void ChainDialog::Update() {
  const ChainReading reading = ReadChain(
      pitch_->text().toStdString(), std::to_string(teeth_->value()), kPcdLength, "ピッチ", "歯数");
  shown_->setText(reading.chain ? Q("PCD = " + reading.pcd + " mm")
                                : Q(JapaneseText(reading.problem)));
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(reading.chain.has_value());
  GrowToShow(*this);
}

// ---- The real dialogs ------------------------------------------------------------------------

std::optional<BendSetting> QtShopDialogs::AskBend(const BendSetting& current, double t, double R,
                                                  const std::string& folder,
                                                  std::string& chosenTable) {
  BendDialog dialog(current, t, R, files_, folder, parent_);
  // Cancelling returns before chosenTable is written, so the caller's string stays as it was.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The path can be set although a typed K was chosen after opening a table, so
  // Form1::RememberBend looks at the setting's table before storing it. It is empty when the table
  // was kept from before.
  chosenTable = dialog.TablePath();
  return dialog.Setting();
}

std::optional<Chain> QtShopDialogs::AskChain(const std::optional<Chain>& current) {
  ChainDialog dialog(current, BuiltInChains(), parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

std::optional<ProcessSetting> QtShopDialogs::AskProcess(const ProcessSetting& current,
                                                        const ProcessDesign& design,
                                                        const std::string& folder,
                                                        std::string& chosenTable) {
  ProcessDialog dialog(current, design, files_, folder, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // An empty path with a table means the current one was kept; an empty path without one means the
  // shipped table. The caller needs both to update its settings.
  chosenTable = dialog.TablePath();
  return dialog.Setting();
}

}  // namespace liner
