// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusLine.h"

#include "platform/Text.h"
#include "report/Report.h"

namespace liner {

// Puts the facts of one design into Japanese phrases, one function for each item of a status line.
// The functions keep no state and read only the StatusFacts they are given, besides the built-in
// tolerance table, so they may be called in any order. Where an optional fact is absent, the item
// built on it is an empty string. Where a fact is there but gave no result, such as a process
// without a sheet, the text says why instead of showing figures.
std::string FileStatus(const StatusFacts& facts) {
  if (facts.fileName.empty()) return facts.differsFromEmpty ? "新しい設計（未保存）" : "新しい設計";
  return facts.fileName + (facts.modified ? "（変更あり）" : "（保存済み）");
}

std::string BendStatus(const StatusFacts& facts) { return NeutralLineRule(facts.bend); }

std::string ChainStatus(const StatusFacts& facts) {
  return facts.chain ? ChainNote(*facts.chain) : std::string();
}

std::string ProcessStatus(const StatusFacts& facts) {
  if (!facts.process) return {};
  const ProcessOutcome& process = *facts.process;
  // With a sheet the name comes from the material it was made for; without one only the name the
  // design asks for is left, and the reason follows it.
  std::string name = process.sheet ? process.sheet->material.name : facts.material;
  if (!facts.materialTable.empty()) name += "（材料表 " + facts.materialTable + "）";
  if (!process.sheet) return name + "　加工指示を作れません: " + JapaneseText(process.problem);
  const ProcessSheet& sheet = *process.sheet;
  return name + "　工具半径 " + ShownFixed(sheet.toolRadius, 2) + " mm　オーバーベンド " +
         (sheet.bends == 1 ? "" : std::to_string(sheet.bends) + " か所 各 ") +
         ShownFixed(sheet.overbendDeg, 2) + "°";
}

std::string SetStatus(const StatusFacts& facts) {
  if (!facts.job) return {};
  const JobFigures& job = *facts.job;
  std::string text = "数量 " + std::to_string(job.quantity);
  if (job.spares > 0) text += " + 予備 " + std::to_string(job.spares);
  text += " 枚";
  // Mass and cost are tested separately, so either can appear without the other.
  if (job.setMass) text += "　総質量 " + Rounded(*job.setMass, 3) + " kg";
  if (job.setCost) text += "　総額 " + Rounded(*job.setCost, 2);
  return text;
}

std::string ToleranceStatus(const StatusFacts& facts) {
  if (!facts.tolerance) return {};
  const ToleranceClasses& classes = *facts.tolerance;
  std::string text;
  // Empty items are skipped, so a class without a note leaves no doubled separator.
  const auto add = [&text](const std::string& item) {
    if (!item.empty()) text += (text.empty() ? "" : "　") + item;
  };
  const std::shared_ptr<const ToleranceTable> table = BuiltInToleranceTable();
  if (facts.tolerances) {
    // Two classes of one standard are named once: "普通公差 m、ブランク c (ISO 2768-1)".
    const ToleranceClass* part = ClassNamed(*table, classes.part);
    const ToleranceClass* blank = ClassNamed(*table, classes.blank);
    // An empty source never counts as shared: two classes without one are told by their own notes.
    if (part && blank && part->source == blank->source && !part->source.empty()) {
      add("普通公差 " + part->name + "、ブランク " + blank->name + " (" + part->source + ")");
    } else {
      add(facts.tolerances->partNote);
      add(facts.tolerances->blankNote);
    }
    for (const ToleranceWarning& warning : facts.tolerances->warnings) add(JapaneseText(warning));
    return text;
  }
  // Classes the window's table does not hold: named, with why they give no deviation.
  if (!classes.part.empty()) add("普通公差 " + classes.part);
  if (!classes.blank.empty()) add("ブランク 普通公差 " + classes.blank);
  // A table named by the design ends the text here, without looking for its classes in the
  // built-in table.
  if (!classes.table.empty())
    return text + "　公差なし: 公差表 " + classes.table + " はウィンドウにありません";
  std::string unknown;
  // Names the table holds are left out, and one unknown name used for both classes appears once:
  // "x" and "x" give "x", while "x" and "y" give "x、y".
  for (const std::string* name : {&classes.part, &classes.blank})
    if (!name->empty() && !ClassNamed(*table, *name) && unknown != *name)
      unknown += (unknown.empty() ? "" : "、") + *name;
  return text + "　公差なし: 等級 " + unknown + " は標準の公差表にありません";
}

std::string WarningStatus(const StatusFacts& facts) {
  std::string text;
  for (const DesignWarning& warning : facts.warnings)
    text += (text.empty() ? "注意: " : "　／　") + JapaneseText(warning);
  return text;
}

}  // namespace liner
