// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's dialogs of the shop's numbers (and 材料と曲げ加工…, ProcessDialog.h): 曲げ条件… (the
// bend's K-factor, typed or from a bend table, with the K it gives the design shown as it changes,
// and "0.5 (t/2)" one click away) and PCD をチェーンから… (the chain's pitch, picked from the list
// of common chains or typed, and the sprocket's teeth, with the PCD they give). The window asks
// them through ShopDialogs, so that tests can script the answers; BendDialog and ChainDialog are
// the real ones, small widgets of their own that the tests drive as a person would, in the
// window's own face (DialogFont), every control named for a screen reader.
#include <QDialog>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Dialogs.h"
#include "shop/Bend.h"
#include "shop/Chain.h"
#include "shop/Process.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace liner {

inline constexpr const char* kBendDialogTitle = "曲げ条件";
inline constexpr const char* kChainDialogTitle = "PCD をチェーンから";
// The caption of the button that puts back the default K.
inline constexpr const char* kDefaultKButton = "0.5 (t/2)";

class ShopDialogs {
 public:
  virtual ~ShopDialogs() = default;
  // 曲げ条件…: the setting now, and the design's thickness and inner radius (mm) for the K shown
  // as it changes. The setting chosen, or none when cancelled. `folder` is where the bend table's
  // file dialog starts; `chosenTable` gets the path of a table chosen (for the settings).
  virtual std::optional<BendSetting> AskBend(const BendSetting& current, double t, double R,
                                             const std::string& folder,
                                             std::string& chosenTable) = 0;
  // PCD をチェーンから…: the chain now, if the PCD came from one. The chain chosen, or none.
  virtual std::optional<Chain> AskChain(const std::optional<Chain>& current) = 0;
  // 材料と曲げ加工…: the setting now and the design now (for the values shown). The setting
  // chosen, or none when cancelled; `chosenTable` gets the path of a shop's table chosen.
  virtual std::optional<ProcessSetting> AskProcess(const ProcessSetting& current,
                                                   const ProcessDesign& design,
                                                   const std::string& folder,
                                                   std::string& chosenTable) = 0;
};

// Why a shop's table (a bend table, a material table) cannot be used, as the window says it:
// 「shop.csv」を読めません: 3 行目: ..., after `kind` ("曲げ表", "材料表" or "").
std::string TableUnread(std::string_view kind, const std::string& path, const ShopProblem& problem);

// A dialog whose message grew (a word-wrapped label of more lines) as tall as its layout now
// needs at its width, so that the whole message shows; it never shrinks under the user.
// Before it is shown, the dialog takes its size from its layout anyway.
void GrowToShow(QDialog& dialog);

// The list of common chains built into the window (data/chains.csv as a resource).
const std::vector<ChainPitch>& BuiltInChains();
// A chain as the list shows it: "04C　ISO 606 A（ブシュチェーン、ANSI 25）　ピッチ 6.35 mm",
// the standard in Japanese where the list has it so.
std::string ChainListText(const ChainPitch& chain);
inline constexpr const char* kChainListCaption = "よく使うチェーン";

class BendDialog : public QDialog {
 public:
  // `files` asks for the bend table's file (none: the button does nothing).
  BendDialog(const BendSetting& current, double t, double R, SaveFileDialog* files,
             std::string folder, QWidget* parent = nullptr);

  // The setting as the dialog holds it, when it is one (a K that reads, or a table read).
  std::optional<BendSetting> Setting() const;
  // The path of the table last read, "" for none.
  const std::string& TablePath() const { return tablePath_; }
  // What the dialog shows of the design's K now: "この設計の K = 0.42（指定値）" and warnings, or
  // why the setting cannot be used.
  QString ShownK() const;
  // Reads the bend table at `path` into the dialog; a table that cannot be read is told in the
  // dialog and changes nothing. A table read gives the focus to OK, so that Enter takes it.
  void OpenTable(const std::string& path);

 private:
  // Shows what the setting gives, the dialog grown to show it whole.
  void Update();

  double t_, R_;
  SaveFileDialog* files_;
  std::string folder_;
  bool defaultK_ = false;  // the K field holds the default, put there by the button
  // A K from a bend table's row, as a design file keeps it: its source stays while the K does.
  std::optional<BendData> keptRow_;
  std::shared_ptr<const BendTable> table_;
  std::string tablePath_;
  QString tableProblem_;
  QRadioButton* typed_ = nullptr;
  QRadioButton* fromTable_ = nullptr;
  QLineEdit* k_ = nullptr;
  QLabel* tableName_ = nullptr;
  QPushButton* openTable_ = nullptr;
  QPushButton* defaultButton_ = nullptr;
  QLabel* shown_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

class ChainDialog : public QDialog {
 public:
  ChainDialog(const std::optional<Chain>& current, const std::vector<ChainPitch>& chains,
              QWidget* parent = nullptr);

  // The chain as the dialog holds it, when its pitch and teeth give a PCD the field takes.
  std::optional<Chain> Chosen() const;
  // "PCD = 65.098 mm", or why there is none.
  QString ShownPcd() const;

 private:
  void Update();

  QListWidget* list_ = nullptr;
  QLineEdit* pitch_ = nullptr;
  QSpinBox* teeth_ = nullptr;
  QLabel* shown_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  std::vector<ChainPitch> chains_;
};

// The real dialogs, modal over `parent`.
class QtShopDialogs : public ShopDialogs {
 public:
  QtShopDialogs(SaveFileDialog* files, QWidget* parent = nullptr)
      : files_(files), parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<BendSetting> AskBend(const BendSetting& current, double t, double R,
                                     const std::string& folder, std::string& chosenTable) override;
  std::optional<Chain> AskChain(const std::optional<Chain>& current) override;
  std::optional<ProcessSetting> AskProcess(const ProcessSetting& current,
                                           const ProcessDesign& design, const std::string& folder,
                                           std::string& chosenTable) override;

 private:
  SaveFileDialog* files_;
  QWidget* parent_;
};

}  // namespace liner
