// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusLine.h"

#include "report/Report.h"

namespace liner {

std::string FileStatus(const StatusFacts& facts) {
  if (facts.fileName.empty()) return facts.differsFromEmpty ? "新しい設計（未保存）" : "新しい設計";
  return facts.fileName + (facts.modified ? "（変更あり）" : "（保存済み）");
}

std::string BendStatus(const StatusFacts& facts) { return NeutralLineRule(facts.bend); }

std::string ChainStatus(const StatusFacts& facts) {
  return facts.chain ? ChainNote(*facts.chain) : std::string();
}

std::string WarningStatus(const StatusFacts& facts) {
  std::string text;
  for (const DesignWarning& warning : facts.warnings)
    text += (text.empty() ? "注意: " : "　／　") + JapaneseText(warning);
  return text;
}

}  // namespace liner
