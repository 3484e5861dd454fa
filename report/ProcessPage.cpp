// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ProcessPage.h"

#include <algorithm>

#include "platform/Quote.h"
#include "platform/Text.h"

namespace liner {

namespace {

// The page, millimetres: the frame as on the first page, a heading band, the rows on the left,
// the warnings and the rules on the right, a foot with the drawing number, date and program.
constexpr double kMargin = 10;
constexpr double kHeadingBaseline = 22;
constexpr double kHeadingRule = 27;
constexpr double kLeft = 16;
constexpr double kValueX = 78;
constexpr double kRightColumn = 160;
constexpr double kRowMm = 5;
// A section heading moves down by this instead of kRowMm, which sets it off from the rows above.
constexpr double kSectionMm = 6.5;
constexpr double kRowPoints = 9;
constexpr double kNotePoints = 8;
constexpr double kNoteLineMm = 4;
constexpr double kFootRise = 8;  // the foot's rule above the frame's foot
constexpr double kFrameLineMm = 0.35;
constexpr double kThinLineMm = 0.18;

std::string Mm(double x) { return ShownFixed(x, 2) + " mm"; }
std::string Deg(double x) { return ShownFixed(x, 2) + "°"; }

// The true marks the row as a heading: DrawProcessPage then draws its caption in bold over a rule
// and ignores the value.
ProcessRow Heading(std::string caption) { return {std::move(caption), {}, true}; }

}  // namespace

// Without a sheet the list ends after the material's name and the reason none could be made, so
// everything past that return may rely on the sheet being there. The order of the rows is the
// order on the page, each heading opening the section that follows it.
std::vector<ProcessRow> ProcessRows(const DesignRecord& design) {
  std::vector<ProcessRow> rows;
  if (!design.process.sheet) {
    rows.push_back(Heading("材料"));
    rows.push_back({"材料", Escaped(design.material)});
    rows.push_back({"加工指示を作れません", JapaneseText(design.process.problem)});
    return rows;
  }
  const ProcessSheet& s = *design.process.sheet;
  const MaterialRow& m = s.material;
  rows.push_back(Heading("材料"));
  rows.push_back({"材料", Escaped(MaterialSource(s))});
  rows.push_back({"降伏点 σy（規格の下限）", Str(m.yield) + " MPa"});
  rows.push_back({"引張強さ σB", Str(m.tensileMin) + "〜" + Str(m.tensileMax) + " MPa"});
  rows.push_back({"縦弾性係数 E", Str(m.modulus) + " MPa"});
  rows.push_back(Heading("設計"));
  rows.push_back({"板厚 t", Str(s.t) + " mm"});
  rows.push_back({"曲げ上がりの半径 Rf = R", Str(s.R) + " mm"});
  rows.push_back(
      {"中立軸", "K = " + KText(design.bend.k) + " (" + KSourceJapanese(design.bend) + ")"});
  // Only a count of 1 gets the single-bend wording; every other count is worded as two equal
  // bends.
  rows.push_back({"曲げ", s.bends == 1
                              ? "1 か所、曲げ上がり αf " + Deg(s.bendAngleDeg)
                              : "2 か所（同じ）、各 曲げ上がり αf " + Deg(s.bendAngleDeg)});
  rows.push_back(Heading("工具と角度"));
  rows.push_back({"工具（パンチ）の半径 Ri", Mm(s.toolRadius)});
  rows.push_back({"工具での曲げ角度 αi", Deg(s.bentAngleDeg) + (s.bends == 1 ? "" : "（各曲げ）")});
  rows.push_back({"オーバーベンド αi − αf", Deg(s.overbendDeg)});
  // The same flag picks the first rule in ProcessRules, so the source named here and the formula
  // printed there agree.
  rows.push_back(
      {"スプリングバック比 Ks",
       ShownFixed(s.springbackRatio, 4) + (s.measured ? "（材料表の実測値）" : "（弾塑性の式）")});
  rows.push_back(Heading("ダイ"));
  // The width comes from the sheet; the words after it only name where it came from. A given width
  // is named first, whatever the thickness, then t decides: 12 mm reads 8 × t, 12.5 mm reads 10 ×
  // t. The limit is also written out in ProcessRules and must be changed in both places.
  rows.push_back({"ダイの V 幅", Mm(s.dieOpening) + (s.dieOpeningGiven ? "（指定）"
                                                     : s.t <= 12       ? "（8 × t）"
                                                                       : "（10 × t）")});
  rows.push_back({"自然曲げ半径 V/6", Mm(s.naturalRadius)});
  rows.push_back({"フランジ長（曲げの中央から）", Mm(s.flange)});
  rows.push_back({"最小フランジ長 0.7 × V", Mm(s.shortestFlange)});
  rows.push_back(Heading("曲げ力（エアベンド）"));
  rows.push_back({"1 m あたり", ShownFixed(s.forceKnPerM, 1) + " kN/m（" +
                                    ShownFixed(TonnesForce(s.forceKnPerM), 1) + " tf/m）"});
  // The total force is optional, unlike the force per metre above: without it the row says that
  // there is no blank width.
  rows.push_back({"板幅 W", s.forceKn ? ShownFixed(*s.forceKn, 1) + " kN（" +
                                            ShownFixed(TonnesForce(*s.forceKn), 1) + " tf）、W " +
                                            Str(s.blankWidth) + " mm"
                                      : std::string("板幅なし")});
  rows.push_back({"プレスの能力",
                  s.capacityKn ? ShownFixed(*s.capacityKn, 1) + " kN" : std::string("指定なし")});
  return rows;
}

// The formulas are fixed text and nothing is calculated from them, so a change to the calculation
// has to be carried over here by hand. Only the first depends on the sheet, by whether the
// springback ratio was measured.
std::vector<std::string> ProcessRules(const ProcessSheet& sheet) {
  std::vector<std::string> rules;
  if (sheet.measured)
    rules.push_back(
        "スプリングバック（材料表の実測スプリングバック比）: Ri = Ks × (R + K × t) − K × t");
  else
    rules.push_back(
        "スプリングバック（弾塑性の純曲げの式）: Ri / Rf = 4X³ − 3X + 1、X = Ri × σy / (E × t)、"
        "Rf = R");
  rules.push_back("角度（中立軸の長さは変わらない）: Ks = αf / αi = (Ri + K × t) / (Rf + K × t)");
  rules.push_back(
      "ダイの V 幅: 8 × t（t ≦ 12 mm）、10 × t（t > 12 mm）。エアベンドの自然曲げ半径 ≒ V / 6");
  rules.push_back("フランジ長: L + (αf / 2) × (R + K × t) ≧ 0.7 × V");
  rules.push_back(
      "曲げ力: F = 1.42 × σB,max × t² × W / V（N、寸法は mm、強さは MPa）。引張強さの上限で"
      "求めるので、プレスが足りなくなる側には外れません");
  rules.push_back(
      "いずれもこれらの式による推定値です。材料の値は規格の公称値で、その板の値ではありません。"
      "ミルシートと試し曲げで確かめてください");
  return rules;
}

std::vector<std::string> ProcessWarningTexts(const DesignRecord& design) {
  std::vector<std::string> texts;
  // An empty list therefore means either no sheet or no warnings; DrawProcessPage looks at the
  // sheet itself to tell them apart.
  if (!design.process.sheet) return texts;
  for (const ProcessWarning& warning : design.process.sheet->warnings)
    texts.push_back(JapaneseText(warning));
  return texts;
}

// Draws from the top down in millimetres, y growing towards the foot: frame, heading, the rows on
// the left, the notes on the right, then the foot. The rows and the notes each move a running y
// from just under the heading rule, so the order of the calls within a column sets the layout.
void DrawProcessPage(PageCanvas& canvas, const DesignRecord& design, std::string_view dateTime,
                     const ReportExtras& extras) {
  const SizeMm page = canvas.PageSize();
  const RectMm frame{kMargin, kMargin, page.width - kMargin, page.height - kMargin};
  const auto line = [&](double x1, double y1, double x2, double y2, double w) {
    canvas.Line({{x1, y1}, {x2, y2}, w});
  };
  const auto text = [&](double x, double y, std::string s, double points, bool bold = false) {
    canvas.Text({{x, y}, std::move(s), points, TextAlign::Left, bold});
  };
  line(frame.left, frame.top, frame.right, frame.top, kFrameLineMm);
  line(frame.right, frame.top, frame.right, frame.bottom, kFrameLineMm);
  line(frame.right, frame.bottom, frame.left, frame.bottom, kFrameLineMm);
  line(frame.left, frame.bottom, frame.left, frame.top, kFrameLineMm);

  text(kLeft, kHeadingBaseline, kProcessHeading, 16, true);
  // The design it is for, as the first page's document title names it, smaller where it is long.
  const std::string title = ReportTitle(design, extras);
  const double room = frame.right - 4 - (kLeft + 40);
  const double needed = TextWidthMm(title, 9);
  // The title is set at 9 points if it fits, else shrunk in proportion, but not below 5. On a page
  // 297 mm wide the room is 227 mm, so a title needing 300 mm is set at about 6.8 points.
  text(kLeft + 40, kHeadingBaseline, title, needed <= room ? 9 : std::max(5.0, 9 * room / needed));
  line(frame.left, kHeadingRule, frame.right, kHeadingRule, kThinLineMm);
  // The rule stands 4 mm left of the right column, at 156 mm; the rows stop another 4 mm short of
  // it, which leaves their values 152 − 78 = 74 mm.
  const double columnRule = kRightColumn - 4;
  const double footRule = frame.bottom - kFootRise;
  line(columnRule, kHeadingRule, columnRule, footRule, kThinLineMm);

  // The rows, a section's heading bold over a rule.
  double y = kHeadingRule + 2;
  for (const ProcessRow& row : ProcessRows(design)) {
    if (row.heading) {
      y += kSectionMm;
      text(kLeft, y, row.caption, kRowPoints + 0.5, true);
      line(kLeft, y + 1.2, columnRule - 4, y + 1.2, kThinLineMm);
      continue;
    }
    // y moves before anything is drawn, so between rows it holds the position of the last line
    // written.
    y += kRowMm;
    text(kLeft + 2, y, row.caption, kRowPoints);
    const std::vector<std::string> parts =
        PhraseLines(row.value, columnRule - 4 - kValueX, kRowPoints);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // The first part shares the caption's line and only the further ones move down, so a value
      // of three lines takes 15 mm in all.
      if (i > 0) y += kRowMm;
      text(kValueX, y, parts[i], kRowPoints);
    }
  }

  // The warnings and the rules, each wrapped to the column.
  const double width = frame.right - 4 - kRightColumn;
  // Back to the top for the right column. The lambda below captures y by reference, so the second
  // call goes on beneath the first one's notes.
  y = kHeadingRule + 2;
  const auto notes = [&](const char* heading, const std::vector<std::string>& lines) {
    y += kSectionMm;
    text(kRightColumn, y, heading, kRowPoints + 0.5, true);
    line(kRightColumn, y + 1.2, frame.right - 4, y + 1.2, kThinLineMm);
    y += 1.5;
    for (const std::string& note : lines) {
      bool first = true;
      // Wrapping 3 mm short of the column leaves space for the bullet on the first line and for
      // the indent on the later ones.
      for (const std::string& part : PhraseLines(note, width - 3, kNotePoints)) {
        y += kNoteLineMm;
        // Leaves the whole lambda, not just this note, so that no note text runs into the foot. On
        // a page 210 mm high the foot's rule is at 192 mm and the last line allowed at 190 mm.
        if (y > footRule - 2) return;
        text(kRightColumn + (first ? 0 : 3), y, (first ? "・" : "") + part, kNotePoints);
        first = false;
      }
      y += 1;
    }
  };
  std::vector<std::string> warnings = ProcessWarningTexts(design);
  // Says outright that there are no warnings, but only where a sheet exists. Without one the right
  // column stays empty and the reason stands among the rows on the left.
  if (design.process.sheet && warnings.empty()) warnings.push_back("なし");
  if (design.process.sheet) {
    notes("警告", warnings);
    notes("使った式", ProcessRules(*design.process.sheet));
  }

  // The foot: the drawing number, the date and the program, as the first page's title block.
  line(frame.left, footRule, frame.right, footRule, kThinLineMm);
  std::string foot = "図番 " +
                     (extras.drawingNumber.empty() ? std::string("—") : extras.drawingNumber) +
                     "　　日付 " + std::string(dateTime);
  const std::string program = ProgramText(extras);
  // The separator is added together with the program's text, so an empty one leaves no trailing
  // gap; an empty drawing number, by contrast, keeps its label and shows a dash.
  if (!program.empty()) foot += "　　" + program;
  text(kLeft, frame.bottom - 2.5, foot, 8);
}

}  // namespace liner
