// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The design file: one design as the window and liner-calc both open and save it, a UTF-8 JSON
// object in a file named *.liner (application/x-varkel-liner to the desktop):
//
//   {"format": "varkel-liner", "version": 1,
//    "input": {"type": "E", "eccentricity": "5", "radius": "30", "angle": "60",
//              "thickness": "9.0\r\n", "straight": "50", "pcd": "1220.0\r\n"},
//    "bend": {"k_factor": 0.42, "source": "table", "table": "shop.csv", "line": 3},
//    "chain": {"pitch": "12.7", "teeth": 16},
//    "material": {"name": "SS400", "table": "materials.csv", "line": 20},
//    "press": {"die_opening": 80, "capacity_kn": 1000},
//    "view": {"zoom": "++-"},
//    "blank": {"width": "40", "bend_lines": "full"},
//    "set": {"quantity": 150, "sprockets": 2, "spares": 2,
//            "prices": {"per_kg": 320, "per_cut_m": 40, "per_bend": 150}},
//    "tolerance": {"part": "m", "blank": "c", "table": "shop-tolerances.csv"},
//    "results": {"width": "101.961", ...},
//    "numbers": {"width": 101.961, ...},
//    "job": {"quantity": 150, ..., "set_cost": 27431.9...},
//    "tolerances": {"width": {"plus": 0.3, "minus": 0.3, "class": "m"}, ...}}
//    "process": {"tool_radius": 29.645705..., ..., "warnings": []}}
//
// The members in this order, the format's name and version first (so that the name is in the
// file's first bytes, where the desktop's magic looks for it). "input" holds the type and the six
// field texts exactly as they stand in the fields, line breaks included; "view.zoom" the zoom
// steps ("+" in, "-" out) the view accepted from its starting view, which replayed give the very
// same view; "blank" the flat blank's width and bend lines for the CAD files and the report page;
// "results" the six result texts as computed, by English name in the window's order;
// "numbers" the value of each result text that is a number, for programs. "bend" holds the
// K-factor the developed length was measured with and its source ("default", "typed", or
// "table" with the table's file name and the line of its row), written only where it is not
// the default K = 0.5; "chain" the chain's pitch (as given, mm) and teeth that gave the PCD,
// written only where one did. "set" holds what the design says of its set of plates (the
// quantity where it is given, the sprockets on the shaft, the spares, the prices given) and
// "tolerance" its general tolerance classes, for the bent part and for the blank ("" for none),
// with the name of the shop's table they come from (none: the table built in); each only where
// it was given. "material" names the design's material for the press brake (its name, the table
// it came from and the line of its row) and "press" the die opening and the press's capacity
// chosen, each only where there is one. "job" and "tolerances" are what the set and the classes
// give, and "process" what the press brake needs of the design as computed with the material,
// written beside the results for people and programs, and passed over when the file is read,
// as the results are computed again. Every member but "bend", "chain", "material", "press",
// "blank", "set", "tolerance", "numbers", "job", "tolerances" and "process" is required (a file
// without "bend" is at K = 0.5, one without "chain" has none, one without "material" has no
// process) and no other is allowed: a later setting of a design is a new member of the format (a
// row of the member tables in DesignFile.cpp) and, where old files cannot hold it, a new version.
//
// Reading checks everything a field would refuse, so a design that opens is one the window can
// hold as typed; the first thing wrong is told as a DesignProblem, in English (liner-calc) or
// Japanese (the window). A file is one JSON value to its last byte: a NUL byte anywhere, and
// anything but blanks after the value, is refused with its place. A design written with texts
// no field would hold (liner-calc prints what it was given) has the member "not_a_design" after
// the version, naming the first such text and why, and the reader refuses it by that name. Pure: no
// Qt; JSON through nlohmann-json, which only DesignFile.cpp sees.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/Dimensions.h"
#include "cycle/Cycle.h"
#include "cycle/Fields.h"
#include "drawing/FlatBlank.h"
#include "drawing/View.h"
#include "shop/Bend.h"
#include "shop/Chain.h"
#include "shop/Job.h"
#include "shop/Process.h"
#include "shop/Tolerance.h"

namespace liner {

inline constexpr std::string_view kDesignFormatName = "varkel-liner";
inline constexpr long long kDesignFormatVersion = 1;
inline constexpr std::string_view kDesignFileExtension = ".liner";
// The most bytes a design file may have (a design is well under 1 KiB): reading stops there, so a
// 1 GiB file or an endless pipe costs no more memory or time than this.
inline constexpr std::size_t kMaxDesignFileBytes = std::size_t{1} << 20;
// The most zoom steps "view.zoom" may hold: from the starting view 48 steps in or 26 out reach
// the bounds of the scale, so a hundred thousand is far more than any session clicks.
inline constexpr std::size_t kMaxZoomSteps = 100000;

// The flat blank's settings, the member "blank": its width in millimetres as typed, a text as a
// field holds it (digits and one point, greater than 0, at most kBlankWidthLength characters; ""
// for none: the blank is drawn as its developed length alone), and its bend lines in the CAD
// files. A design without them has no width and its bend lines full.
inline constexpr std::size_t kBlankWidthLength = 9;
struct BlankSettings {
  std::string width;
  BendLines bendLines = BendLines::Full;
  friend bool operator==(const BlankSettings&, const BlankSettings&) = default;
};

struct DesignFile {
  bool trueCircle = true;  // "E"; false for "H"
  FieldTexts texts;
  std::string zoom;                    // the accepted zoom steps from the starting view
  std::optional<BlankSettings> blank;  // when the design has them
  Dimensions results;                  // as computed (stored ones, as read)
  BendData bend;                 // the K the developed length was measured with, and its source
  std::optional<Chain> chain;    // the chain the PCD came from, if it did
  std::optional<SetInputs> set;  // the set's inputs, when the design has them
  std::optional<ToleranceClasses> tolerance;  // its tolerance classes, when it has them
  // What the set and the classes give, written after the results where they are; never read.
  std::optional<JobFigures> job;
  std::optional<Tolerances> tolerances;
  // The material for the press brake and the press, when chosen; they change no result.
  std::optional<MaterialChoice> material;
  PressSettings press;
  // The process as computed, written after the others; a file read has none.
  std::optional<ProcessSheet> process;
};

// The members of "set.prices" by name: "per_kg", "per_cut_m", "per_bend".
std::array<std::pair<std::string_view, const std::optional<double>*>, 3> PriceMembers(
    const Prices& prices);

// The same design: type, texts, zoom, bend data and chain (the results follow from them; the
// blank's settings, the set, the tolerance classes, the material and the press change no
// result).
bool SameDesign(const DesignFile& a, const DesignFile& b);

// The blank's settings of a design, none given being no width and the bend lines full.
BlankSettings BlankOf(const DesignFile& design);
// The width's value in millimetres; 0 for none.
double BlankWidthMm(const BlankSettings& blank);
// How the file and liner-calc's --bend-lines name the bend lines: "full", "ticks", "none".
std::string_view BendLinesName(BendLines bendLines);
std::optional<BendLines> BendLinesNamed(std::string_view name);

enum class JsonLayout { Pretty, OneLine };

// The design as its file holds it, ending in a line break: Pretty indents each member on a line
// of its own (the file, liner-calc --format json), OneLine is the same object on one line
// (--format jsonl). Bytes of a text that are not UTF-8 are written as U+FFFD. Where CheckDesign
// finds a problem, "not_a_design" follows "version": "input.radius \"30,5\": the field takes only
// digits, \".\" and CR LF".
std::string DesignJson(const DesignFile& design, JsonLayout layout = JsonLayout::Pretty);

// The members "job" and "tolerances" as DesignJson writes them, on one line: for the rows of
// liner-calc's JSON tables.
std::string JobJson(const JobFigures& job);
std::string TolerancesJson(const Tolerances& tolerances);
// The member "process" of a design's file on one line, as a table's row in JSON carries it too.
std::string ProcessJson(const ProcessSheet& sheet);

// The first thing wrong with a design file, or with a design about to be saved.
struct DesignProblem {
  enum class Kind {
    NameNotUtf8,       // the file's name
    Directory,         // the name is a folder's
    NotRegularFile,    // a FIFO, a device, a socket
    CannotRead,        // detail: the system's reason
    TooLarge,          // more than kMaxDesignFileBytes
    NulByte,           // line, column: a NUL byte anywhere in the file
    NotJson,           // line, column
    TextAfter,         // line, column: the first byte after the one JSON value but blanks
    NotAnObject,       // text: what the JSON is instead
    NoFormat,          // no "format" member
    OtherFormat,       // text: the value of "format"
    NotADesign,        // text: the value of "not_a_design"
    VersionNotWhole,   // text: the value of "version"
    NewerVersion,      // text: the version
    UnknownVersion,    // text: the version (below 1)
    MissingMember,     // member
    UnknownMember,     // member
    RepeatedMember,    // member
    WrongKind,         // member, text: the value; expected
    BadType,           // text: the value of "input.type"
    RefusedCharacter,  // member, text, detail: the character
    TooLong,           // member, text, count, limit
    ZoomStep,          // text: the character
    TooManyZoomSteps,  // count
    KFactor,           // member, text: K outside 0 < K <= 1
    BendSource,        // text: the value of "bend.source"
    NotDefaultK,       // text: K, where "source" is "default"
    OnlyWithTable,     // member: "bend.table" or "bend.line" without the source "table"
    TableLine,         // member: "bend.line" or "material.line", text: its value
    ChainValue,        // member, text, detail: what it must be (English); see ChainDetail
    ChainPcd,          // text: the PCD the chain gives, detail: the text of "input.pcd"
    BadBlankWidth,     // text: the width (not digits and one point, or not above 0)
    BadBendLines,      // text: the value of "blank.bend_lines"
    SetCount,          // member, text, count: the least (the most is kMaxCount)
    NegativePrice,     // member, text
    NoClass,           // "tolerance" names neither class
    MaterialName,      // text: the value of "material.name" (empty)
    NotPositive,       // member, text: a value of "press" not above 0
  };
  enum class Expected { String, Number, Object };

  Kind kind = Kind::NotJson;
  std::string member;  // as "input.radius"
  std::string text;    // the text or value concerned, a value not a string as JSON writes it
  std::string detail;
  Expected expected = Expected::String;
  std::size_t line = 0, column = 0;  // NulByte, NotJson, TextAfter: where, from 1 (the column
                                     // in characters)
  std::size_t count = 0, limit = 0;
  std::string japanese;  // ChainValue: what it must be, in Japanese
  friend bool operator==(const DesignProblem&, const DesignProblem&) = default;
};

// The problem as one line without the file's name, which the caller puts before it
// (liner-calc: "NAME": TEXT; the window: 「NAME」を開けません: TEXT).
std::string EnglishText(const DesignProblem& problem);
std::string JapaneseText(const DesignProblem& problem);

// The version of the JSON library the design files are read and written with ("3.11.2").
std::string JsonLibraryVersion();

// A design read, or why not.
struct DesignReading {
  std::optional<DesignFile> design;
  DesignProblem problem;  // when there is no design
};

// The design in `bytes` (a whole file's) to its last byte, every member checked.
DesignReading ParseDesign(std::string_view bytes);
// The design in the file `path` (bytes as given): a name that is not UTF-8, a folder, anything
// but a regular file (a FIFO is refused without waiting for a writer), a file that cannot be
// opened or read, or one larger than kMaxDesignFileBytes is refused before its contents are
// looked at; at most kMaxDesignFileBytes + 1 bytes are ever read.
DesignReading ReadDesignFile(const std::string& path);
// The design read from the open descriptor `fd` (standard input) as a stream, up to
// kMaxDesignFileBytes + 1 bytes.
DesignReading ReadDesignStream(int fd);

// What the reader checks of a design's texts, zoom, blank width, set and tolerance classes (not
// whether a class is in a table: the file names no table the reader reads), for a design about to
// be saved (its texts may have come from elsewhere than a field): the first problem, or none.
std::optional<DesignProblem> CheckDesign(const DesignFile& design);
// What the reader checks of a blank's width as typed ("" is none and right).
std::optional<DesignProblem> CheckBlankWidth(std::string_view width);

// The steps of `zoom` that the view accepts, replayed from the starting view (a step refused at
// the bounds of the scale is left out), and the view they give in `view`.
std::string AcceptedZoom(std::string_view zoom, ViewState& view);
std::string AcceptedZoom(std::string_view zoom);

// The results whose texts in `stored` differ from those `computed`, in the window's order.
std::vector<const ResultColumn*> ChangedResults(const Dimensions& stored,
                                                const Dimensions& computed);

}  // namespace liner
