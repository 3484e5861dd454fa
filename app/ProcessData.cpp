// SPDX-License-Identifier: GPL-3.0-or-later
// The window's command of the press brake, 材料と曲げ加工…: the material and the press chosen
// in its dialog, the shop's material table remembered in the settings, and the process of the
// design after every cycle (the report's second page prints it).
#include <QFile>

#include "app/ControlFactory.h"
#include "app/Form1.h"
#include "app/ProcessDialog.h"
#include "platform/Quote.h"
#include "platform/Text.h"

namespace liner {

namespace {

// The settings' key of the shop's material table: its path.
const QString kMaterialTableKey = QStringLiteral("process/material_table");

}  // namespace

void Form1::LoadMaterialTable() {
  if (!services_.settings) return;
  const QString table = services_.settings->value(kMaterialTableKey).toString();
  if (table.isEmpty()) return;
  const std::string path = QFile::encodeName(table).toStdString();
  const MaterialTableReading read = ReadMaterialTable(path);
  if (read.table) {
    processSetting_.table = read.table;
    return;
  }
  // The table is gone or changed: said once, and the shipped one is used.
  services_.settings->remove(kMaterialTableKey);
  if (services_.messageBox)
    services_.messageBox->Show(
        MessageBox::Kind::Warning, kProcessDialogTitle,
        TableUnread("材料表", path, read.problem) + "。標準の材料表にします");
}

ProcessDesign Form1::ProcessDesignOf(const FieldTexts& texts) const {
  return {opb真円->Value(),      Val(texts.偏芯量),
          Val(texts.半径R),      Val(texts.角度),
          Val(texts.ライナー厚), Val(texts.直線部),
          bend_.bend.k,          BlankWidthMm(blank_.value_or(BlankSettings{}))};
}

void Form1::UpdateProcess(const FieldTexts& texts) {
  if (processSetting_.HasMaterial())
    process_ = ProcessFor(processSetting_, ProcessDesignOf(texts));
  else
    process_.reset();
  // The process's warnings are the design's too.
  const ProcessSheet* sheet = process_ && process_->sheet ? &*process_->sheet : nullptr;
  warnings_ = DesignWarnings(FactsOf(texts, results_, bend_, sheet));
}

void Form1::ProcessSettings() {
  if (!services_.shopDialogs) return;
  std::string tablePath;
  const std::optional<ProcessSetting> setting = services_.shopDialogs->AskProcess(
      processSetting_, ProcessDesignOf(Texts()), StartFolder(), tablePath);
  if (!setting) return;
  if (services_.settings && setting->table != processSetting_.table) {
    // The shop's table is the window's from now on; the shipped one again when chosen so.
    if (!tablePath.empty()) {
      RememberFolder(tablePath);
      services_.settings->setValue(kMaterialTableKey,
                                   QFile::decodeName(QByteArray::fromStdString(tablePath)));
    } else if (!setting->table) {
      services_.settings->remove(kMaterialTableKey);
    }
  }
  processSetting_ = *setting;
  UpdateProcess(Texts());
  if (!file_.empty()) UpdateModified(Texts());
  StateChanged();
}

}  // namespace liner
