// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worked example's design file: the design as the window holds it after the worked example
// is typed, with the results of one cycle at its view, and the bytes of its file in both
// layouts, as the window saves it and liner-calc writes it.
#include <string>

#include "cycle/Cycle.h"
#include "design-file/DesignFile.h"
#include "tests/support/WorkedExample.h"

namespace liner {

// The worked example typed, of the true-circle type or the eccentric one, at the view `zoom`
// leads to.
inline DesignFile WorkedDesign(bool trueCircle, const std::string& zoom = {}) {
  DesignFile design;
  design.trueCircle = trueCircle;
  design.texts = WorkedExampleTexts();
  CycleState state;
  state.角度 = AngleFromText(design.texts.角度);
  design.zoom = AcceptedZoom(zoom, state.view);
  design.results = 計算(trueCircle, design.texts, state);
  return design;
}

// The true-circle type's file, one member a line (the file; liner-calc --format json).
inline const std::string kWorkedEFile = R"({
  "format": "varkel-liner",
  "version": 1,
  "input": {
    "type": "E",
    "eccentricity": "5",
    "radius": "30",
    "angle": "60",
    "thickness": "9.0\r\n",
    "straight": "50",
    "pcd": "1220.0\r\n"
  },
  "view": {
    "zoom": ""
  },
  "results": {
    "width": "101.961",
    "developed_length": "172.256",
    "root_diameter": "1152.000",
    "body_outer_diameter": "1282.998",
    "max_outer_diameter": "1290.636",
    "root_height": "65.499"
  },
  "numbers": {
    "width": 101.961,
    "developed_length": 172.256,
    "root_diameter": 1152,
    "body_outer_diameter": 1282.998,
    "max_outer_diameter": 1290.636,
    "root_height": 65.499
  }
}
)";

// The eccentric type's file on one line (liner-calc --format jsonl), zoomed in, out and in: at
// that view the results are the unzoomed ones.
inline const std::string kWorkedHLine =
    R"({"format":"varkel-liner","version":1,"input":{"type":"H","eccentricity":"5",)"
    R"("radius":"30","angle":"60","thickness":"9.0\r\n","straight":"50","pcd":"1220.0\r\n"},)"
    R"("view":{"zoom":"+-+"},"results":{"width":"111.961","developed_length":"182.256",)"
    R"("root_diameter":"1142.000","body_outer_diameter":"1274.003","max_outer_diameter":)"
    R"("1281.502","root_height":"66.001"},"numbers":{"width":111.961,"developed_length":)"
    R"(182.256,"root_diameter":1142,"body_outer_diameter":1274.003,"max_outer_diameter":)"
    R"(1281.502,"root_height":66.001}})"
    "\n";

}  // namespace liner
