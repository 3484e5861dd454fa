// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands 比較… and スイープ…: the design pinned as a variant and the comparison
// window shown, a variant opened back into the window, and the sweep's dialog on the design.
#include <QFile>
#include <QFileInfo>
#include <QScreen>

#include "app/CompareWindow.h"
#include "app/ControlFactory.h"
#include "app/Form1.h"
#include "app/SweepDialog.h"

namespace liner {

void Form1::CompareDesign() {
  if (variants_.Full()) {
    if (services_.messageBox)
      services_.messageBox->Show(
          MessageBox::Kind::Information, kCompareTitle,
          "案は " + std::to_string(kMaxVariants) +
              " つまでです。比較のウィンドウで案を削除してから加えてください。");
  } else {
    // The file's whole name, so that the variant finds it from any working folder.
    const std::string path =
        file_.empty()
            ? std::string()
            : QFile::encodeName(
                  QFileInfo(QFile::decodeName(QByteArray::fromStdString(file_))).absoluteFilePath())
                  .toStdString();
    variants_.Add(Variant{variants_.NameFor(path), path, CurrentDesignFile()});
  }
  if (!compare_) {
    CompareServices services;
    services.inputBox = services_.inputBox;
    services.saveFileDialog = services_.saveFileDialog;
    services.messageBox = services_.messageBox;
    services.openBack = [this](const Variant& variant) { OpenVariant(variant); };
    services.startFolder = [this] { return StartFolder(); };
    services.rememberFolder = [this](const std::string& path) { RememberFolder(path); };
    compare_ = new CompareWindow(variants_, std::move(services), this);
    compare_->setAttribute(Qt::WA_DeleteOnClose);
    // Beside the form, not over it.
    const QRect form(mapToGlobal(QPoint(0, 0)), MinimumClientSize());
    if (const QScreen* shown = screen())
      compare_->move(BesideTheForm(form, compare_->size(), shown->availableGeometry()));
  }
  compare_->Refresh();
  if (!variants_.variants().empty()) compare_->Choose(variants_.variants().size() - 1);
  compare_->show();
  compare_->raise();
  compare_->activateWindow();
}

void Form1::OpenVariant(const Variant& variant) {
  if (!MayDiscardChanges()) return;
  // The window takes the variant's file back where it still reads as a design, and marks the
  // design as it differs from what the file holds now; else it holds no file.
  std::optional<DesignFile> onDisk;
  if (!variant.path.empty()) {
    DesignReading read = ReadDesignFile(variant.path);
    if (read.design) onDisk = std::move(read.design);
  }
  SetDesign(variant.design, onDisk ? variant.path : std::string(), onDisk.value_or(variant.design));
  if (onDisk) UpdateModified(Texts());
  raise();
  activateWindow();
}

void Form1::OpenSweep() {
  if (!sweep_) {
    sweep_ = new SweepDialog(
        [this] {
          SweepSource source;
          source.design = SweepDesign{opb真円->Value(), Texts(), bendSetting_, chain_};
          source.start = state_;
          return source;
        },
        this);
    sweep_->setAttribute(Qt::WA_DeleteOnClose);
  }
  sweep_->show();
  sweep_->raise();
  sweep_->activateWindow();
}

}  // namespace liner
