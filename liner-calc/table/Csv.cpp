// SPDX-License-Identifier: GPL-3.0-or-later
#include "liner-calc/table/Csv.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "liner-calc/messages/Message.h"
#include "liner-calc/table/RecordScanner.h"
#include "liner-calc/table/TableInput.h"
#include "liner-calc/table/TableRows.h"
#include "liner-calc/table/ThreadPool.h"

// How a table is read. One TableRows (libcsv with the state of the record being read) reads a
// run of whole records and leaves what it produced, the rows' text and the messages in their
// places, to be written. With one job a single TableRows reads the whole table on this thread.
// With N jobs this thread reads the header, then only finds where the records end
// (RecordScanner, a scan that keeps nothing) and cuts the bytes into blocks of whole records,
// each read by a fresh TableRows on one of N threads; the blocks are written in input order. A
// record too long for a block, and the last bytes of the input, are read on this thread again,
// after the blocks before them have been written. So every row, message, line number and
// status is what one reader reading everything gives.

namespace liner::cli {
namespace {

// With N jobs at most this many blocks a job, and never more than kMostBlocksInFlight, are
// read or wait to be written, so memory stays bounded (well under a MiB a job, a few tens of
// MiB at most) whatever the length of the table and however many threads are asked for.
constexpr std::size_t kBlocksInFlightPerJob = 3;
constexpr std::size_t kMostBlocksInFlight = 96;
// A record longer than this is read on the run's thread rather than kept whole for a block.
constexpr std::size_t kLongRecordBytes = std::size_t{64} * 1024;

// A run of whole records for a thread to read, and what its reader produced.
struct Block final : ThreadPool::Job {
  Sink* sink = nullptr;
  Table* table = nullptr;
  std::string bytes;
  long line = 1;
  bool previousCr = false;
  Produced produced;

  void Run() override {
    // A block starts and ends where a record starts: its reader needs no Finish.
    TableRows rows(*sink, *table, line, previousCr, std::move(produced));
    rows.Feed(bytes);
    produced = std::move(rows.produced());
  }
};

// Where a record starts in the bytes of a file: the offset into what is kept, and its line.
struct Mark {
  std::size_t at = 0;
  long line = 1;
  bool previousCr = false;
};

// One file's table, read on the run's thread with, when given, the workers' help.
class FileRun {
 public:
  FileRun(Sink& sink, ThreadPool* workers, std::string name, bool named)
      : sink_(sink), workers_(workers) {
    table_.name = std::move(name);
    if (named) table_.where = Quote(table_.name) + " ";
    rows_.emplace(sink_, table_, 1, false);
  }
  ~FileRun() {  // after a failed output: the blocks still read are not written
    for (const auto& block : blocks_) workers_->Wait(*block);
  }
  FileRun(const FileRun&) = delete;
  FileRun& operator=(const FileRun&) = delete;

  int Run(TableInput& input);

 private:
  void Take(std::string_view bytes);
  void TakeInBlocks(std::string_view bytes);
  void Cut(const Mark& end);  // the kept bytes before `end` go to the workers
  void ReadHere();            // this thread reads on from the first byte not in a block
  void Write(Produced& produced);
  void WriteBlocks(bool wait, std::size_t keep = 0);
  void Drain() { WriteBlocks(true); }

  Sink& sink_;
  ThreadPool* workers_;  // none: the one reader reads the whole table
  Table table_;
  std::optional<TableRows> rows_;  // the reader on this thread, while there is one
  RecordScanner ends_;             // with workers
  std::string kept_;               // the bytes after the last block, from a record start
  Mark first_;                     // of kept_[0]
  Mark lastEnd_;                   // the last record start found in kept_
  std::deque<std::unique_ptr<Block>> blocks_;  // started, in input order
  std::vector<std::unique_ptr<Block>> spare_;  // written, to be used again

  bool rowFailed_ = false;
  int status_ = 0;  // 2 or 1 once the file must stop
};

int FileRun::Run(TableInput& input) {
  while (status_ == 0) {
    // What has been computed so far reaches the reader before the wait for more input, so a
    // row's result comes out as soon as its line has gone in.
    if (workers_ && !rows_ && input.WouldWait()) {
      Cut(lastEnd_);
      Drain();
    }
    if (std::fflush(sink_.out) != 0) {
      sink_.outputFailed = true;  // the caller reports the output that failed
      return 1;
    }
    const TableInput::Bytes read = input.Read();
    if (read.error != 0) {
      ReadHere();
      if (status_ == 0) {
        Report(sink_.err, table_.CannotRead(std::strerror(read.error)));
        status_ = 1;
      }
      break;
    }
    if (read.bytes.empty()) break;
    Take(read.bytes);
  }
  if (status_ == 0) {
    ReadHere();
    rows_->Finish();
    Write(rows_->produced());
  }
  Drain();
  if (status_ == 0 && !table_.haveHeader) {
    Report(sink_.err,
           table_.where + Localized("no header row: the first row names the columns (%1)",
                                    {ReadColumnList()}));
    status_ = 2;
  }
  if (status_ != 0) return status_;
  return rowFailed_ ? 1 : 0;
}

void FileRun::Take(std::string_view bytes) {
  while (!bytes.empty() && status_ == 0) {
    if (!rows_) return TakeInBlocks(bytes);
    if (!workers_) {
      rows_->Feed(bytes);
      Write(rows_->produced());
      return;
    }
    // The header, or a record too long for a block: read here, a record at a time, until a
    // record ends after the header.
    const std::size_t length = ends_.Scan(bytes);
    rows_->Feed(bytes.substr(0, length));
    bytes.remove_prefix(length);
    Write(rows_->produced());
    if (status_ == 0 && ends_.AtRecordStart() && table_.haveHeader) {
      rows_.reset();
      first_ = lastEnd_ = Mark{0, ends_.line(), ends_.previousCr()};
    }
  }
}

void FileRun::TakeInBlocks(std::string_view bytes) {
  std::size_t at = kept_.size();
  kept_ += bytes;
  while (at < kept_.size() && status_ == 0) {
    at += ends_.Scan(std::string_view(kept_).substr(at));
    if (!ends_.AtRecordStart()) break;
    lastEnd_ = Mark{at, ends_.line(), ends_.previousCr()};
    if (lastEnd_.at - first_.at >= sink_.options.blockBytes) Cut(lastEnd_);
  }
  // What the blocks took goes, at once.
  kept_.erase(0, first_.at);
  lastEnd_.at -= first_.at;
  first_.at = 0;
  // A record that long is read here, after the blocks before it.
  if (kept_.size() - lastEnd_.at > kLongRecordBytes) ReadHere();
}

void FileRun::Cut(const Mark& end) {
  if (end.at <= first_.at) return;
  // A block written before is used again, with its buffers.
  std::unique_ptr<Block> block =
      spare_.empty() ? std::make_unique<Block>() : std::move(spare_.back());
  if (!spare_.empty()) spare_.pop_back();
  block->sink = &sink_;
  block->table = &table_;
  block->bytes.assign(kept_, first_.at, end.at - first_.at);
  block->line = first_.line;
  block->previousCr = first_.previousCr;
  block->produced.Clear();
  blocks_.push_back(std::move(block));
  workers_->Start(*blocks_.back());
  first_ = end;
  // Written as they are done; at most a few blocks a job in flight.
  WriteBlocks(false, std::min(kBlocksInFlightPerJob * workers_->count(), kMostBlocksInFlight));
}

void FileRun::ReadHere() {
  if (rows_) return;
  Drain();
  rows_.emplace(sink_, table_, first_.line, first_.previousCr);
  rows_->Feed(std::string_view(kept_).substr(first_.at));
  kept_.clear();
  first_ = lastEnd_ = Mark{};
  Write(rows_->produced());
}

void FileRun::Write(Produced& produced) {
  if (status_ != 0) return;  // the file has stopped: what was read after it is not written
  sink_.Write(produced);
  rowFailed_ = rowFailed_ || produced.rowFailed;
  status_ = produced.fatal;
}

// Writes the blocks that are done from the front, waiting for each with `wait`, else for those
// beyond the `keep` last ones.
void FileRun::WriteBlocks(bool wait, std::size_t keep) {
  while (!blocks_.empty()) {
    Block& front = *blocks_.front();
    if (wait || blocks_.size() > keep)
      workers_->Wait(front);
    else if (!workers_->Done(front))
      return;
    Write(front.produced);
    spare_.push_back(std::move(blocks_.front()));
    blocks_.pop_front();
  }
}

}  // namespace

int RunCsv(const std::vector<std::string>& files, std::FILE* output, std::FILE* errors,
           const CsvOptions& options) {
  Sink sink(options, output, errors);
  // Rows with afterRow are read one by one, on this thread.
  std::optional<ThreadPool> workers;
  if (options.jobs > 1 && !options.afterRow) workers.emplace(options.jobs);
  const std::vector<std::string> names = files.empty() ? std::vector<std::string>{"-"} : files;
  // Standard input alone keeps the plain "line N:"; among other files it is named too.
  const bool nameAll = names.size() > 1;
  int status = 0;
  for (const std::string& name : names) {
    const bool standardInput = name == "-";
    TableInput input(name);
    if (input.openError() != 0) {
      Report(errors,
             Localized("cannot read %1: %2", {Quote(name), std::strerror(input.openError())}));
      status = std::max(status, 1);
      continue;
    }
    FileRun run(sink, workers ? &*workers : nullptr, standardInput ? "standard input" : name,
                nameAll || !standardInput);
    status = std::max(status, run.Run(input));
    if (sink.outputFailed) return std::max(status, 1);
  }
  sink.Close();
  return status;
}

}  // namespace liner::cli
