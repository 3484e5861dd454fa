// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of a table: its header read into its columns, then each row checked, computed
// through the cycle and written by the output's RowWriter into what has been produced, with
// the messages in their places. Made for a run of whole records: the header and the rows after
// it on the run's thread, or a block of rows on a worker thread (Csv.cpp).
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "liner-calc/compute/Compute.h"
#include "liner-calc/output/Formats.h"
#include "liner-calc/table/Csv.h"
#include "liner-calc/table/CsvReader.h"
#include "liner-calc/table/Header.h"
#include "platform/Text.h"
#include "warnings/DesignWarnings.h"

namespace liner::cli {

// One file's table: how messages name it and, once its header is read, its columns.
struct Table {
  std::string name;
  std::string where;  // the file name and a blank for a named file, else nothing
  bool haveHeader = false;
  Header header;
  FigureGroups groups;          // the figures its rows have columns for, once the header is read
  bool processColumns = false;  // the output has the process's columns

  std::string CannotRead(std::string_view reason) const;
};

// What has been produced and not yet written: the rows' text and the messages, each to be
// written after the bytes of `out` before it.
struct Produced {
  struct Message {
    std::size_t at;
    std::string text;
  };
  std::string out;
  std::vector<Message> messages;
  long rows = 0;           // records read after the header, computed or not
  bool rowFailed = false;  // stays once set
  int fatal = 0;           // 1 or 2 once the file must stop

  void Clear() {
    out.clear();
    messages.clear();
    rows = 0;
    rowFailed = false;
    fatal = 0;
  }
};

// What all the files of a run share: the output and what has been written to it.
struct Sink {
  Sink(const CsvOptions& options, std::FILE* out, std::FILE* err)
      : options(options),
        view(ViewAfter(options.zoom)),
        writer(RowWriterFor(options.format, options.names)),
        out(out),
        err(err) {}

  const CsvOptions& options;
  // The view after the zoom sequence, worked out once for every row of every table.
  const ViewState view;
  const RowWriter& writer;
  std::FILE* out;
  std::FILE* err;
  std::string lastHeader;  // the header row written last
  bool anyRow = false;     // a row has been written
  bool outputFailed = false;
  long rows = 0;  // the rows of all the tables so far, the headers not counted

  // Writes the text and messages of `produced` in their order and takes them out of it. The
  // first row of the whole output begins with the writer's Opening() in place of its
  // RowSeparator().
  void Write(Produced& produced);
  // The end of the whole output.
  void Close();
};

// Reads records from where a record starts, on line `line`: the header (on the run's own
// thread only), then rows, into what it has produced.
// Which of `texts` give their field's value (Given), in kInputFields' order.
std::array<bool, kInputFields.size()> GivenOf(const FieldTexts& texts);

class TableRows {
 public:
  // `into`: buffers to produce into, which keep their capacity from one block to the next.
  TableRows(Sink& sink, Table& table, long line, bool previousCr, Produced into = {});

  void Feed(std::string_view bytes) { reader_.Feed(bytes); }
  void Finish() { reader_.Finish(); }
  Produced& produced() { return produced_; }

  // What the reader tells (CsvRecords); for the reader only.
  void Cell(std::string_view cell) {
    if (!table_.haveHeader) return HeaderCell(cell);
    if (cells_.size() < table_.header.size()) cells_.Add(cell);  // only a count beyond
  }
  void EndRecord(bool dropped);
  void Fault(const Said& reason) { Reject(reason); }
  void Failure(const std::string& reason);
  bool Stopped() const { return produced_.fatal != 0; }

 private:
  void HeaderCell(std::string_view name);

  void EndHeader();
  void Row();
  // The row fails: its reason in English in its error cell, in the user's language on
  // standard error.
  void Reject(const Said& reason);
  // What the design's warnings read of the row just computed.
  DesignFacts FactsOfRow(const Outcome& outcome) const;
  void Fatal(const std::string& reason, int status, bool atLine = true);
  void Say(std::string text) {
    produced_.messages.push_back({produced_.out.size(), std::move(text)});
  }
  std::string Line() const;
  // The row of the record just read, with its results or, for a row that failed, `error`, and
  // its bend data where it is not the default.
  void WriteRow(const Dimensions* results, std::string_view error, const BendData* bend = nullptr,
                const DesignFigures* figures = nullptr, const ProcessSheet* process = nullptr);

  Sink& sink_;
  Table& table_;  // changed only while its header is read
  Produced produced_;
  // The cells of the record being read, at most the header's count.
  RowCells cells_;
  // Of the row being read, a column left out keeping the window's design text: the inputs of
  // the cycle read from the texts, and (for afterRow) the texts and the type.
  ProfileInputs inputs_ = InputsOf(FieldTexts{});
  Design design_;
  // For the design's warnings and its process: which inputs the row gives (kInputFields' order)
  // and its angle in degrees, a column left out keeping the design text's.
  std::array<bool, kInputFields.size()> given_ = GivenOf(FieldTexts{});
  double degrees_ = Val(FieldTexts{}.角度);
  CsvReader<TableRows> reader_;  // last: it reports to the rest
};

}  // namespace liner::cli
