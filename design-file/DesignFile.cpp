// SPDX-License-Identifier: GPL-3.0-or-later
#include "design-file/DesignFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/BoundedRead.h"
#include "platform/Quote.h"
#include "platform/Text.h"

namespace liner {

// Turns a design into the JSON text of a design file and back, and words each problem found on the
// way in English and Japanese. Writing goes through DesignJson, which first runs CheckDesign and
// records a refusal in the file itself. Reading goes through ParseDesign: a SAX collector keeps a
// small bounded tree of members, and ReadMembers checks that tree in a fixed order while it fills
// a DesignFile. Both directions share the same check functions and the same tables of fields and
// results, so a field or limit changed in one place holds for both. The first problem found ends
// the work, and a failed read returns that problem without a design.
std::array<std::pair<std::string_view, const std::optional<double>*>, 3> PriceMembers(
    const Prices& prices) {
  // The pointers lead into `prices`, so the argument must outlive the array. The names are the
  // JSON member names: DesignJson writes them, CheckSet reports them and ReadSet builds its rules
  // from them. ReadSet stores each price by a separate call, so a new row here also needs a call
  // there.
  return {{{"per_kg", &prices.perKg},
           {"per_cut_m", &prices.perCutMetre},
           {"per_bend", &prices.perBend}}};
}

// Compares the shape, the zoom steps, the bend data, the chain and the input texts. The texts are
// compared character by character, so "30" and "30.0" make two different designs. The other
// settings and the results take no part in the answer.
bool SameDesign(const DesignFile& a, const DesignFile& b) {
  if (a.trueCircle != b.trueCircle || a.zoom != b.zoom || a.bend != b.bend || a.chain != b.chain)
    return false;
  for (const InputField& field : kInputFields)
    if (a.texts.*field.text != b.texts.*field.text) return false;
  return true;
}

BlankSettings BlankOf(const DesignFile& design) { return design.blank.value_or(BlankSettings{}); }

// Gives 0 both for a width that CheckBlankWidth refuses and for an empty one, so a caller reads 0
// as "no width". CheckBlankWidth accepts the empty text, which is why it is tested again before
// Val.
double BlankWidthMm(const BlankSettings& blank) {
  if (CheckBlankWidth(blank.width)) return 0;
  return blank.width.empty() ? 0.0 : Val(blank.width);
}

// These names are what the file holds under "blank.bend_lines". Renaming one would make the reader
// refuse files that were written with the old name.
std::string_view BendLinesName(BendLines bendLines) {
  switch (bendLines) {
    case BendLines::Full: return "full";
    case BendLines::Ticks: return "ticks";
    case BendLines::None: return "none";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new enumerator lacks a case.
  return {};
}

// Inverts BendLinesName by trying each value in turn, so the spelling stands in one place. A new
// enumerator must be added to this list as well, or it could be written but not read back. The
// match is exact: "Full" gives nullopt.
std::optional<BendLines> BendLinesNamed(std::string_view name) {
  for (const BendLines b : {BendLines::Full, BendLines::Ticks, BendLines::None})
    if (name == BendLinesName(b)) return b;
  return std::nullopt;
}

// ---- Writing ---------------------------------------------------------------------------------

namespace {

// A value as JSON holds it: a whole number as an integer (1152), any other as the shortest
// decimal that reads back as the same double (101.961); null where it is not finite.
nlohmann::ordered_json JsonValueOf(double value) {
  constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
  // JSON has no notation for infinity or NaN, so null stands for them.
  if (!std::isfinite(value)) return nullptr;
  // Below 2^53 in size each whole double converts to int64 exactly, so the cast can neither
  // overflow nor round. 1152.0 is written as 1152, and -0.0 becomes 0. A larger whole number stays
  // a double.
  if (std::trunc(value) == value && std::fabs(value) < kExactIntegers)
    return nlohmann::ordered_json(static_cast<std::int64_t>(value));
  return nlohmann::ordered_json(value);
}

// A result text's value as JSON holds it; none for a text that is not wholly a number, or one
// beyond the double range.
std::optional<nlohmann::ordered_json> NumberOf(std::string_view text) {
  // The finite test comes on top of the parse because a text of digits can still lie beyond the
  // double range. DesignJson then leaves the result out of "numbers", while its text still stands
  // in "results".
  const std::optional<double> value = StrictVal(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return JsonValueOf(*value);
}

// ordered_json keeps the members in the order they are listed here, where nlohmann::json would
// sort them by name. A figure that is absent is written as null and not left out, so a program
// reading the object finds the same members each time.
nlohmann::ordered_json JobMember(const JobFigures& job) {
  using Json = nlohmann::ordered_json;
  const auto number = [](const std::optional<double>& x) {
    return x ? JsonValueOf(*x) : Json(nullptr);
  };
  return Json::object({{"quantity", job.quantity},
                       {"spares", job.spares},
                       {"blank_area_mm2", number(job.blankArea)},
                       {"mass_kg", number(job.mass)},
                       {"set_mass_kg", number(job.setMass)},
                       {"cut_length_mm", number(job.cutLength)},
                       {"set_cut_length_mm", number(job.setCutLength)},
                       {"bends", job.bends},
                       {"cost", number(job.cost)},
                       {"set_cost", number(job.setCost)}});
}

// Gives each toleranced dimension a member, null where it has no tolerance, so the set of names
// does not depend on the classes chosen.
nlohmann::ordered_json TolerancesMember(const Tolerances& tolerances) {
  using Json = nlohmann::ordered_json;
  Json members = Json::object();
  for (const TolerancedDimension dimension : kTolerancedDimensions) {
    const std::optional<DimensionTolerance>& t = tolerances.Of(dimension);
    members[std::string(DimensionName(dimension))] =
        t ? Json::object({{"plus", JsonValueOf(t->deviation.plus)},
                          {"minus", JsonValueOf(t->deviation.minus)},
                          {"class", t->cls}})
          : Json(nullptr);
  }
  return members;
}

// The first thing the reader would refuse in a design, as its member "not_a_design" says it: the
// member, its text and why, as "input.radius \"30,5\": the field takes only digits, \".\" and
// CR LF".
std::string NotADesignText(const DesignProblem& p) {
  // p.text comes already quoted from the checks, so it is joined as it stands. The kinds handled
  // here get a wording of their own; the others fall back to EnglishText.
  const std::string named = p.member + " " + p.text + ": ";
  switch (p.kind) {
    case DesignProblem::Kind::RefusedCharacter:
      return named + "the field takes only digits, \".\" and CR LF";
    case DesignProblem::Kind::TooLong:
      return named + "it has " + std::to_string(p.count) + " characters; the field takes " +
             std::to_string(p.limit);
    case DesignProblem::Kind::BadBlankWidth:
      return named + "a width in mm greater than 0 is digits and one \".\", or \"\" for none";
    default: return EnglishText(p);
  }
}

// The process as computed: its values unrounded, for programs, and the warnings as liner-calc
// says them in English.
nlohmann::ordered_json ProcessObject(const ProcessSheet& sheet) {
  nlohmann::ordered_json process = nlohmann::ordered_json::object();
  // A value the sheet does not have is left out, unlike the nulls of JobMember. The double is
  // stored directly and not through JsonValueOf, so a whole value keeps its point: 120 is written
  // as 120.0.
  for (const ProcessValue& value : kProcessValues)
    if (const std::optional<double> v = value.of(sheet)) process[std::string(value.english)] = *v;
  nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
  for (const ProcessWarning& warning : sheet.warnings) warnings.push_back(EnglishText(warning));
  // The array is set even when it is empty, so a reader can tell "no warnings" from a missing
  // member.
  process["warnings"] = std::move(warnings);
  return process;
}

}  // namespace

// The arguments of dump ask for one line (indent -1) and leave characters outside ASCII unescaped.
// The replace handler puts U+FFFD where a string is not valid UTF-8; the default handler would
// throw there.
std::string JobJson(const JobFigures& job) {
  return JobMember(job).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string TolerancesJson(const Tolerances& tolerances) {
  return TolerancesMember(tolerances)
      .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string ProcessJson(const ProcessSheet& sheet) {
  return ProcessObject(sheet).dump(-1, ' ', false,
                                   nlohmann::ordered_json::error_handler_t::replace);
}

// Builds the members in the order in which ReadMembers checks them. An optional part is written
// only where the design has it, and the reader then leaves that part at its default. The text ends
// with a line feed in both layouts.
std::string DesignJson(const DesignFile& design, JsonLayout layout) {
  using Json = nlohmann::ordered_json;
  Json file = Json::object();
  // The name and the version must be there even for a design that is refused below: the reader
  // tests both before it looks at "not_a_design".
  file["format"] = std::string(kDesignFormatName);
  file["version"] = kDesignFormatVersion;
  // A design whose file the reader would refuse (its texts from elsewhere than a field) says so
  // first, and why: whatever is written opens again, or says that it is no design.
  if (const std::optional<DesignProblem> problem = CheckDesign(design))
    file["not_a_design"] = NotADesignText(*problem);
  Json input = Json::object();
  // "E" stands for trueCircle and "H" for its absence; ReadMembers maps them back the same way and
  // refuses any other text.
  input["type"] = design.trueCircle ? "E" : "H";
  for (const InputField& field : kInputFields)
    input[std::string(field.name)] = design.texts.*field.text;
  file["input"] = std::move(input);
  // The shop's settings, only where they are not the defaults: a design at K = 0.5 without a
  // chain holds only the members that every reader of version 1 takes.
  if (design.bend != BendData{}) {
    Json bend = Json::object();
    bend["k_factor"] = design.bend.k;
    bend["source"] = std::string(SourceName(design.bend.source));
    // ReadBend refuses "table" and "line" beside any other source, so they are written only with
    // this one. It also demands both of them here, even if the table's name is empty.
    if (design.bend.source == KSource::Table) {
      bend["table"] = design.bend.table;
      bend["line"] = design.bend.line;
    }
    file["bend"] = std::move(bend);
  }
  if (design.chain)
    file["chain"] = Json::object({{"pitch", design.chain->pitch}, {"teeth", design.chain->teeth}});
  if (design.material) {
    Json material = Json::object({{"name", design.material->name}});
    // An empty table name and a line of 0 mean that the origin of the material is not known. They
    // are left out because ReadMaterial refuses a line below 1.
    if (!design.material->table.empty()) material["table"] = design.material->table;
    if (design.material->line > 0) material["line"] = design.material->line;
    file["material"] = std::move(material);
  }
  // A press with neither value gets no member at all, and one with a single value gets only that
  // one. ReadPress takes both as optional.
  if (!design.press.empty()) {
    Json press = Json::object();
    if (design.press.dieOpening) press["die_opening"] = *design.press.dieOpening;
    if (design.press.capacityKn) press["capacity_kn"] = *design.press.capacityKn;
    file["press"] = std::move(press);
  }
  file["view"] = Json::object({{"zoom", design.zoom}});
  if (design.blank)
    file["blank"] = Json::object(
        {{"width", design.blank->width}, {"bend_lines", BendLinesName(design.blank->bendLines)}});
  if (design.set) {
    const SetInputs& set = *design.set;
    Json members = Json::object();
    // A missing quantity is a state of its own, so it is left out; 0 could not stand for it, as
    // the reader takes quantities from 1 only. The sprockets and the spares may be 0 and are
    // always written.
    if (set.quantity) members["quantity"] = *set.quantity;
    members["sprockets"] = set.sprockets;
    members["spares"] = set.spares;
    // Without any price the whole "prices" object is left out. JsonValueOf writes a price of 120.0
    // as 120, which ReadSet takes as readily as 120.5.
    if (set.prices.Any()) {
      Json prices = Json::object();
      for (const auto& [name, price] : PriceMembers(set.prices))
        if (*price) prices[std::string(name)] = JsonValueOf(**price);
      members["prices"] = std::move(prices);
    }
    file["set"] = std::move(members);
  }
  if (design.tolerance) {
    Json members =
        Json::object({{"part", design.tolerance->part}, {"blank", design.tolerance->blank}});
    // An empty table name is left out, and ReadTolerance leaves the name empty where the member is
    // missing, so the two states agree.
    if (!design.tolerance->table.empty()) members["table"] = design.tolerance->table;
    file["tolerance"] = std::move(members);
  }
  // "results" holds each result as the text shown, "numbers" the same result as a JSON number. A
  // text such as "101.961" appears in both; a text that is not wholly a number appears in
  // "results" only, which is why the reader does not require the members of "numbers".
  Json results = Json::object(), numbers = Json::object();
  for (const ResultColumn& result : kResultColumns) {
    const std::string& text = design.results.*result.text;
    results[std::string(result.english)] = text;
    if (auto number = NumberOf(text)) numbers[std::string(result.english)] = std::move(*number);
  }
  file["results"] = std::move(results);
  file["numbers"] = std::move(numbers);
  // What the set and the classes give, unrounded; a figure there is none of is null.
  if (design.job) file["job"] = JobMember(*design.job);
  if (design.tolerances) file["tolerances"] = TolerancesMember(*design.tolerances);
  if (design.process) file["process"] = ProcessObject(*design.process);
  // Pretty indents by two blanks and the other layout gives one line. Bytes that are not valid
  // UTF-8 become U+FFFD, so a name taken from elsewhere cannot make the writing throw.
  return file.dump(layout == JsonLayout::Pretty ? 2 : -1, ' ', false,
                   Json::error_handler_t::replace) +
         '\n';
}

// ---- The problems' texts ---------------------------------------------------------------------

namespace {

using Kind = DesignProblem::Kind;

// DesignProblem::member is kept bare, as "set.spares", and gets its quotes here.
// DesignProblem::text is the opposite: the checks have already put it in the form to be shown, so
// the messages must not quote it again.
std::string MemberName(const DesignProblem& p) { return Quote(p.member); }

std::string ExpectedEnglish(DesignProblem::Expected expected) {
  switch (expected) {
    case DesignProblem::Expected::String: return "a string";
    case DesignProblem::Expected::Number: return "a number";
    case DesignProblem::Expected::Object: return "an object";
  }
  return {};
}

std::string ExpectedJapanese(DesignProblem::Expected expected) {
  switch (expected) {
    case DesignProblem::Expected::String: return "文字列";
    case DesignProblem::Expected::Number: return "数値";
    case DesignProblem::Expected::Object: return "オブジェクト";
  }
  return {};
}

// Where in the file: "line 3, column 5" and 「3 行目、5 文字目」.
std::string PlaceEnglish(const DesignProblem& p) {
  return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
}
std::string PlaceJapanese(const DesignProblem& p) {
  return std::to_string(p.line) + " 行目、" + std::to_string(p.column) + " 文字目";
}

const std::string kVersionText = std::to_string(kDesignFormatVersion);
const std::string kMaxBytesText = std::to_string(kMaxDesignFileBytes);

}  // namespace

// Each kind uses its own selection of the fields of DesignProblem, so a check has to fill in what
// its case prints. The switch has no default, which lets a compiler point out a kind without a
// text; JapaneseText needs the same case.
std::string EnglishText(const DesignProblem& p) {
  switch (p.kind) {
    case Kind::NameNotUtf8: return "the name is not UTF-8";
    case Kind::Directory: return "is a directory";
    case Kind::NotRegularFile: return "is not a regular file";
    case Kind::CannotRead: return "cannot read: " + p.detail;
    // The words "1 MiB" are fixed text, while the count of bytes follows kMaxDesignFileBytes. A
    // change of the limit needs a change of the words here and in JapaneseText.
    case Kind::TooLarge:
      return "larger than the 1 MiB (" + kMaxBytesText + " bytes) a design file may have";
    case Kind::NulByte: return "a NUL byte (" + PlaceEnglish(p) + ")";
    case Kind::NotJson: return "not JSON (" + PlaceEnglish(p) + ")";
    case Kind::TextAfter: return "text after the design (" + PlaceEnglish(p) + ")";
    case Kind::NotAnObject: return "not a design file: the JSON is " + p.text + ", not an object";
    case Kind::NoFormat: return "not a design file: no \"format\" member";
    case Kind::OtherFormat:
      return "not a design file: \"format\" is " + p.text + ", not \"" +
             std::string(kDesignFormatName) + "\"";
    case Kind::NotADesign: return "not a design file: \"not_a_design\" says " + p.text;
    case Kind::VersionNotWhole: return "\"version\" must be a whole number, not " + p.text;
    case Kind::NewerVersion:
      return "version " + p.text + " is newer than this program reads (version " + kVersionText +
             ")";
    case Kind::UnknownVersion:
      return "there is no version " + p.text + " (this program reads version " + kVersionText + ")";
    case Kind::MissingMember: return "missing member " + MemberName(p);
    case Kind::UnknownMember: return "unknown member " + MemberName(p);
    case Kind::RepeatedMember: return "member " + MemberName(p) + " given twice";
    case Kind::WrongKind:
      return MemberName(p) + " must be " + ExpectedEnglish(p.expected) + ", not " + p.text;
    case Kind::BadType: return MemberName(p) + " must be \"E\" or \"H\", not " + p.text;
    // Here p.text is the whole field, quoted, and p.detail only the character that was refused.
    // For "30,5" the message shows both "30,5" and ",".
    case Kind::RefusedCharacter:
      return MemberName(p) + " " + p.text + ": the field takes only digits, \".\" and CR LF, not " +
             p.detail;
    case Kind::TooLong:
      return MemberName(p) + " " + p.text + " has " + std::to_string(p.count) +
             " characters; the field takes " + std::to_string(p.limit);
    case Kind::ZoomStep: return MemberName(p) + " takes only \"+\" and \"-\", not " + p.text;
    case Kind::TooManyZoomSteps:
      return MemberName(p) + " has more than " + std::to_string(p.limit) + " steps";
    case Kind::KFactor:
      return MemberName(p) + " must be greater than 0 and at most 1, not " + p.text;
    case Kind::BendSource:
      return "\"bend.source\" must be \"default\", \"typed\" or \"table\", not " + p.text;
    // The 0.5 is written out here and in JapaneseText, while CheckBend compares with
    // kDefaultKFactor. The three have to agree.
    case Kind::NotDefaultK:
      return "\"bend.k_factor\" " + p.text +
             " is not the default 0.5 that \"source\": " + "\"default\" says";
    case Kind::OnlyWithTable: return MemberName(p) + " goes only with \"source\": \"table\"";
    case Kind::TableLine:
      return MemberName(p) + " must be a line of the table (a whole number from 1), not " + p.text;
    // The sentence is made in advance by the chain's own check, in both languages: p.detail holds
    // the English one and p.japanese the Japanese one.
    case Kind::ChainValue: return p.detail;
    // p.detail is the PCD found in the field and p.text the one worked out from the chain.
    // Swapping them would still read as a sentence but would name the wrong value.
    case Kind::ChainPcd:
      return "\"input.pcd\" " + p.detail + " is not the PCD " + p.text + " of the chain";
    case Kind::BadBlankWidth:
      return MemberName(p) + " " + p.text +
             " must be a width in mm greater than 0, digits and one \".\", or \"\" for none";
    case Kind::BadBendLines:
      return MemberName(p) + " must be \"full\", \"ticks\" or \"none\", not " + p.text;
    // For this kind p.count holds the least value allowed and not a count of anything;
    // CountProblem puts it there. The upper bound is kMaxCount for each of the counts.
    case Kind::SetCount:
      return MemberName(p) + " must be a whole number from " + std::to_string(p.count) + " to " +
             std::to_string(kMaxCount) + ", not " + p.text;
    case Kind::NegativePrice: return MemberName(p) + " must be a price of 0 or more, not " + p.text;
    case Kind::NoClass: return "\"tolerance\" names no class: \"part\" and \"blank\" are both \"\"";
    case Kind::MaterialName: return MemberName(p) + " must name a material, not " + p.text;
    case Kind::NotPositive: return MemberName(p) + " must be greater than 0, not " + p.text;
  }
  return {};
}

// Follows EnglishText kind by kind and reads the same fields, but the word order differs, so the
// fields often stand in another order. The values shown, such as quoted texts and member names,
// are not translated.
std::string JapaneseText(const DesignProblem& p) {
  switch (p.kind) {
    case Kind::NameNotUtf8: return "名前が UTF-8 ではありません";
    case Kind::Directory: return "フォルダーです";
    case Kind::NotRegularFile: return "通常のファイルではありません";
    case Kind::CannotRead: return "読み込めません: " + p.detail;
    case Kind::TooLarge:
      return "設計ファイルの上限 1 MiB（" + kMaxBytesText + " バイト）を超えています";
    case Kind::NulByte: return "NUL バイトがあります（" + PlaceJapanese(p) + "）";
    case Kind::NotJson: return "JSON ではありません（" + PlaceJapanese(p) + "）";
    case Kind::TextAfter: return "設計のあとに余分な文字があります（" + PlaceJapanese(p) + "）";
    case Kind::NotAnObject:
      return "設計ファイルではありません: JSON がオブジェクトではなく " + p.text + " です";
    case Kind::NoFormat: return "設計ファイルではありません: \"format\" がありません";
    case Kind::OtherFormat:
      return "設計ファイルではありません: \"format\" が \"" + std::string(kDesignFormatName) +
             "\" ではなく " + p.text + " です";
    case Kind::NotADesign:
      return "設計ファイルではありません: \"not_a_design\" にその理由 " + p.text + " があります";
    case Kind::VersionNotWhole: return "\"version\" が整数ではなく " + p.text + " です";
    case Kind::NewerVersion:
      return "版 " + p.text + " は、このプログラムが読める版 " + kVersionText +
             " より新しいものです";
    case Kind::UnknownVersion:
      return "版 " + p.text + " はありません（このプログラムが読めるのは版 " + kVersionText +
             " です）";
    case Kind::MissingMember: return MemberName(p) + " がありません";
    case Kind::UnknownMember: return "知らない項目 " + MemberName(p) + " があります";
    case Kind::RepeatedMember: return MemberName(p) + " が二度あります";
    case Kind::WrongKind:
      return MemberName(p) + " は" + ExpectedJapanese(p.expected) + "でなければなりません（" +
             p.text + "）";
    case Kind::BadType:
      return MemberName(p) + " は \"E\" か \"H\" でなければなりません（" + p.text + "）";
    case Kind::RefusedCharacter:
      return MemberName(p) + " の " + p.text + " に入力欄が受け付けない文字 " + p.detail +
             " があります";
    case Kind::TooLong:
      return MemberName(p) + " の " + p.text + " は " + std::to_string(p.count) +
             " 文字で、入力欄の " + std::to_string(p.limit) + " 文字を超えています";
    case Kind::ZoomStep:
      return MemberName(p) + " に \"+\" と \"-\" 以外の文字 " + p.text + " があります";
    case Kind::TooManyZoomSteps:
      return MemberName(p) + " の拡大・縮小が " + std::to_string(p.limit) + " 回を超えています";
    case Kind::KFactor:
      return MemberName(p) + " は 0 より大きく 1 以下でなければなりません（" + p.text + "）";
    case Kind::BendSource:
      return "\"bend.source\" は \"default\"、\"typed\"、\"table\" のどれかでなければなりません（" +
             p.text + "）";
    case Kind::NotDefaultK:
      return "\"bend.source\" が \"default\" なのに \"bend.k_factor\" が 0.5 ではなく " + p.text +
             " です";
    case Kind::OnlyWithTable:
      return MemberName(p) + " は \"source\": \"table\" のときだけのものです";
    case Kind::TableLine:
      return MemberName(p) + " は表の行（1 からの整数）でなければなりません（" + p.text + "）";
    // The Japanese sentence has a field of its own, because p.detail already holds the English
    // one.
    case Kind::ChainValue: return p.japanese;
    case Kind::ChainPcd:
      return "\"input.pcd\" の " + p.detail + " はチェーンから求めた PCD " + p.text +
             " ではありません";
    case Kind::BadBlankWidth:
      return MemberName(p) + " の " + p.text +
             " は 0 より大きい幅 (mm) の数字と一つの \".\" か、なしの \"\" でなければなりません";
    case Kind::BadBendLines:
      return MemberName(p) + " は \"full\"、\"ticks\"、\"none\" のどれかでなければなりません（" +
             p.text + "）";
    case Kind::SetCount:
      return MemberName(p) + " は " + std::to_string(p.count) + " から " +
             std::to_string(kMaxCount) + " までの整数でなければなりません（" + p.text + "）";
    case Kind::NegativePrice:
      return MemberName(p) + " は 0 以上の単価でなければなりません（" + p.text + "）";
    case Kind::NoClass:
      return "\"tolerance\" に等級がありません（\"part\" も \"blank\" も \"\" です）";
    case Kind::MaterialName:
      return MemberName(p) + " は材料名でなければなりません（" + p.text + "）";
    case Kind::NotPositive:
      return MemberName(p) + " は 0 より大きくなければなりません（" + p.text + "）";
  }
  return {};
}

// ---- The checks of texts and zoom ------------------------------------------------------------

namespace {

// `text` must arrive in the form the message shows, as from Quote, Shown or a number's text. Kinds
// that need a detail, a count or a limit get them from the caller afterwards.
DesignProblem Problem(Kind kind, std::string member = {}, std::string text = {}) {
  DesignProblem p;
  p.kind = kind;
  p.member = std::move(member);
  p.text = std::move(text);
  return p;
}

std::string InputMember(std::string_view name) { return "input." + std::string(name); }

// A field's text as a field can hold it: digits, points and the line breaks (CR LF) its design
// text has, no more characters than typing may bring it to.
std::optional<DesignProblem> CheckFieldText(const InputField& field, std::string_view text) {
  // Characters are checked before the length, so the length test below deals with ASCII only and
  // can count bytes as characters.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= '0' && c <= '9') || c == '.') continue;
    // A line break passes only as the pair CR LF, and the second step of `i` takes both at once. A
    // CR at the end of the text, or a CR or LF alone, falls through to the refusal. Each pair
    // counts as two characters towards maxLength.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    DesignProblem p = Problem(Kind::RefusedCharacter, InputMember(field.name), Quote(text));
    const std::string_view rest = text.substr(i);
    // Cuts out the whole refused character and not just its first byte, so that the message shows
    // a readable one. The maximum with 1 makes sure that at least one byte is shown where
    // Utf8Length gives 0.
    p.detail = Quote(rest.substr(0, std::max<std::size_t>(Utf8Length(rest), 1)));
    return p;
  }
  if (text.size() > field.maxLength) {
    DesignProblem p = Problem(Kind::TooLong, InputMember(field.name), Quote(text));
    p.count = text.size();  // characters: only ASCII is left
    p.limit = field.maxLength;
    return p;
  }
  return std::nullopt;
}

// Looks for a character other than "+" and "-" first, so a text that is both wrong and too long is
// reported for the character. The empty text is valid and means no steps.
std::optional<DesignProblem> CheckZoom(std::string_view zoom) {
  const std::size_t wrong = zoom.find_first_not_of("+-");
  if (wrong != std::string_view::npos) {
    const std::string_view rest = zoom.substr(wrong);
    return Problem(Kind::ZoomStep, "view.zoom",
                   Quote(rest.substr(0, std::max<std::size_t>(Utf8Length(rest), 1))));
  }
  if (zoom.size() > kMaxZoomSteps) {
    DesignProblem p = Problem(Kind::TooManyZoomSteps, "view.zoom");
    p.count = zoom.size();
    p.limit = kMaxZoomSteps;
    return p;
  }
  return std::nullopt;
}

// Uses the JSON writer so that a value in a message looks as it would in the file: the shortest
// decimal, such as 1.5. A value that is not finite reads "null".
std::string JsonNumberText(double value) { return nlohmann::json(value).dump(); }

// Cuts blanks and tabs at both ends. In " SS400 " the first kept index is 1 and the last 5, so 5 -
// 1 + 1 = 5 characters remain. A name of blanks alone gives an empty view, which CheckMaterial
// takes as no name.
std::string_view TrimmedName(std::string_view name) {
  const std::size_t first = name.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

// The bend data: K within 0 < K <= 1, the default K where the source is the default, a table's
// name and line only with the source "table".
std::optional<DesignProblem> CheckBend(const BendData& bend) {
  // The condition is written as a negation so that NaN is refused as well: each comparison with
  // NaN is false, and "k <= 0 || k > 1" would let it pass.
  if (!(bend.k > 0 && bend.k <= 1))
    return Problem(Kind::KFactor, "bend.k_factor", JsonNumberText(bend.k));
  // The comparison is exact on purpose of the rule: a K that differs from the default in its last
  // digit needs another source, or it would contradict what "default" says.
  if (bend.source == KSource::Default && bend.k != kDefaultKFactor)
    return Problem(Kind::NotDefaultK, "bend.k_factor", JsonNumberText(bend.k));
  if (bend.source == KSource::Table && bend.line < 1)
    return Problem(Kind::TableLine, "bend.line", std::to_string(bend.line));
  return std::nullopt;
}

// The chain: a pitch and teeth that give a PCD the field takes, and that PCD in the field.
std::optional<DesignProblem> CheckChainOf(const DesignFile& design) {
  if (!design.chain) return std::nullopt;
  const InputField& pcd = InputFieldOf(&FieldTexts::PCD);
  // The length of the PCD field goes into the check because the chain's PCD has to fit in that
  // field as text.
  const ChainReading reading = CheckChain(*design.chain, pcd.maxLength);
  if (!reading.chain) {
    ShopProblem shop = reading.problem;
    // The problem must be sorted by its original `what` before that is overwritten. Afterwards
    // `what` becomes the quoted member name, so that both sentences speak of "chain.pitch" or
    // "chain.teeth" as the file does.
    const bool pitch = shop.what == "pitch";
    DesignProblem p = Problem(Kind::ChainValue, pitch ? "chain.pitch" : "chain.teeth", shop.text);
    shop.what = Quote(p.member);
    p.detail = EnglishText(shop);
    p.japanese = JapaneseText(shop);
    return p;
  }
  // Compares texts and not numbers, so the field must hold exactly what the chain gives. The same
  // value with another zero at its end is refused.
  if (design.texts.PCD != reading.pcd) {
    DesignProblem p = Problem(Kind::ChainPcd, "input.pcd", Quote(reading.pcd));
    p.detail = Quote(design.texts.PCD);
    return p;
  }
  return std::nullopt;
}

// The material: a name; the press: each value given above 0.
std::optional<DesignProblem> CheckMaterial(const DesignFile& design) {
  // A name of blanks and tabs alone counts as none, but the message shows it as it stands, within
  // quotes.
  if (design.material && TrimmedName(design.material->name).empty())
    return Problem(Kind::MaterialName, "material.name", Quote(design.material->name));
  // 0 is allowed here and means that the line is not known; DesignJson then leaves the member out.
  // A line given in a file has to be at least 1, which ReadMaterial checks itself.
  if (design.material && design.material->line < 0)
    return Problem(Kind::TableLine, "material.line", std::to_string(design.material->line));
  // Each pair holds a pointer to an optional, so `*value` asks whether it is given and `**value`
  // is the number. The negated test refuses NaN and infinity along with 0 and less.
  for (const auto& [value, member] : {std::pair{&design.press.dieOpening, "press.die_opening"},
                                      std::pair{&design.press.capacityKn, "press.capacity_kn"}})
    if (*value && !(**value > 0 && std::isfinite(**value)))
      return Problem(Kind::NotPositive, member, JsonNumberText(**value));
  return std::nullopt;
}

}  // namespace

// Takes the empty text as "no width". Otherwise it tests the characters, then the length, then the
// value, and each step relies on the one before: only digits and a point reach Val.
std::optional<DesignProblem> CheckBlankWidth(std::string_view width) {
  if (width.empty()) return std::nullopt;
  const auto bad = [&] { return Problem(Kind::BadBlankWidth, "blank.width", Quote(width)); };
  // A lone "." passes the first two tests and has no digit, so it is excluded by name. "5." and
  // ".5" pass, while "1.2.3" fails on its two points.
  const bool digitsAndOnePoint = width.find_first_not_of("0123456789.") == std::string_view::npos &&
                                 std::count(width.begin(), width.end(), '.') <= 1 && width != ".";
  if (!digitsAndOnePoint) return bad();
  if (width.size() > kBlankWidthLength) {
    DesignProblem p = Problem(Kind::TooLong, "blank.width", Quote(width));
    p.count = width.size();
    p.limit = kBlankWidthLength;
    return p;
  }
  // Refuses texts that are well formed but amount to nothing, such as "0" or "0.00".
  if (!(Val(width) > 0)) return bad();
  return std::nullopt;
}

namespace {

// Stores the lower bound in `count`, where the SetCount messages look for it. The cast to an
// unsigned type relies on `least` not being negative; the callers pass 0 or 1.
DesignProblem CountProblem(std::string member, std::string text, long long least) {
  DesignProblem p = Problem(Kind::SetCount, std::move(member), std::move(text));
  p.count = static_cast<std::size_t>(least);
  return p;
}

// The set's counts within their bounds and its prices not negative.
std::optional<DesignProblem> CheckSet(const SetInputs& set) {
  if (set.quantity && (*set.quantity < 1 || *set.quantity > kMaxCount))
    return CountProblem("set.quantity", std::to_string(*set.quantity), 1);
  if (set.sprockets < 0 || set.sprockets > kMaxCount)
    return CountProblem("set.sprockets", std::to_string(set.sprockets), 0);
  if (set.spares < 0 || set.spares > kMaxCount)
    return CountProblem("set.spares", std::to_string(set.spares), 0);
  // A price of 0 is valid. NaN fails the comparison with 0 and infinity the finite test, so
  // neither can reach the file, where both would turn into null.
  for (const auto& [name, price] : PriceMembers(set.prices))
    if (*price && !(**price >= 0 && std::isfinite(**price)))
      return Problem(Kind::NegativePrice, "set.prices." + std::string(name),
                     JsonNumberText(**price));
  return std::nullopt;
}

}  // namespace

// Runs the checks in the order in which ReadMembers meets the same parts, so the problem noted in
// "not_a_design" is the first one the reader would find. A check added to the reader belongs here
// too, or DesignJson could write a file that does not open again.
std::optional<DesignProblem> CheckDesign(const DesignFile& design) {
  for (const InputField& field : kInputFields)
    if (auto problem = CheckFieldText(field, design.texts.*field.text)) return problem;
  if (auto problem = CheckBend(design.bend)) return problem;
  if (auto problem = CheckChainOf(design)) return problem;
  if (auto problem = CheckMaterial(design)) return problem;
  if (auto problem = CheckZoom(design.zoom)) return problem;
  if (design.blank)
    if (auto problem = CheckBlankWidth(design.blank->width)) return problem;
  if (design.set)
    if (auto problem = CheckSet(*design.set)) return problem;
  if (design.tolerance && !design.tolerance->Any()) return Problem(Kind::NoClass, "tolerance");
  return std::nullopt;
}

// ---- Reading ---------------------------------------------------------------------------------

namespace {

// What the reader keeps of a JSON value: its kind and, for a string, a number or a literal, its
// text (a number as written).
struct JsonValue {
  // The kind tells how the number arrived: one with a point or an exponent is a Float even where
  // its value is whole, and has no `integer`.
  enum class Kind { Null, Boolean, Integer, Float, String, Object, Array } kind = Kind::Null;
  std::string text;
  std::optional<long long> integer;  // an integer that fits
};

// How a message shows a value that is not the text it should be.
std::string Shown(const JsonValue& value) {
  switch (value.kind) {
    case JsonValue::Kind::String: return Quote(value.text);
    case JsonValue::Kind::Object: return "{…}";
    case JsonValue::Kind::Array: return "[…]";
    default: {
      const std::string quoted = Quote(value.text);  // as written, cut where it is long
      // Goes through Quote for its escaping and cutting, then drops the first and the last
      // character, which are the quotes.
      return quoted.substr(1, quoted.size() - 2);
    }
  }
}

// The members of the objects of the format's three levels ("set.prices.per_kg" is the deepest),
// in the file's order, each with its value (a member that is an object with its members).
// Deeper values are passed over: nothing of the format lies there. At most kKeptMembers members
// of an object are kept: no object of the format has so many, so one that has more has an
// unknown member among those kept, and memory stays bounded whatever the file holds.
constexpr std::size_t kKeptMembers = 64;
// Counts the file's own object as the first level: the file, then "set", then "set.prices".
constexpr std::size_t kKeptLevels = 3;

// Holds a vector of its own type, which the standard library allows for std::vector while the type
// is still incomplete.
struct Leaf {
  std::string name;
  JsonValue value;
  std::vector<Leaf> members;  // of an object within the kept levels
};
using FileMember = Leaf;

using Json = nlohmann::json;

// Receives the parser's events and builds the tree of members from them. key() puts the place for
// the next value in pending_, the value's event fills it, and open_ holds the chain of objects and
// arrays around it. Without a place a value is read and dropped, so the syntax is still checked
// throughout. A handler that returns false stops the parser.
class Collector final : public nlohmann::json_sax<Json> {
 public:
  JsonValue top;
  std::vector<FileMember> members;
  std::optional<DesignProblem> problem;  // a member given twice
  bool topDone = false;                  // the one value of the file is read whole
  bool syntaxError = false;
  std::size_t errorPosition = 0;

  bool null() override { return Scalar(JsonValue::Kind::Null, "null"); }
  bool boolean(bool value) override {
    return Scalar(JsonValue::Kind::Boolean, value ? "true" : "false");
  }
  // nlohmann reports negative integers here and the others through number_unsigned, so both have
  // to fill `integer`.
  bool number_integer(number_integer_t value) override {
    if (JsonValue* slot = Slot()) {
      slot->kind = JsonValue::Kind::Integer;
      slot->text = std::to_string(value);
      slot->integer = value;
    }
    return Ended();
  }
  bool number_unsigned(number_unsigned_t value) override {
    if (JsonValue* slot = Slot()) {
      slot->kind = JsonValue::Kind::Integer;
      slot->text = std::to_string(value);
      // An unsigned value above the range of long long keeps its text but gets no `integer`.
      // 9223372036854775808, one above that range, is such a case; the checks then treat it as too
      // large.
      if (value <= static_cast<number_unsigned_t>(std::numeric_limits<long long>::max()))
        slot->integer = static_cast<long long>(value);
    }
    return Ended();
  }
  // Keeps the text as written and not the double, so that messages show the user's own digits. The
  // readers convert it themselves with from_chars.
  bool number_float(number_float_t, const string_t& text) override {
    return Scalar(JsonValue::Kind::Float, text);
  }
  bool string(string_t& text) override { return Scalar(JsonValue::Kind::String, text); }
  // JSON text has no binary values, so this is here only because the interface demands it.
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    // Starts without a place for its members; one is set below only for the file's own object or
    // for a kept member within the levels. An object inside an array finds pending_ empty and
    // stays without one.
    Open object{true, nullptr, {}};
    if (open_.empty()) {
      top.kind = JsonValue::Kind::Object;
      object.kept = &members;
    } else if (pending_) {
      pending_->value.kind = JsonValue::Kind::Object;
      // open_ does not yet contain the new object. For "set" its size is 1 and for "set.prices" it
      // is 2, both below 3; an object inside "prices" would find 3, and its members are dropped.
      if (open_.size() < kKeptLevels) {
        // Points into an element of the parent's vector. That holds because the parent gets no new
        // member, and so does not move its elements, until this object is closed.
        object.kept = &pending_->members;
        // The prefix grows with the depth: "" for the file, then "set.", then "set.prices.". Only
        // the message about a member given twice uses it.
        object.prefix = open_.back().prefix + pending_->name + ".";
      }
    }
    pending_ = nullptr;
    open_.push_back(std::move(object));
    return true;
  }
  bool start_array(std::size_t) override {
    if (JsonValue* slot = Slot()) slot->kind = JsonValue::Kind::Array;
    // Clearing pending_ makes Slot() give null for the elements of the array, so they cannot
    // overwrite the member that holds the array.
    pending_ = nullptr;
    open_.push_back({false, nullptr, {}});
    return true;
  }
  bool end_object() override {
    // Closing comes before Ended(), which takes an empty stack as the sign that the file's one
    // value is complete.
    open_.pop_back();
    pending_ = nullptr;
    return Ended();
  }
  bool end_array() override {
    open_.pop_back();
    pending_ = nullptr;
    return Ended();
  }
  bool key(string_t& name) override {
    const Open& object = open_.back();
    pending_ = object.kept ? Keep(*object.kept, name, object.prefix) : nullptr;
    // Stops the parser at the first repeated name. A repetition has to be caught here, because
    // Find would later return the first of the two without a word.
    return !problem;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception&) override {
    syntaxError = true;
    // The position counts the characters read so far, including the one the parser stopped at;
    // Locate allows for that.
    errorPosition = position;
    return false;
  }

 private:
  struct Open {
    bool object;
    std::vector<Leaf>* kept;  // where its members are kept; null: they are not
    std::string prefix;       // its members' names in messages start with it: "set."
  };

  // Where a value arriving now is kept: the whole file's, or the member whose name came last,
  // when its object's members are kept; null for any other.
  JsonValue* Slot() {
    if (open_.empty()) return &top;
    return pending_ ? &pending_->value : nullptr;
  }

  bool Scalar(JsonValue::Kind kind, std::string_view text) {
    if (JsonValue* slot = Slot()) {
      slot->kind = kind;
      slot->text = text;
    }
    pending_ = nullptr;
    return Ended();
  }

  // After a value: where it was the file's own, the file's value is whole.
  bool Ended() {
    if (open_.empty()) topDone = true;
    return true;
  }

  // Keeps the member `name` of an object whose kept members are `kept`; a name already kept is
  // a problem.
  Leaf* Keep(std::vector<Leaf>& kept, const std::string& name, const std::string& prefix) {
    for (const Leaf& member : kept)
      if (member.name == name) {
        problem = Problem(Kind::RepeatedMember, prefix + name);
        return nullptr;
      }
    // Past the limit a member gets no place, and its value is dropped with all it contains. The
    // search above therefore compares a name with at most 64 others.
    if (kept.size() >= kKeptMembers) return nullptr;
    kept.emplace_back();
    kept.back().name = name;
    // The pointer holds until the next member is added to the same vector, which can move the
    // elements. By then its value has been read and key() sets a new pointer.
    return &kept.back();
  }

  std::vector<Open> open_;
  Leaf* pending_ = nullptr;  // the member whose value comes next, when it is kept
};

// The blanks JSON allows between its tokens.
constexpr std::string_view kJsonBlanks = " \t\r\n";

// Where the one JSON value at the start of `bytes` (after a byte order mark and blanks) ends,
// the parser having read it whole: after its closing bracket or quote, or after the run of a
// number or a literal.
std::size_t ValueEnd(std::string_view bytes) {
  // Skips the three bytes of a UTF-8 byte order mark, as the parser does. If nothing but blanks
  // follows, the minimum turns npos into the size.
  std::size_t i = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  i = std::min(bytes.find_first_not_of(kJsonBlanks, i), bytes.size());
  int depth = 0;
  while (i < bytes.size()) {
    const char c = bytes[i++];
    // Brackets inside a string must not count towards the depth. A backslash takes the next byte
    // with it, so an escaped quote does not end the string. At depth 0 the string is itself the
    // whole value.
    if (c == '"') {
      while (i < bytes.size() && bytes[i] != '"') i += bytes[i] == '\\' ? 2 : 1;
      if (++i >= bytes.size() || depth == 0) return std::min(i, bytes.size());
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      // The value ends with the bracket that brings the depth back to 0; inner brackets only lower
      // it.
      if (--depth <= 0) return i;
    } else if (depth == 0) {
      // A number or a literal has no closing sign, so it runs up to the next blank, bracket,
      // comma, colon or quote, or to the end of the bytes.
      const std::size_t end = bytes.find_first_of(" \t\r\n{}[],:\"", i);
      return std::min(end, bytes.size());
    }
  }
  return i;
}

// Where the parser stopped, as a line and a column in characters, from 1.
void Locate(std::string_view bytes, std::size_t position, DesignProblem& p) {
  // `position` counts from 1 and includes the character in question, so one less is its offset.
  // The bounds cover a position of 0 and one beyond the end.
  const std::size_t last = std::min(position > 0 ? position - 1 : 0, bytes.size());
  const std::string_view before = bytes.substr(0, last);
  p.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart =
      before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  p.column = 1;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a character of three
  // bytes moves the column by one. For a character at offset 8 of a first line in ASCII the column
  // is 9.
  for (const char c : before.substr(lineStart))
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++p.column;
}

// The members a level of the format has, each required or not.
struct Rule {
  std::string_view name;
  bool required;
};

// The first problem with the names of `members` against `rules`: an unknown one (in the file's
// order), then a missing one (in the format's order).
template <class M>
std::optional<DesignProblem> CheckNames(const std::vector<M>& members,
                                        const std::vector<Rule>& rules, const std::string& prefix) {
  for (const M& member : members) {
    const bool known = std::any_of(rules.begin(), rules.end(),
                                   [&](const Rule& rule) { return rule.name == member.name; });
    if (!known) return Problem(Kind::UnknownMember, prefix + member.name);
  }
  for (const Rule& rule : rules) {
    const bool given = std::any_of(members.begin(), members.end(),
                                   [&](const M& member) { return member.name == rule.name; });
    if (rule.required && !given)
      return Problem(Kind::MissingMember, prefix + std::string(rule.name));
  }
  return std::nullopt;
}

// Returns null where the member is missing. Callers dereference the result directly only for
// members that the rules mark as required and that CheckNames has already confirmed.
template <class M>
const JsonValue* Find(const std::vector<M>& members, std::string_view name) {
  for (const M& member : members)
    if (member.name == name) return &member.value;
  return nullptr;
}
template <class M>
const M* FindMember(const std::vector<M>& members, std::string_view name) {
  for (const M& member : members)
    if (member.name == name) return &member;
  return nullptr;
}

DesignProblem WrongKind(const std::string& member, const JsonValue& value,
                        DesignProblem::Expected expected) {
  DesignProblem p = Problem(Kind::WrongKind, member, Shown(value));
  p.expected = expected;
  return p;
}

// The member `name` of `parent` must be an object; then its members' names are checked.
std::optional<DesignProblem> CheckObject(const FileMember& member, const std::vector<Rule>& rules) {
  if (member.value.kind != JsonValue::Kind::Object)
    return WrongKind(member.name, member.value, DesignProblem::Expected::Object);
  return CheckNames(member.members, rules, member.name + ".");
}

// Each input field is required, even when it is empty, because DesignJson writes them all. The
// table of fields supplies the names, so a new field becomes required in files as well.
std::vector<Rule> InputRules() {
  std::vector<Rule> rules{{"type", true}};
  for (const InputField& field : kInputFields) rules.push_back({field.name, true});
  return rules;
}
// Serves "results", where each column has to be there, and "numbers", where any may be missing but
// no others may appear.
std::vector<Rule> ResultRules(bool required) {
  std::vector<Rule> rules;
  for (const ResultColumn& result : kResultColumns) rules.push_back({result.english, required});
  return rules;
}

// The members of the file itself; a later setting of a design is a row here (and its own
// rules and reading below).
const std::vector<Rule> kFileRules{
    {"format", true},   {"version", true},   {"input", true},       {"bend", false},
    {"chain", false},   {"material", false}, {"press", false},      {"view", true},
    {"blank", false},   {"set", false},      {"tolerance", false},  {"results", true},
    {"numbers", false}, {"job", false},      {"tolerances", false}, {"process", false}};

std::optional<DesignProblem> CheckVersion(const JsonValue& version) {
  if (version.kind != JsonValue::Kind::Integer)
    return Problem(Kind::VersionNotWhole, "version", Shown(version));
  // An integer without `integer` was too large for long long, so it counts as newer as well. The
  // test comes before the one below, which needs the value to be there.
  if (!version.integer || *version.integer > kDesignFormatVersion)
    return Problem(Kind::NewerVersion, "version", Shown(version));
  if (*version.integer < 1) return Problem(Kind::UnknownVersion, "version", Shown(version));
  return std::nullopt;
}

// The member "bend": K, its source and, for a table, the table's name and the row's line.
std::optional<DesignProblem> ReadBend(const FileMember& member, BendData& bend) {
  if (auto problem = CheckObject(
          member, {{"k_factor", true}, {"source", true}, {"table", false}, {"line", false}}))
    return problem;
  const JsonValue& k = *Find(member.members, "k_factor");
  // A whole K arrives as an Integer and any other as a Float, so both kinds are numbers here.
  if (k.kind != JsonValue::Kind::Integer && k.kind != JsonValue::Kind::Float)
    return WrongKind("bend.k_factor", k, DesignProblem::Expected::Number);
  double value = 0;
  // from_chars does not depend on the locale, so the point is the decimal sign whatever the system
  // uses. Comparing `end` with the end of the text makes sure that all of it was read.
  const auto [end, error] = std::from_chars(k.text.data(), k.text.data() + k.text.size(), value);
  if (error != std::errc() || end != k.text.data() + k.text.size() || !(value > 0 && value <= 1))
    return Problem(Kind::KFactor, "bend.k_factor", Shown(k));
  bend.k = value;
  const JsonValue& source = *Find(member.members, "source");
  if (source.kind != JsonValue::Kind::String)
    return WrongKind("bend.source", source, DesignProblem::Expected::String);
  const std::optional<KSource> named = SourceNamed(source.text);
  if (!named) return Problem(Kind::BendSource, "bend.source", Shown(source));
  bend.source = *named;
  const JsonValue* table = Find(member.members, "table");
  const JsonValue* line = Find(member.members, "line");
  // A table name or a line beside another source is refused and not ignored, so the file cannot
  // name a table that the K did not come from.
  if (bend.source != KSource::Table) {
    if (table) return Problem(Kind::OnlyWithTable, "bend.table");
    if (line) return Problem(Kind::OnlyWithTable, "bend.line");
  } else {
    if (!table) return Problem(Kind::MissingMember, "bend.table");
    if (!line) return Problem(Kind::MissingMember, "bend.line");
    if (table->kind != JsonValue::Kind::String)
      return WrongKind("bend.table", *table, DesignProblem::Expected::String);
    // The upper bound matters where long has only 32 bits: the number is read as a long long, and
    // the cast below would change a larger one.
    if (line->kind != JsonValue::Kind::Integer || !line->integer || *line->integer < 1 ||
        *line->integer > std::numeric_limits<long>::max())
      return Problem(Kind::TableLine, "bend.line", Shown(*line));
    bend.table = table->text;
    bend.line = static_cast<long>(*line->integer);
  }
  // Repeats the range of K and adds the rule that ties the default source to the default K, which
  // needs both members to be read.
  return CheckBend(bend);
}

// "blank": the width as typed and the bend lines, both given.
std::optional<DesignProblem> ReadBlank(const FileMember& member, DesignFile& design) {
  if (auto problem = CheckObject(member, {{"width", true}, {"bend_lines", true}})) return problem;
  // Filled in a local object and moved into the design only when both members are valid.
  BlankSettings blank;
  const JsonValue& width = *Find(member.members, "width");
  if (width.kind != JsonValue::Kind::String)
    return WrongKind("blank.width", width, DesignProblem::Expected::String);
  if (auto problem = CheckBlankWidth(width.text)) return problem;
  blank.width = width.text;
  const JsonValue& bendLines = *Find(member.members, "bend_lines");
  if (bendLines.kind != JsonValue::Kind::String)
    return WrongKind("blank.bend_lines", bendLines, DesignProblem::Expected::String);
  const std::optional<BendLines> named = BendLinesNamed(bendLines.text);
  if (!named) return Problem(Kind::BadBendLines, "blank.bend_lines", Shown(bendLines));
  blank.bendLines = *named;
  design.blank = std::move(blank);
  return std::nullopt;
}

// A count of "set": a whole number from `least` to kMaxCount.
std::optional<DesignProblem> ReadCount(const JsonValue& value, const std::string& member,
                                       long long least, long long& count) {
  // A number such as 2.5 passes this test, as it is of the right kind, but has no `integer`. The
  // next test then refuses it with the bounds in the message.
  if (value.kind != JsonValue::Kind::Integer && value.kind != JsonValue::Kind::Float)
    return WrongKind(member, value, DesignProblem::Expected::Number);
  if (!value.integer || *value.integer < least || *value.integer > kMaxCount)
    return CountProblem(member, Shown(value), least);
  count = *value.integer;
  return std::nullopt;
}

// "set": the quantity where it is given, the sprockets and the spares, and the prices given.
std::optional<DesignProblem> ReadSet(const FileMember& member, DesignFile& design) {
  if (auto problem = CheckObject(
          member, {{"quantity", false}, {"sprockets", true}, {"spares", true}, {"prices", false}}))
    return problem;
  SetInputs set;
  if (const JsonValue* quantity = Find(member.members, "quantity")) {
    // The count is read into a plain variable because ReadCount writes through a long long
    // reference, while the set holds an optional one.
    long long count = 0;
    if (auto problem = ReadCount(*quantity, "set.quantity", 1, count)) return problem;
    set.quantity = count;
  }
  if (auto problem =
          ReadCount(*Find(member.members, "sprockets"), "set.sprockets", 0, set.sprockets))
    return problem;
  if (auto problem = ReadCount(*Find(member.members, "spares"), "set.spares", 0, set.spares))
    return problem;
  if (const FileMember* prices = FindMember(member.members, "prices")) {
    std::vector<Rule> rules;
    for (const auto& [name, price] : PriceMembers(set.prices)) rules.push_back({name, false});
    // A copy under the full name, since CheckObject builds its messages from the member's own
    // name. With the original the message would say "prices.x" instead of "set.prices.x".
    const FileMember named{"set.prices", prices->value, prices->members};
    if (auto problem = CheckObject(named, rules)) return problem;
    // Leaves the price empty where the member is missing, so "no price" and a price of 0 stay
    // apart.
    const auto read = [&](std::string_view name,
                          std::optional<double>& price) -> std::optional<DesignProblem> {
      const JsonValue* value = Find(prices->members, name);
      if (!value) return std::nullopt;
      const std::string where = "set.prices." + std::string(name);
      if (value->kind != JsonValue::Kind::Integer && value->kind != JsonValue::Kind::Float)
        return WrongKind(where, *value, DesignProblem::Expected::Number);
      double x = 0;
      const auto [end, error] =
          std::from_chars(value->text.data(), value->text.data() + value->text.size(), x);
      if (error != std::errc() || end != value->text.data() + value->text.size() ||
          !std::isfinite(x) || x < 0)
        return Problem(Kind::NegativePrice, where, Shown(*value));
      // Adding 0.0 turns -0.0 into 0.0. The text "-0.0" gets past the test for a negative price,
      // as -0.0 < 0 is false, and the sign would otherwise be kept.
      price = x + 0.0;
      return std::nullopt;
    };
    if (auto problem = read("per_kg", set.prices.perKg)) return problem;
    if (auto problem = read("per_cut_m", set.prices.perCutMetre)) return problem;
    if (auto problem = read("per_bend", set.prices.perBend)) return problem;
  }
  design.set = set;
  return std::nullopt;
}

// "tolerance": the part's and the blank's classes, at least one of them, and the table's name
// where it is the shop's own.
std::optional<DesignProblem> ReadTolerance(const FileMember& member, DesignFile& design) {
  if (auto problem = CheckObject(member, {{"part", true}, {"blank", true}, {"table", false}}))
    return problem;
  ToleranceClasses classes;
  for (const auto& [name, text] :
       {std::pair{"part", &classes.part}, std::pair{"blank", &classes.blank},
        std::pair{"table", &classes.table}}) {
    const JsonValue* value = Find(member.members, name);
    // Only "table" can be missing at this point, as CheckObject has required the other two. Its
    // text then stays empty.
    if (!value) continue;
    if (value->kind != JsonValue::Kind::String)
      return WrongKind("tolerance." + std::string(name), *value, DesignProblem::Expected::String);
    *text = value->text;
  }
  if (!classes.Any()) return Problem(Kind::NoClass, "tolerance");
  design.tolerance = std::move(classes);
  return std::nullopt;
}

// "material": the name, and the table and line it was taken from where they are known.
std::optional<DesignProblem> ReadMaterial(const FileMember& member, DesignFile& design) {
  if (auto problem = CheckObject(member, {{"name", true}, {"table", false}, {"line", false}}))
    return problem;
  MaterialChoice material;
  const JsonValue& name = *Find(member.members, "name");
  if (name.kind != JsonValue::Kind::String)
    return WrongKind("material.name", name, DesignProblem::Expected::String);
  material.name = name.text;
  if (const JsonValue* table = Find(member.members, "table")) {
    if (table->kind != JsonValue::Kind::String)
      return WrongKind("material.table", *table, DesignProblem::Expected::String);
    material.table = table->text;
  }
  if (const JsonValue* line = Find(member.members, "line")) {
    // Stricter than CheckMaterial, which also takes 0: in a file an unknown line is expressed by
    // leaving the member out.
    if (line->kind != JsonValue::Kind::Integer || !line->integer || *line->integer < 1 ||
        *line->integer > std::numeric_limits<long>::max())
      return Problem(Kind::TableLine, "material.line", Shown(*line));
    material.line = static_cast<long>(*line->integer);
  }
  design.material = std::move(material);
  // Adds the check for a blank name. The function also looks at the press, which ReadMembers reads
  // only afterwards, so at this point it is still at its defaults.
  return CheckMaterial(design);
}

// "press": the die opening and the press's capacity, each a number above 0 where given.
std::optional<DesignProblem> ReadPress(const FileMember& member, PressSettings& press) {
  if (auto problem = CheckObject(member, {{"die_opening", false}, {"capacity_kn", false}}))
    return problem;
  for (const auto& [name, value] :
       {std::pair{"die_opening", &press.dieOpening}, std::pair{"capacity_kn", &press.capacityKn}}) {
    const JsonValue* given = Find(member.members, name);
    if (!given) continue;
    const std::string whole = "press." + std::string(name);
    if (given->kind != JsonValue::Kind::Integer && given->kind != JsonValue::Kind::Float)
      return WrongKind(whole, *given, DesignProblem::Expected::Number);
    double number = 0;
    const auto [end, error] =
        std::from_chars(given->text.data(), given->text.data() + given->text.size(), number);
    // from_chars reports a number beyond the double range as an error, so 1e999 is refused here in
    // the same way as 0 or a negative number.
    if (error != std::errc() || end != given->text.data() + given->text.size() || !(number > 0) ||
        !std::isfinite(number))
      return Problem(Kind::NotPositive, whole, Shown(*given));
    *value = number;
  }
  return std::nullopt;
}

// The checks of the members, in the format's order, building `design` as they go.
std::optional<DesignProblem> ReadMembers(const Collector& c, DesignFile& design) {
  if (c.top.kind != JsonValue::Kind::Object) return Problem(Kind::NotAnObject, {}, Shown(c.top));
  const JsonValue* format = Find(c.members, "format");
  if (!format) return Problem(Kind::NoFormat);
  if (format->kind != JsonValue::Kind::String || format->text != kDesignFormatName)
    return Problem(Kind::OtherFormat, "format", Shown(*format));
  // The version is judged before the names, so a file from a newer format is reported as such and
  // not for a member this reader does not know.
  const JsonValue* version = Find(c.members, "version");
  if (!version) return Problem(Kind::MissingMember, "version");
  if (auto problem = CheckVersion(*version)) return problem;
  // Any value of this member refuses the file, whatever its kind, because DesignJson writes it
  // only for a design that does not open again.
  if (const JsonValue* verdict = Find(c.members, "not_a_design"))
    return Problem(Kind::NotADesign, "not_a_design", Shown(*verdict));
  // From here on the required members are known to exist, which is what lets "input", "view" and
  // "results" be dereferenced below without a test.
  if (auto problem = CheckNames(c.members, kFileRules, {})) return problem;

  const FileMember& input = *FindMember(c.members, "input");
  if (auto problem = CheckObject(input, InputRules())) return problem;
  const JsonValue& type = *Find(input.members, "type");
  if (type.kind != JsonValue::Kind::String)
    return WrongKind("input.type", type, DesignProblem::Expected::String);
  if (type.text != "E" && type.text != "H")
    return Problem(Kind::BadType, "input.type", Shown(type));
  design.trueCircle = type.text == "E";
  for (const InputField& field : kInputFields) {
    const JsonValue& text = *Find(input.members, field.name);
    if (text.kind != JsonValue::Kind::String)
      return WrongKind(InputMember(field.name), text, DesignProblem::Expected::String);
    if (auto problem = CheckFieldText(field, text.text)) return problem;
    design.texts.*field.text = text.text;
  }

  // Without the member the design keeps its default bend data, which is exactly the case in which
  // DesignJson leaves it out.
  if (const FileMember* bend = FindMember(c.members, "bend"))
    if (auto problem = ReadBend(*bend, design.bend)) return problem;
  if (const FileMember* chain = FindMember(c.members, "chain")) {
    if (auto problem = CheckObject(*chain, {{"pitch", true}, {"teeth", true}})) return problem;
    const JsonValue& pitch = *Find(chain->members, "pitch");
    if (pitch.kind != JsonValue::Kind::String)
      return WrongKind("chain.pitch", pitch, DesignProblem::Expected::String);
    const JsonValue& teeth = *Find(chain->members, "teeth");
    if (teeth.kind != JsonValue::Kind::Integer && teeth.kind != JsonValue::Kind::Float)
      return WrongKind("chain.teeth", teeth, DesignProblem::Expected::Number);
    // A count beyond an int, or not whole, is no number of teeth a sprocket has.
    Chain read{pitch.text, 0};
    const bool whole = teeth.integer && *teeth.integer >= 0 && *teeth.integer <= kMaxTeeth;
    // The -1 only fills the place of a count that cannot be used. The function returns a problem
    // just below, and ParseDesign then gives no design, so no caller sees it.
    read.teeth = whole ? static_cast<int>(*teeth.integer) : -1;
    design.chain = read;
    if (!whole) {
      ShopProblem shop;
      // A teeth count of 17.5 is a Float and gets the text about whole numbers, while -3 or one
      // above kMaxTeeth is an Integer and gets the text about the range.
      shop.kind = teeth.kind == JsonValue::Kind::Integer ? ShopProblem::Kind::TeethOutOfRange
                                                         : ShopProblem::Kind::TeethNotWhole;
      shop.what = Quote("chain.teeth");
      shop.text = teeth.text;
      shop.limit = kMaxTeeth;
      DesignProblem p = Problem(Kind::ChainValue, "chain.teeth", teeth.text);
      p.detail = EnglishText(shop);
      p.japanese = JapaneseText(shop);
      return p;
    }
    if (auto problem = CheckChainOf(design)) return problem;
  }

  if (const FileMember* material = FindMember(c.members, "material"))
    if (auto problem = ReadMaterial(*material, design)) return problem;
  if (const FileMember* press = FindMember(c.members, "press"))
    if (auto problem = ReadPress(*press, design.press)) return problem;

  const FileMember& view = *FindMember(c.members, "view");
  if (auto problem = CheckObject(view, {{"zoom", true}})) return problem;
  const JsonValue& zoom = *Find(view.members, "zoom");
  if (zoom.kind != JsonValue::Kind::String)
    return WrongKind("view.zoom", zoom, DesignProblem::Expected::String);
  if (auto problem = CheckZoom(zoom.text)) return problem;
  design.zoom = zoom.text;

  if (const FileMember* blank = FindMember(c.members, "blank"))
    if (auto problem = ReadBlank(*blank, design)) return problem;
  if (const FileMember* set = FindMember(c.members, "set"))
    if (auto problem = ReadSet(*set, design)) return problem;
  if (const FileMember* tolerance = FindMember(c.members, "tolerance"))
    if (auto problem = ReadTolerance(*tolerance, design)) return problem;

  const FileMember& results = *FindMember(c.members, "results");
  if (auto problem = CheckObject(results, ResultRules(true))) return problem;
  // Takes the texts as they stand, without checking that they are numbers. ChangedResults can
  // compare such stored texts with freshly computed ones.
  for (const ResultColumn& result : kResultColumns) {
    const JsonValue& text = *Find(results.members, result.english);
    if (text.kind != JsonValue::Kind::String)
      return WrongKind("results." + std::string(result.english), text,
                       DesignProblem::Expected::String);
    design.results.*result.text = text.text;
  }

  // For people and programs that read the file without the calculator: checked, not used.
  if (const FileMember* numbers = FindMember(c.members, "numbers")) {
    if (auto problem = CheckObject(*numbers, ResultRules(false))) return problem;
    for (const Leaf& number : numbers->members) {
      if (number.value.kind != JsonValue::Kind::Integer &&
          number.value.kind != JsonValue::Kind::Float)
        return WrongKind("numbers." + number.name, number.value, DesignProblem::Expected::Number);
    }
  }
  // What the set, the classes and the material gave: passed over, as they are worked out again.
  for (const char* output : {"job", "tolerances", "process"})
    if (const FileMember* member = FindMember(c.members, output))
      if (member->value.kind != JsonValue::Kind::Object)
        return WrongKind(output, member->value, DesignProblem::Expected::Object);
  return std::nullopt;
}

// A failed reading has no design and carries its problem, while ParseDesign returns a design with
// an empty problem. Callers can therefore tell the two apart by the optional.
DesignReading Failed(DesignProblem problem) { return {std::nullopt, std::move(problem)}; }

DesignReading Failed(Kind kind, int error = 0) {
  DesignProblem p = Problem(kind);
  // An error number of 0 means that there is no system error to explain, and the detail stays
  // empty.
  if (error != 0) p.detail = std::strerror(error);
  return Failed(std::move(p));
}

// The design in what the bounded reader gave, or the reason it refused the input.
DesignReading FromInput(const InputBytes& read) {
  switch (read.refusal) {
    case InputRefusal::None: return ParseDesign(read.bytes);
    case InputRefusal::NameNotUtf8: return Failed(Kind::NameNotUtf8);
    case InputRefusal::Directory: return Failed(Kind::Directory);
    case InputRefusal::NotRegularFile: return Failed(Kind::NotRegularFile);
    case InputRefusal::CannotRead: return Failed(Kind::CannotRead, read.error);
    case InputRefusal::TooLarge: return Failed(Kind::TooLarge);
  }
  return Failed(Kind::CannotRead);
}

}  // namespace

DesignReading ParseDesign(std::string_view bytes) {
  // The JSON parser takes a NUL byte between tokens for the end of its input: what follows it
  // would go unread. A design file is read to its last byte, so a NUL anywhere is refused.
  if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    DesignProblem p = Problem(Kind::NulByte);
    // Locate expects a position that counts from 1 and includes the character, hence the offset
    // plus 1.
    Locate(bytes, nul + 1, p);
    return Failed(std::move(p));
  }
  Collector collector;
  // The returned bool is not needed: the collector keeps both the repeated member and the syntax
  // error, and these say why the parser stopped.
  Json::sax_parse(bytes, &collector);
  if (collector.problem) return Failed(*collector.problem);
  if (collector.syntaxError) {
    // Once the file's one value is whole, what the parser stopped at is whatever follows it.
    const std::size_t after = collector.topDone
                                  ? bytes.find_first_not_of(kJsonBlanks, ValueEnd(bytes))
                                  : std::string_view::npos;
    DesignProblem p = Problem(after != std::string_view::npos ? Kind::TextAfter : Kind::NotJson);
    Locate(bytes, after != std::string_view::npos ? after + 1 : collector.errorPosition, p);
    return Failed(std::move(p));
  }
  DesignFile design;
  // A problem found halfway leaves `design` partly filled; it is dropped here and does not reach
  // the caller.
  if (auto problem = ReadMembers(collector, design)) return Failed(std::move(*problem));
  return {std::move(design), {}};
}

// The size limit is applied while reading, so a huge file is refused without being parsed.
// ReadDesignStream does the same for an open descriptor.
DesignReading ReadDesignFile(const std::string& path) {
  return FromInput(ReadBoundedFile(path, kMaxDesignFileBytes));
}

DesignReading ReadDesignStream(int fd) {
  return FromInput(ReadBoundedStream(fd, kMaxDesignFileBytes));
}

// Replays the steps from a fresh view and keeps those that Zoom accepts, so `view` ends in the
// state the returned text describes. Whatever the caller had in `view` is lost. A step that is not
// "+" counts as zooming out, so the text should have passed CheckZoom.
std::string AcceptedZoom(std::string_view zoom, ViewState& view) {
  view = ViewState{};
  std::string accepted;
  for (const char step : zoom)
    if (Zoom(view, step == '+' ? kZoomInFactor : kZoomOutFactor)) accepted += step;
  return accepted;
}

// For callers that need only the accepted steps; the view they lead to is thrown away.
std::string AcceptedZoom(std::string_view zoom) {
  ViewState view;
  return AcceptedZoom(zoom, view);
}

// Compares the results as texts, so a different number of decimals counts as a change even where
// the values are equal. The pointers lead to the rows of kResultColumns, in that table's order,
// and an empty list means that nothing changed.
std::vector<const ResultColumn*> ChangedResults(const Dimensions& stored,
                                                const Dimensions& computed) {
  std::vector<const ResultColumn*> changed;
  for (const ResultColumn& result : kResultColumns)
    if (stored.*result.text != computed.*result.text) changed.push_back(&result);
  return changed;
}

// Put together from the header's macros, so it names the version this file was compiled with.
std::string JsonLibraryVersion() {
  return std::to_string(NLOHMANN_JSON_VERSION_MAJOR) + "." +
         std::to_string(NLOHMANN_JSON_VERSION_MINOR) + "." +
         std::to_string(NLOHMANN_JSON_VERSION_PATCH);
}

}  // namespace liner
