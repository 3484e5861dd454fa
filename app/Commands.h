// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's commands beyond its controls, one row each: the menu of the menu bar it stands
// in and its group there (a separator stands between groups), its caption (the menu entry, the
// context menu, the F1 help and the manual page) with its mnemonic, the key that runs it from
// anywhere in the window, and its line of F1 help. The menu bar, the context menu of the result
// labels and of the form outside the plot area, the F1 help and the manual page are all made
// from this table (CommandMenus.cpp, HelpText, tools/man-page/); two rows are submenus rather
// than commands: 最近使ったファイル (the recent design files) and 結果をコピー (the six results).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/Reasons.h"

namespace liner {

enum class Command {
  Open,
  Recent,
  Save,
  SaveAs,
  ExportDrawing,
  Print,
  PageSetup,
  Quit,
  CopyDesign,
  CopyResult,
  BendSettings,
  ProcessSettings,
  ChainPcd,
  Compare,
  Sweep,
  ZoomIn,
  ZoomOut,
  Help,
  About,
};

// The menus of the menu bar, left to right.
enum class Menu { File, Edit, Design, View, Help };

struct MenuSpec {
  Menu menu;
  const char* name;   // its object name
  const char* title;  // ファイル
  char mnemonic;      // F: Alt+F opens it
};

inline constexpr std::array<MenuSpec, 5> kMenus{{
    {Menu::File, "FileMenu", "ファイル", 'F'},
    {Menu::Edit, "EditMenu", "編集", 'E'},
    {Menu::Design, "DesignMenu", "設計", 'D'},
    {Menu::View, "ViewMenu", "表示", 'V'},
    {Menu::Help, "HelpMenu", "ヘルプ", 'H'},
}};

struct CommandSpec {
  Command command;
  Menu menu;
  int group;  // within its menu; a separator stands between two groups
  // In the menus, the context menu, the help and the manual page. A command that asks for more
  // before it acts ends in one "…" (U+2026), and only such a command does.
  const char* caption;
  char mnemonic;     // its letter in the open menu, unique within the menu
  const char* keys;  // a QKeySequence in portable text; "" for a command of the menus alone
  const char* help;  // one line of F1 help
};

inline constexpr std::array<CommandSpec, 19> kCommands{{
    {Command::Open, Menu::File, 0, "開く…", 'O', "Ctrl+O", "設計ファイル (.liner) を開きます"},
    {Command::Recent, Menu::File, 0, "最近使ったファイル", 'R', "",
     "最近開いた、保存した設計ファイル（8 つまで）から開きます"},
    {Command::Save, Menu::File, 1, "上書き保存", 'S', "Ctrl+S",
     "設計を設計ファイルに保存します（まだファイルがなければ名前を聞きます）"},
    {Command::SaveAs, Menu::File, 1, "名前を付けて保存…", 'A', "Ctrl+Shift+S",
     "設計を名前を付けて設計ファイルに保存します"},
    {Command::ExportDrawing, Menu::File, 2, "図面の書き出し…", 'E', "Ctrl+E",
     "CAD 用に図面と展開図を実寸 (mm) の DXF または SVG ファイルに、印刷と同じ図面を PDF "
     "ファイルに書き出します"},
    {Command::Print, Menu::File, 3, "印刷…", 'P', "Ctrl+P", "図面を実寸で印刷します"},
    {Command::PageSetup, Menu::File, 3, "ページ設定…", 'U', "",
     "印刷する用紙を選びます（既定は A4 横）"},
    {Command::Quit, Menu::File, 4, "終了", 'X', "Ctrl+Q", "終了ボタンと同じく終了します"},
    {Command::CopyDesign, Menu::Edit, 0, "設計値をコピー", 'C', "Ctrl+Shift+C",
     "タイプ、入力値と計算結果を表計算に貼り付けられる形でコピーします"},
    {Command::CopyResult, Menu::Edit, 0, "結果をコピー", 'R', "",
     "計算結果の一つを表示どおりにコピーします"},
    {Command::BendSettings, Menu::Design, 0, "曲げ条件…", 'B', "",
     "展開長を測る中立軸の K（K × t が内側からの位置、既定 0.5 = t/2）を指定するか、曲げ表 "
     "(CSV) から取ります。新しい設計の既定としても覚えます"},
    {Command::ProcessSettings, Menu::Design, 0, "材料と曲げ加工…", 'M', "",
     "材料（と、あればダイの V 幅とプレスの能力）を選ぶと、プレスブレーキの工具半径、工具での曲げ"
     "角度、ダイ、曲げ力を見積もり、印刷の 2 ページ目（加工指示書）にします"},
    {Command::ChainPcd, Menu::Design, 0, "PCD をチェーンから…", 'C', "",
     "チェーンのピッチ p と歯数 N から PCD = p / sin(180°/N) を求めて PCD の欄に入れます"},
    {Command::Compare, Menu::Design, 1, "比較…", 'K', "",
     "今の設計を案として加え（8 つまで）、案を並べた比較のウィンドウを開きます。最初の案を基準"
     "に、結果の差 (mm) と違うところを示します"},
    {Command::Sweep, Menu::Design, 1, "スイープ…", 'S', "",
     "入力値の一つ（K、チェーンの歯数も）を LO から HI まで N 段階に変えて、結果の表とグラフを"
     "示します"},
    {Command::ZoomIn, Menu::View, 0, "拡大", 'I', "", "図を 1.25 倍にします（拡大ボタンと同じ）"},
    {Command::ZoomOut, Menu::View, 0, "縮小", 'O', "", "図を 0.75 倍にします（縮小ボタンと同じ）"},
    {Command::Help, Menu::Help, 0, "ヘルプ", 'H', "F1", "この説明を表示します"},
    {Command::About, Menu::Help, 1, "バージョン情報", 'A', "",
     "プログラムの版、ライセンスと使っているライブラリの版を表示します"},
}};

// The table is checked as the program compiles: every command has one row, the rows of a menu
// stand together in the menus' order with their groups in order, each row has a caption, a
// mnemonic (an ASCII capital letter) unique within its menu and a line of help, and "…" only at
// a caption's end, spelled one way.
consteval bool CommandTableHolds() {
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    const CommandSpec& row = kCommands[i];
    if (static_cast<std::size_t>(row.command) != i) return false;  // the enum's order, once each
    if (!*row.caption || !*row.help) return false;
    if (row.mnemonic < 'A' || row.mnemonic > 'Z') return false;
    const std::string_view caption = row.caption;
    if (caption.find("...") != std::string_view::npos) return false;
    const std::size_t ellipsis = caption.find("…");
    if (ellipsis != std::string_view::npos &&
        ellipsis + std::string_view("…").size() != caption.size())
      return false;
    if (i > 0) {
      const CommandSpec& before = kCommands[i - 1];
      if (row.menu < before.menu) return false;
      if (row.menu == before.menu && row.group < before.group) return false;
    }
    for (std::size_t j = 0; j < i; ++j)
      if (kCommands[j].menu == row.menu && kCommands[j].mnemonic == row.mnemonic) return false;
  }
  for (std::size_t i = 0; i < kMenus.size(); ++i)
    if (static_cast<std::size_t>(kMenus[i].menu) != i) return false;
  return true;
}
static_assert(CommandTableHolds(), "a row of the command table is missing a part or out of place");

// The row of a command.
constexpr const CommandSpec& CommandRow(Command command) {
  return kCommands[static_cast<std::size_t>(command)];
}

// A menu entry's text with its mnemonic: "開く(&O)…", "上書き保存(&S)", as Japanese menus show
// the letter after the caption (before its "…").
std::string MenuText(const char* caption, char mnemonic);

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
// Why the export dialog does not save a day it holds: beside the field.
inline constexpr const char* kPageDateProblem = "YYYY-MM-DD の形で入れてください（今の日時は空欄）";
inline constexpr std::array<const char*, 3> kBendLineCaptions{"全線", "端のみ", "なし"};
// Why the export dialog does not save a width it holds (0, "."): beside the field.
inline constexpr const char* kBlankWidthProblem =
    "0 より大きい数 (mm) を入れてください（なしは空欄）";

// The entry of a result label's context menu (beside 結果をコピー) that copies that one value.
inline constexpr const char* kCopyValueCaption = "この値をコピー";
inline constexpr char kCopyValueMnemonic = 'V';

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
