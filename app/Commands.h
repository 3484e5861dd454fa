#pragma once
// The window's commands beyond its controls: one row each, with the key that runs it from
// anywhere in the window and the caption of its entry in the context menu of the result labels
// and of the form outside the plot area. F1 help lists the same rows.
#include <array>
#include <string>

namespace liner {

enum class Command { CopyDesign, Print, PageSetup, SavePdf, ExportDrawing, Help };

struct CommandSpec {
  Command command;
  const char* caption;  // in the context menu
  const char* keys;     // a QKeySequence in portable text; "" for a command of the menu alone
  const char* help;     // one line of F1 help
};

inline constexpr std::array<CommandSpec, 6> kCommands{{
    {Command::CopyDesign, "設計値をコピー", "Ctrl+Shift+C",
     "タイプ、入力値と計算結果を表計算に貼り付けられる形でコピーします"},
    {Command::Print, "印刷...", "Ctrl+P", "図面を実寸で印刷します"},
    {Command::PageSetup, "ページ設定...", "", "印刷する用紙を選びます（既定は A4 横）"},
    {Command::SavePdf, "PDF に保存...", "Ctrl+S", "印刷と同じ図面を PDF ファイルに保存します"},
    {Command::ExportDrawing, "図面の書き出し (DXF/SVG)...", "Ctrl+E",
     "CAD 用に図面と展開図を実寸 (mm) の DXF または SVG ファイルに書き出します"},
    {Command::Help, "ヘルプ", "F1", "この説明を表示します"},
}};

// The title of the export's file dialog and messages.
inline constexpr const char* kExportTitle = "図面の書き出し";

// The F1 help: the commands with their keys, then the keys of the fields and the mouse.
std::string HelpText();

}  // namespace liner
