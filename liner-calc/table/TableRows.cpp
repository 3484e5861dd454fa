// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/table/TableRows.h"

#include <cmath>
#include <utility>

#include "liner-calc/messages/Message.h"
#include "platform/Text.h"
#include "warnings/DesignWarnings.h"

namespace liner::cli {

// Turns the records a CSV reader delivers into output rows and messages. Cells gather in cells_
// until EndRecord; the first record settles the table's columns, and a later one, unless dropped,
// goes through Row, which reads its cells, computes the design and appends a finished row. Under a
// header, a bad row ends in Reject, which still writes a row carrying the reason, while Fatal
// stops the file. Messages are kept with their byte offset in the rows' text, and Sink::Write
// merges the two, so blocks must reach it in the order of the input.
static_assert(CsvRecords<TableRows>);

namespace {

// "the row has 3 cells, the header 5 cells".
Said CellCounts(std::uint64_t row, std::uint64_t header) {
  // Each count picks singular or plural for itself: a row of 1 under a header of 5 gives "the row
  // has 1 cell, the header 5 cells".
  const auto cells = [](std::uint64_t count, bool translated) {
    const char* format = count == 1 ? Marked("%1 cell") : Marked("%1 cells");
    return Fill(translated ? Tr(format) : format, {std::to_string(count)});
  };
  const char* format = Marked("the row has %1, the header %2");
  return {Fill(format, {cells(row, false), cells(header, false)}),
          Fill(Tr(format), {cells(row, true), cells(header, true)})};
}

}  // namespace

std::string Table::CannotRead(std::string_view reason) const {
  return Localized("cannot read %1: %2",
                   {where.empty() ? Localized("standard input") : Quote(name), reason});
}

void Sink::Write(Produced& produced) {
  std::size_t done = 0;
  // Prints what is not yet printed up to `end`. With 100 bytes of rows and two messages at 40,
  // bytes 0 to 39 come first, then both messages, then the rest. The return on an empty piece
  // keeps a message that precedes every row from bringing out the Opening.
  const auto writeTo = [&](std::size_t end) {
    std::string_view text = std::string_view(produced.out).substr(done, end - done);
    done = end;
    if (text.empty()) return;
    if (!anyRow) {
      Print(out, writer.Opening());
      text.remove_prefix(writer.RowSeparator().size());
      anyRow = true;
    }
    Print(out, text);
  };
  for (const Produced::Message& message : produced.messages) {
    writeTo(message.at);
    Report(err, message.text);
  }
  writeTo(produced.out.size());
  rows += produced.rows;
  // rowFailed and fatal are left as they are, for the caller to read after the write.
  produced.out.clear();
  produced.messages.clear();
  produced.rows = 0;
}

// Without a row the Opening was not printed either, so the writer must know which end fits.
void Sink::Close() { Print(out, writer.Closing(anyRow)); }

TableRows::TableRows(Sink& sink, Table& table, long line, bool previousCr, Produced into)
    : sink_(sink),
      table_(table),
      produced_(std::move(into)),
      cells_(sink.writer),
      reader_(*this, line, previousCr) {}

std::string TableRows::Line() const {
  return Localized("%1line %2: ", {table_.where, std::to_string(reader_.recordLine())});
}

void TableRows::HeaderCell(std::string_view name) {
  const std::string reason = table_.header.Add(name);
  if (!reason.empty()) Fatal(reason, 2);
}

void TableRows::EndRecord(bool dropped) {
  // A dropped record has failed, and been reported, already.
  if (table_.haveHeader) {
    // Counted before Row runs, as Row may call Sink::Write, which adds this count to the sink's:
    // the callback for the run's first row then gets 1, not 0.
    ++produced_.rows;
    if (!dropped) Row();
  } else if (!dropped) {
    EndHeader();
  }
  cells_.Clear();
}

void TableRows::Failure(const std::string& reason) {
  Fatal(table_.CannotRead(reason), 1, /*atLine=*/false);
}

void TableRows::EndHeader() {
  table_.haveHeader = true;
  if (const std::string reason = table_.header.Finish(); !reason.empty()) return Fatal(reason, 2);
  const CsvOptions& options = sink_.options;
  const Header& h = table_.header;
  // The output's columns are fixed here for the whole table, by the run's options or by a column
  // being present, since the header is written before any row is read. A row with such a cell
  // empty must still fill them.
  table_.groups.job = options.set || h.Of(ColumnKind::Quantity);
  table_.groups.tolerances = (options.tolerance && options.tolerance->Any()) ||
                             h.Of(ColumnKind::Tolerance) || h.Of(ColumnKind::BlankTolerance);
  table_.processColumns = options.process.HasMaterial() || h.Of(ColumnKind::Material) != nullptr;
  std::string header;
  sink_.writer.Header(header, table_.header.names(), table_.groups, table_.processColumns);
  // A file with the same columns as the one before continues its table. (The header is read
  // on the run's thread, after everything before it has been written.)
  if (header == sink_.lastHeader) return;
  produced_.out += header;
  sink_.lastHeader = std::move(header);
}

void TableRows::Row() {
  const std::vector<Column>& columns = table_.header.columns();
  // The reader's count is compared, not cells_.size(), because Cell stops storing at the header's
  // count: 7 cells under a header of 5 would otherwise pass as 5. Past this check, cells_ and
  // columns can share an index.
  if (reader_.cellCount() != columns.size())
    return Reject(CellCounts(reader_.cellCount(), columns.size()));
  const CsvOptions& options = sink_.options;
  std::vector<std::size_t> notWhole;  // the cells not wholly a number, with a check
  const BendSetting* bend = &options.bend;
  BendSetting typed;  // the row's own K
  std::optional<std::string_view> pitch, teeth;
  std::optional<SetInputs> set = options.set;
  std::optional<ToleranceClasses> classes = options.tolerance;
  // design_, inputs_, given_ and degrees_ live on from row to row: a column the table has is read
  // again for each row, and one it lacks leaves its value alone. The set, classes, process and
  // bend start afresh from the run's options instead, because an empty cell there means the run's
  // value, not that of the row before.
  design_.name.clear();
  ProcessSetting process = options.process;  // the row's own cells replace the run's
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const std::string_view text = cells_[i];
    const KnownColumn& column = *columns[i].known;
    switch (column.kind) {
      case ColumnKind::Input: {
        const InputField& field = kInputFields[column.index];
        // ReadInput must stay first in the condition: it stores the value, and has to run even
        // when the check is silent.
        if (!ReadInput(field, text, inputs_) && options.check != TextCheck::Silent)
          notWhole.push_back(i);
        given_[column.index] = Given(text);
        if (field.text == &FieldTexts::角度) degrees_ = Val(text);
        if (options.afterRow) design_.texts.*field.text = text;
        break;
      }
      case ColumnKind::Type:
        if (const auto trueCircle = TrueCircleOf(text))
          design_.trueCircle = *trueCircle;
        else
          return Reject(Both("type must be E or H, not %1", {Quote(text)}));
        break;
      case ColumnKind::Result: break;  // passed through
      case ColumnKind::KFactor: {
        if (TrimBlanks(text).empty()) break;  // the run's K
        const KReading k = ReadKFactor(text, "k_factor");
        if (!k.k) return Reject(BothOf(k.problem));
        typed.fixed = {*k.k, KSource::Typed, {}, 0};
        bend = &typed;
        break;
      }
      // Kept until the loop ends, as the chain needs both cells and the header may have them in
      // either order.
      case ColumnKind::Pitch: pitch = text; break;
      case ColumnKind::Teeth: teeth = text; break;
      case ColumnKind::Quantity: {
        if (TrimBlanks(text).empty()) break;  // the run's
        const CountReading quantity = ReadCount(text, "quantity", 1);
        if (!quantity.count) return Reject(BothOf(quantity.problem));
        // With no set for the run, the row's quantity starts one from the defaults.
        set = set.value_or(SetInputs{});
        set->quantity = quantity.count;
        break;
      }
      case ColumnKind::Tolerance:
      case ColumnKind::BlankTolerance: {
        const std::string_view cls = TrimBlanks(text);
        if (cls.empty()) break;  // the run's
        // A table with a tolerance column needs options.toleranceTable to be set, as it is
        // dereferenced here.
        if (const auto problem = CheckClass(*options.toleranceTable, cls, column.name))
          return Reject(BothOf(*problem));
        classes = classes.value_or(ToleranceClasses{});
        (column.kind == ColumnKind::Tolerance ? classes->part : classes->blank) = cls;
        break;
      }
      case ColumnKind::Name: design_.name = text; break;
      case ColumnKind::Material:
        if (!TrimBlanks(text).empty()) {
          process.material = std::string(TrimBlanks(text));
          process.fromTable.clear();
        }
        break;
      case ColumnKind::DieOpening:
      case ColumnKind::PressCapacity: {
        if (TrimBlanks(text).empty()) break;  // the run's
        const PositiveReading value = ReadPositive(text, column.name);
        if (!value.value) return Reject(BothOf(value.problem));
        (column.kind == ColumnKind::DieOpening ? process.press.dieOpening
                                               : process.press.capacityKn) = value.value;
        break;
      }
    }
  }
  if (pitch && teeth) {
    const InputField& pcd = InputFieldOf(&FieldTexts::PCD);
    const ChainReading chain = ReadChain(*pitch, *teeth, pcd.maxLength);
    if (!chain.chain) return Reject(BothOf(chain.problem));
    // The diameter worked out from pitch and teeth is read like a typed cell, after the loop, so
    // it replaces whatever the cells left in inputs_.
    ReadInput(pcd, chain.pcd, inputs_);
    design_.chain = chain.chain;
    if (options.afterRow) design_.texts.PCD = chain.pcd;
  }
  // Left until all cells are read, so a row rejected for another cell does not also report these.
  // A strict check fails the row at the first one; otherwise each gets its own message and the row
  // goes on.
  for (const std::size_t i : notWhole) {
    const std::string what = std::string(columns[i].known->name) + " " + Quote(cells_[i]);
    if (options.check == TextCheck::Strict) return Reject(Both(kNotWhollyANumber, {what}));
    Say(Line() + Localized("%1 read as %2", {what, ReadAs(cells_[i])}));
  }
  Outcome outcome = Compute(design_.trueCircle, inputs_, sink_.view, *bend);
  if (process.HasMaterial()) {
    // Follows Compute because it takes the k of the bend just computed.
    outcome.process = ProcessFor(process, ProcessDesignOf(design_.trueCircle, inputs_, degrees_,
                                                          outcome.bend.bend.k, options.blankWidth));
    if (!outcome.process->sheet) return Reject(BothOf(outcome.process->problem));
  }
  // A process without a sheet was rejected above, so the inner dereference holds. The pointer
  // leads into `outcome`, which must live until the row is written.
  const ProcessSheet* sheet = outcome.process ? &*outcome.process->sheet : nullptr;
  const std::vector<DesignWarning> warnings = DesignWarnings(FactsOfRow(outcome));
  if (options.fatalWarnings && !warnings.empty()) {
    // The first in the row's cell, as a row that cannot be read has its reason there.
    Reject(BothOf(warnings.front()));
    for (std::size_t i = 1; i < warnings.size(); ++i) Say(Line() + BothOf(warnings[i]).shown);
    return;
  }
  if (options.check != TextCheck::Silent)
    for (const DesignWarning& warning : warnings) Say(Line() + BothOf(warning).shown);
  // A table with the column quantity gives every row a set (an empty cell: the run's, or 1).
  if (table_.groups.job && !set) set = SetInputs{};
  design_.set = set;
  design_.tolerance = classes;
  design_.process = process;  // the figures take its density
  DesignFigures figures;
  if (set || classes) {
    figures =
        FiguresOf(design_, inputs_, outcome, options.blankWidth, options.toleranceTable.get());
    if (options.check != TextCheck::Silent) {
      if (figures.tolerances)
        for (const ToleranceWarning& warning : figures.tolerances->warnings)
          Say(Line() + BothOf(warning).shown);
      if (set && !set->quantity && set->sprockets != 1 && !design_.chain)
        Say(Line() + Localized(kSprocketsWithoutTeeth));
    }
  }
  // The figures the table has columns for, those there are none of as none.
  if (table_.groups.tolerances && !figures.tolerances) figures.tolerances = Tolerances{};
  WriteRow(&outcome.results, {}, outcome.bend.bend == BendData{} ? nullptr : &outcome.bend.bend,
           &figures, sheet);
  if (options.afterRow) {
    design_.bend = *bend;
    design_.blankWidth = options.blankWidth;
  }
  if (options.afterRow) {
    // Only on the run's thread: the row is written before what the call writes.
    sink_.Write(produced_);
    if (!options.afterRow(CsvRow{sink_.rows, reader_.recordLine(), Line()}, design_, outcome))
      produced_.rowFailed = true;
  }
}

DesignFacts TableRows::FactsOfRow(const Outcome& outcome) const {
  // An index is the field's distance from the start of kInputFields, so InputFieldOf must return
  // an element of that array, not a copy. Row fills given_ by the same positions.
  constexpr auto index = [](const InputField& field) {
    return static_cast<std::size_t>(&field - kInputFields.data());
  };
  constexpr std::size_t radius = index(InputFieldOf(&FieldTexts::半径R));
  constexpr std::size_t angle = index(InputFieldOf(&FieldTexts::角度));
  constexpr std::size_t straight = index(InputFieldOf(&FieldTexts::直線部));
  constexpr std::size_t pcd = index(InputFieldOf(&FieldTexts::PCD));
  const ProcessSheet* sheet =
      outcome.process && outcome.process->sheet ? &*outcome.process->sheet : nullptr;
  return DesignFacts{inputs_.R,     degrees_,         inputs_.L,   inputs_.P,       given_[radius],
                     given_[angle], given_[straight], given_[pcd], outcome.results, outcome.bend,
                     sheet};
}

std::array<bool, kInputFields.size()> GivenOf(const FieldTexts& texts) {
  std::array<bool, kInputFields.size()> given{};
  for (std::size_t i = 0; i < kInputFields.size(); ++i)
    given[i] = Given(texts.*kInputFields[i].text);
  return given;
}

// Before the header is complete there are no columns to write a failed row under, so the fault
// ends the file. After it, the row keeps its place in the output: 3 cells under a header of 5 are
// filled up with 2 empty ones.
void TableRows::Reject(const Said& reason) {
  if (!table_.haveHeader) return Fatal(reason.shown, 2);
  produced_.rowFailed = true;
  // Queued before the row is appended, so the message comes out ahead of its row.
  Say(Line() + reason.shown);
  while (cells_.size() < table_.header.size()) cells_.Add({});  // empty cells to the count
  WriteRow(nullptr, reason.english);
}

// Only notes the message and status; Stopped() is true from then on, and rows already produced
// stay to be written.
void TableRows::Fatal(const std::string& reason, int status, bool atLine) {
  Say(atLine ? Line() + reason : reason);
  produced_.fatal = status;
}

void TableRows::WriteRow(const Dimensions* results, std::string_view error, const BendData* bend,
                         const DesignFigures* figures, const ProcessSheet* process) {
  // The file's name goes into the row only when `where` is set, so rows from standard input carry
  // none.
  const TableRow row{table_.where.empty() ? std::string_view() : std::string_view(table_.name),
                     reader_.recordLine(),
                     table_.header.names(),
                     cells_,
                     results,
                     error,
                     bend,
                     table_.groups,
                     figures,
                     table_.processColumns,
                     process};
  sink_.writer.Row(produced_.out, row);
}

}  // namespace liner::cli
