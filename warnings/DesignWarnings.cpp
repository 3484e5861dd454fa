// SPDX-License-Identifier: GPL-3.0-or-later
#include "warnings/DesignWarnings.h"

#include <optional>

#include "cycle/Fields.h"
#include "platform/Text.h"

namespace liner {

namespace {

// A result's value as it is shown; none for a text that is no number ("オーバーフロー").
std::optional<double> Shown(const std::string& text) { return StrictVal(text); }

// Whether a result as shown is above 0 at a glance: it starts with a digit from 1 to 9 (the
// cycle writes no sign, no blank and no leading zero before one). A design's results nearly all
// are, and then need not be read as numbers.
bool PlainlyAboveZero(const std::string& text) {
  // A false answer only means the text has to be read as a number: "12.5" passes here, while
  // "0.5", "-3" and an overflow text don't. The empty test comes first so that text[0] is a real
  // character.
  return !text.empty() && text[0] >= '1' && text[0] <= '9';
}

}  // namespace

bool Given(std::string_view text) {
  // An empty or all-blank text finds no such character and counts as not given, but "0" counts as
  // given, so a typed zero still reaches the checks.
  return text.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

DesignFacts FactsOf(const FieldTexts& texts, const Dimensions& results, const BendOutcome& bend,
                    const ProcessSheet* process) {
  // The values go in by position, so their order must match the members of DesignFacts; two
  // swapped doubles or bools would still compile. The results and the bend are bound by reference
  // and the process by pointer, so all three must outlive the facts.
  return DesignFacts{Val(texts.半径R),
                     Val(texts.角度),
                     Val(texts.直線部),
                     Val(texts.PCD),
                     Given(texts.半径R),
                     Given(texts.角度),
                     Given(texts.直線部),
                     Given(texts.PCD),
                     results,
                     bend,
                     process};
}

void FindBendWarnings(const DesignFacts& facts, std::vector<DesignWarning>& found) {
  // The check name stays empty here, as in the other finders, until DesignWarnings fills it in.
  for (const BendWarning& warning : facts.bend.warnings)
    found.push_back({{}, EnglishText(warning), JapaneseText(warning)});
}

void FindSprocketTooSmall(const DesignFacts& facts, std::vector<DesignWarning>& found) {
  if (!facts.pcdGiven || PlainlyAboveZero(facts.results.底径)) return;
  const std::optional<double> root = Shown(facts.results.底径);
  // A result that is no number gives no warning, and a small positive one such as "0.5" drops out
  // here.
  if (!root || *root > 0) return;
  const std::string& shown = facts.results.底径;
  const std::string pcd = Str(facts.pcd);
  found.push_back({{},
                   "the sprocket is too small for the plate: 底径 is " + shown + " mm with PCD " +
                       pcd + " (it must be above 0)",
                   "スプロケットがこの板には小さすぎます: PCD " + pcd + " で底径が " + shown +
                       " mm です（0 より大きくなければなりません）"});
}

void FindNoPlate(const DesignFacts& facts, std::vector<DesignWarning>& found) {
  if (!facts.radiusGiven || !facts.angleGiven || !facts.straightGiven) return;
  std::string english, japanese;
  int count = 0;
  for (const ResultColumn* result :
       {&ResultColumnOf(&Dimensions::幅), &ResultColumnOf(&Dimensions::中立軸)}) {
    const std::string& text = facts.results.*result->text;
    if (PlainlyAboveZero(text)) continue;
    const std::optional<double> value = Shown(text);
    // Skips this result only, so the other can still be reported.
    if (!value || *value > 0) continue;
    const std::string caption(result->caption);
    // The count is still that of earlier entries, so the joiner appears only before a second one:
    // "-3" and "0" give two phrases joined by "and", then "both must be above 0".
    english += (count ? " and " : "") + caption + " is " + text + " mm";
    japanese += (count ? "、" : "") + caption + "が " + text + " mm";
    ++count;
  }
  if (count == 0) return;
  found.push_back({{},
                   "no plate has these dimensions: " + english +
                       (count == 1 ? " (it must be above 0)" : " (both must be above 0)"),
                   "この寸法の板はできません: " + japanese + " です（" +
                       (count == 1 ? "" : "どちらも ") + "0 より大きくなければなりません）"});
}

void FindAngleTooLarge(const DesignFacts& facts, std::vector<DesignWarning>& found) {
  // Exactly 180 warns; a NaN fails the comparison and returns.
  if (!(facts.angle >= 180)) return;
  const std::string angle = Str(facts.angle);
  found.push_back(
      {{},
       "the angle " + angle +
           "° is 180° or more: the legs open into a straight line or past it, and "
           "no bend is left",
       "角度 " + angle +
           "° が 180° 以上です（脚が一直線かそれ以上に開き、曲げの部分がなくなります）"});
}

void FindProcessWarnings(const DesignFacts& facts, std::vector<DesignWarning>& found) {
  if (!facts.process) return;
  for (const ProcessWarning& warning : facts.process->warnings)
    found.push_back({{}, EnglishText(warning), JapaneseText(warning)});
}

std::vector<DesignWarning> DesignWarnings(const DesignFacts& facts) {
  std::vector<DesignWarning> found;
  for (const DesignCheck& check : kDesignChecks) {
    // Marks where this check's warnings start. If the first check adds two, the next starts at
    // index 2 and leaves those names alone. This relies on finders only appending.
    const std::size_t before = found.size();
    check.find(facts, found);
    for (std::size_t i = before; i < found.size(); ++i) found[i].check = check.name;
  }
  return found;
}

}  // namespace liner
