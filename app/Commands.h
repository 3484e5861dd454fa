// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's commands beyond its controls: one row each, with the key that runs it from
// anywhere in the window and the caption of its entry in the context menu of the result labels
// and of the form outside the plot area (最近使ったファイル is a submenu there). F1 help lists the
// same rows.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "app/Reasons.h"

namespace liner {

enum class Command {
  Open,
  Save,
  SaveAs,
  Recent,
  CopyDesign,
  Print,
  PageSetup,
  ExportDrawing,
  BendSettings,
  ChainPcd,
  Compare,
  Sweep,
  Help,
  About,
  Quit,
};

struct CommandSpec {
  Command command;
  const char* caption;  // in the context menu
  const char* keys;     // a QKeySequence in portable text; "" for a command of the menu alone
  const char* help;     // one line of F1 help
};

inline constexpr std::array<CommandSpec, 15> kCommands{{
    {Command::Open, "開く...", "Ctrl+O", "設計ファイル (.liner) を開きます"},
    {Command::Save, "上書き保存", "Ctrl+S",
     "設計を設計ファイルに保存します（まだファイルがなければ名前を聞きます）"},
    {Command::SaveAs, "名前を付けて保存...", "Ctrl+Shift+S",
     "設計を名前を付けて設計ファイルに保存します"},
    {Command::Recent, "最近使ったファイル", "",
     "最近開いた、保存した設計ファイル（8 つまで）から開きます"},
    {Command::CopyDesign, "設計値をコピー", "Ctrl+Shift+C",
     "タイプ、入力値と計算結果を表計算に貼り付けられる形でコピーします"},
    {Command::Print, "印刷...", "Ctrl+P", "図面を実寸で印刷します"},
    {Command::PageSetup, "ページ設定...", "", "印刷する用紙を選びます（既定は A4 横）"},
    {Command::ExportDrawing, "図面の書き出し (DXF/SVG/PDF)...", "Ctrl+E",
     "CAD 用に図面と展開図を実寸 (mm) の DXF または SVG ファイルに、印刷と同じ図面を PDF "
     "ファイルに書き出します"},
    {Command::BendSettings, "曲げ条件…", "",
     "展開長を測る中立軸の K（K × t が内側からの位置、既定 0.5 = t/2）を指定するか、曲げ表 "
     "(CSV) から取ります。新しい設計の既定としても覚えます"},
    {Command::ChainPcd, "PCD をチェーンから…", "",
     "チェーンのピッチ p と歯数 N から PCD = p / sin(180°/N) を求めて PCD の欄に入れます"},
    {Command::Compare, "比較…", "",
     "今の設計を案として加え（8 つまで）、案を並べた比較のウィンドウを開きます。最初の案を基準"
     "に、結果の差 (mm) と違うところを示します"},
    {Command::Sweep, "スイープ…", "",
     "入力値の一つ（K、チェーンの歯数も）を LO から HI まで N 段階に変えて、結果の表とグラフを"
     "示します"},
    {Command::Help, "ヘルプ", "F1", "この説明を表示します"},
    {Command::About, "バージョン情報", "",
     "プログラムの版、ライセンスと使っているライブラリの版を表示します"},
    {Command::Quit, "終了", "Ctrl+Q", "終了ボタンと同じく終了します"},
}};

// The most designs the list of recent files (最近使ったファイル) keeps.
inline constexpr std::size_t kRecentDesigns = 8;
// The most variants 比較… compares at once.
inline constexpr std::size_t kMaxVariants = 8;

// The title of the export's file dialog and messages.
inline constexpr const char* kExportTitle = "図面の書き出し";
// The export dialog's row beside the file's name: the flat blank's width (mm, empty for none)
// and its bend lines, whose captions are in the order of BendLines (full, ticks, none).
inline constexpr const char* kBlankWidthLabel = "板幅 (mm):";
inline constexpr const char* kBendLinesLabel = "曲げ線:";
inline constexpr const char* kPageDateLabel = "日付:";
inline constexpr std::array<const char*, 3> kBendLineCaptions{"全線", "端のみ", "なし"};

// The entry of a result label's context menu (after the commands) that copies that one value.
inline constexpr const char* kCopyValueCaption = "この値をコピー";

// The F1 help: the commands with their keys, then the keys of the fields and the mouse.
std::string HelpText();

// The libraries the programs are built on, each with its version, in the About dialog.
struct LibraryVersion {
  std::string name;
  std::string version;
};
std::vector<LibraryVersion> LibraryVersions();

// The About dialog's title and its text (rich text): the name, the version, the licence with
// what it means, and the libraries with their versions.
inline constexpr const char* kAboutTitle = "バージョン情報";
std::string AboutText();

}  // namespace liner
