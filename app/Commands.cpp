#include "app/Commands.h"

namespace liner {

std::string HelpText() {
  std::string text = "コマンド\n";
  for (const CommandSpec& c : kCommands) {
    text += "  ";
    text += *c.keys ? c.keys : "（メニュー）";
    text += "\t";
    text += c.caption;
    text += " — ";
    text += c.help;
    text += "\n";
  }
  text +=
      "結果の欄とグラフ用紙の外で右クリックすると、同じコマンドのメニューが開きます。\n"
      "\n"
      "入力欄のキー\n"
      "  0〜9 と .\t数字を入力します（ほかの文字は受け付けません）\n"
      "  Backspace\t一文字消します\n"
      "  Enter, ↓\t次の入力欄へ移ります\n"
      "  ↑\t前の入力欄へ移ります\n"
      "  Tab, Shift+Tab\t次の、前のコントロールへ移ります\n"
      "\n"
      "マウス\n"
      "  グラフ用紙の中で左クリック\t拡大\n"
      "  グラフ用紙の中で右クリック\t縮小\n";
  return text;
}

}  // namespace liner
