// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes liner-calc's CSV reader with its whole row pipeline: the bytes are the table on the
// input descriptor (a memory file, so a table of any size is read as from a file), each row
// read, checked and computed through the cycle, the results written out. The first byte picks
// a short zoom sequence (bits 0-2), the output format (bits 3-4), English names (bit 5), the
// strict reading of texts (bit 6) and a second reading on three threads, every record a block
// of its own (bit 7). Invariants: no crash, no sanitizer report, an exit status of 0, 1 or 2,
// output in whole lines (CR LF for CSV, LF otherwise), and the threads' reading giving the same
// bytes on both outputs and the same status as the first.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/Invariant.h"
#include "liner-calc/table/Csv.h"

namespace {

using liner::fuzz::Check;

struct Reading {
  int status;
  std::string out, err;
};

// The table in the memory file `input`, read from its start.
Reading Read(int input, const liner::cli::CsvOptions& options) {
  lseek(input, 0, SEEK_SET);
  char *out = nullptr, *err = nullptr;
  std::size_t outSize = 0, errSize = 0;
  std::FILE* output = open_memstream(&out, &outSize);
  std::FILE* errors = open_memstream(&err, &errSize);
  Reading reading;
  reading.status =
      liner::cli::RunCsv({"/proc/self/fd/" + std::to_string(input)}, output, errors, options);
  std::fclose(output);
  std::fclose(errors);
  reading.out.assign(out, outSize);
  reading.err.assign(err, errSize);
  std::free(out);
  std::free(err);
  return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr const char* kZooms[] = {"", "", "+", "-", "+-", "++", "--", "-+"};
  static constexpr liner::cli::OutputFormat kFormats[] = {
      liner::cli::OutputFormat::Csv, liner::cli::OutputFormat::Tsv, liner::cli::OutputFormat::Json,
      liner::cli::OutputFormat::Jsonl};
  liner::cli::CsvOptions options;
  bool onThreads = false;
  if (size > 0) {
    options.zoom = kZooms[data[0] & 7];
    options.format = kFormats[(data[0] >> 3) & 3];
    if (data[0] & 0x20) options.names = liner::cli::Names::English;
    options.check = (data[0] & 0x40) ? liner::cli::TextCheck::Strict : liner::cli::TextCheck::Warn;
    onThreads = (data[0] & 0x80) != 0;
    ++data, --size;
  }
  const int input = memfd_create("table", MFD_CLOEXEC);
  Check(input >= 0, "memfd_create");
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = write(input, data + done, size - done);
    Check(n > 0, "write to the memory file");
    done += static_cast<std::size_t>(n);
  }

  const Reading first = Read(input, options);
  Check(first.status == 0 || first.status == 1 || first.status == 2, "exit status 0, 1 or 2");
  const char* lineEnd = options.format == liner::cli::OutputFormat::Csv ? "\r\n" : "\n";
  Check(first.out.empty() || first.out.ends_with(lineEnd), "output ends with a whole line");
  if (onThreads) {
    liner::cli::CsvOptions threads = options;
    threads.jobs = 3;
    threads.blockBytes = 1;
    const Reading second = Read(input, threads);
    Check(second.status == first.status, "the same status on threads");
    Check(second.out == first.out, "the same output on threads");
    Check(second.err == first.err, "the same messages on threads");
  }
  close(input);
  return 0;
}
