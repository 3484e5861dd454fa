// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worked example as the window's fields hold it once typed (e = 5, R = 30, 60 degrees,
// L = 50; the thickness 9.0 and the PCD 1220.0 left as the design texts), for tests and
// benchmarks; and the rows its copy gives.
#include <string>
#include <vector>

#include "cycle/Cycle.h"

namespace liner {

inline FieldTexts WorkedExampleTexts() {
  FieldTexts texts;
  texts.偏芯量 = "5";
  texts.半径R = "30";
  texts.角度 = "60";
  texts.直線部 = "50";
  return texts;
}

// The worked example as the startup dialogue is answered: the type, then e 5, R 30, 60 degrees,
// t 9, L 50 and PCD 1220, each field's answer in the order asked.
inline const std::vector<std::string> kWorkedAnswers{"E", "5", "30", "60", "9", "50", "1220"};
inline const std::vector<std::string> kEccentricWorkedAnswers{"H", "5",  "30",  "60",
                                                              "9", "50", "1220"};

// The worked example of the true-circle type as the window's copy (Ctrl+Shift+C) and the
// report's text give it, a row a line: the type, the six inputs as the startup dialogue leaves
// them ("##.0") and the six results, each with its unit.
inline const std::vector<std::string> kWorkedCopyRows{
    "タイプ\t真円_E",       "偏芯量\t5.0\tmm",        "半径R\t30.0\tmm",
    "角度\t60.0\t度",       "ライナー厚\t9.0\tmm",    "直線部\t50.0\tmm",
    "PCD\t1220.0\tmm",      "幅\t101.961\tmm",        "中立軸\t172.256\tmm",
    "底径\t1152.000\tmm",   "本体外径\t1282.998\tmm", "最大外径\t1290.636\tmm",
    "底丈寸法\t65.499\tmm",
};

}  // namespace liner
