// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands of the shop's numbers, 曲げ条件… and PCD をチェーンから…, the default K
// of new designs kept in the settings, and what the window shows of a design's K: the title
// and lbl中立軸's tooltip and accessible description, which name K and its source where K is
// not 0.5 (and the bend's warnings), without moving a control; and the figures of a design's
// set and tolerance classes, whose deviations lbl幅's and lbl中立軸's notes name.
#include <QFile>
#include <QTextCursor>

#include "app/ControlFactory.h"
#include "app/Form1.h"
#include "cycle/Fields.h"
#include "platform/Quote.h"
#include "platform/Text.h"

namespace liner {

namespace {

// The settings' keys: a K given (its text), or the bend table's path.
const QString kKFactorKey = QStringLiteral("bend/k_factor");
const QString kBendTableKey = QStringLiteral("bend/table");

// A result's note of its general tolerance: "±0.3 普通公差 m (ISO 2768-1)", with the blank's
// class "±1.2 ブランク 普通公差 c (ISO 2768-1)"; a length its class does not cover says so; ""
// without a class for it or without tolerances.
std::string DeviationNote(const std::optional<Tolerances>& tolerances,
                          TolerancedDimension dimension) {
  if (!tolerances) return {};
  if (const std::optional<DimensionTolerance>& held = tolerances->Of(dimension))
    return DeviationText(held->deviation, KindOf(dimension)) + " " +
           (OfTheBlank(dimension) ? tolerances->blankNote : tolerances->partNote);
  for (const ToleranceWarning& warning : tolerances->warnings)
    if (warning.dimension == dimension) return JapaneseText(warning);
  return {};
}

// The lines that are not empty, one under the other.
QString Lines(std::initializer_list<std::string> lines) {
  QString text;
  for (const std::string& line : lines)
    if (!line.empty()) text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + Q(line);
  return text;
}

}  // namespace

void Form1::LoadBendDefault() {
  if (!services_.settings) return;
  const QString table = services_.settings->value(kBendTableKey).toString();
  const QString k = services_.settings->value(kKFactorKey).toString();
  if (!table.isEmpty()) {
    const std::string path = QFile::encodeName(table).toStdString();
    const BendTableReading read = ReadBendTable(path);
    if (read.table) {
      bendSetting_ = BendSetting{{}, read.table};
      return;
    }
    // The table is gone or changed: said once, and new designs go back to K = 0.5.
    services_.settings->remove(kBendTableKey);
    if (services_.messageBox)
      services_.messageBox->Show(
          MessageBox::Kind::Warning, kBendDialogTitle,
          TableUnread("曲げ表", path, read.problem) + "。K = 0.5 (t/2) にします");
    return;
  }
  if (!k.isEmpty()) {
    const KReading read = ReadKFactor(k.toStdString(), "K");
    if (read.k)
      bendSetting_ = BendSetting{{*read.k, KSource::Typed, {}, 0}, nullptr};
    else
      services_.settings->remove(kKFactorKey);
  }
}

void Form1::RememberBend(const std::string& tablePath) {
  if (!services_.settings) return;
  services_.settings->remove(kKFactorKey);
  services_.settings->remove(kBendTableKey);
  if (bendSetting_.table) {
    if (!tablePath.empty())
      services_.settings->setValue(kBendTableKey,
                                   QFile::decodeName(QByteArray::fromStdString(tablePath)));
  } else if (bendSetting_.fixed.source == KSource::Typed) {
    services_.settings->setValue(kKFactorKey, Q(KText(bendSetting_.fixed.k)));
  }
}

void Form1::BendSettings() {
  if (!services_.shopDialogs) return;
  const FieldTexts texts = Texts();
  std::string tablePath;
  const std::optional<BendSetting> setting = services_.shopDialogs->AskBend(
      bendSetting_, Val(texts.ライナー厚), Val(texts.半径R), StartFolder(), tablePath);
  if (!setting) return;
  if (!tablePath.empty()) RememberFolder(tablePath);
  // A table read again keeps its path in the settings; one kept from before keeps its own.
  const bool sameTable = setting->table && setting->table == bendSetting_.table;
  bendSetting_ = *setting;
  if (!sameTable) RememberBend(tablePath);
  計算();
}

void Form1::ChainPcd() {
  if (!services_.shopDialogs) return;
  const std::optional<Chain> chosen = services_.shopDialogs->AskChain(chain_);
  if (!chosen) return;
  const ChainReading reading = CheckChain(*chosen, InputFieldOf(&FieldTexts::PCD).maxLength);
  if (!reading.chain) {
    // What does not fit the field is not written: the design stays as it was.
    if (services_.messageBox)
      services_.messageBox->Show(MessageBox::Kind::Warning, kChainDialogTitle,
                                 "PCD を入れられません: " + JapaneseText(reading.problem));
    return;
  }
  chain_ = reading.chain;
  chainPcd_ = reading.pcd;
  // As typed: the field's whole text replaced in one step (one undo), which changes the text
  // and so runs the cycle as any key does.
  if (txtPCD->Text().toStdString() == reading.pcd) {
    if (!file_.empty()) UpdateModified(Texts());
    StateChanged();  // the chain, and the set's quantity it gives, are shown
    return;
  }
  QTextCursor cursor = txtPCD->textCursor();
  cursor.select(QTextCursor::Document);
  cursor.insertText(Q(reading.pcd));
  txtPCD->setTextCursor(cursor);
}

QString Form1::KTitle() const {
  if (bend_.bend.k == kDefaultKFactor) return {};
  return QStringLiteral(" — K ") + Q(KText(bend_.bend.k));
}

void Form1::ShowNotes() {
  // Said where the K is not the default's, there is something to warn of or a class is named;
  // nothing otherwise, so that a design at K = 0.5 without a class shows what it always showed.
  std::string rule, warnings;
  if (bend_.bend != BendData{}) rule = NeutralLineRule(bend_.bend);
  for (const BendWarning& warning : bend_.warnings)
    warnings += (warnings.empty() ? "" : "\n") + JapaneseText(warning);
  const std::optional<Tolerances> tolerances =
      tolerance_ ? Figures().tolerances : std::optional<Tolerances>();
  lbl幅->SetNote(Lines({DeviationNote(tolerances, TolerancedDimension::Width)}));
  lbl中立軸->SetNote(
      Lines({rule, warnings, DeviationNote(tolerances, TolerancedDimension::DevelopedLength)}));
}

DesignFigures Form1::Figures() const {
  if (!set_ && !tolerance_) return {};
  FiguredDesign figured;
  figured.trueCircle = opb真円->Value();
  figured.in = ProfileInputsOf(Texts(), state_.角度);
  figured.k = bend_.bend.k;
  figured.results = results_;
  figured.teeth = chain_ ? chain_->teeth : 0;
  figured.blankWidth = BlankWidthMm(blank_.value_or(BlankSettings{}));
  figured.density = DensityFor(processSetting_, figured.in.t);
  // The classes are looked up in the table built in; a design of the shop's own table, or with
  // a class the table does not have, shows none (the status line says why).
  const std::shared_ptr<const ToleranceTable> table = BuiltInToleranceTable();
  const bool known = tolerance_ && tolerance_->table.empty() &&
                     !CheckClass(*table, tolerance_->part, "part") &&
                     !CheckClass(*table, tolerance_->blank, "blank");
  return FiguresOf(figured, set_, tolerance_, known ? table.get() : nullptr);
}

}  // namespace liner
