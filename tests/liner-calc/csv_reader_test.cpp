// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader of liner-calc on its own: the bounds on cells and rows, the line numbers for
// every kind of line end, and the byte order mark however the bytes arrive. Tables come through
// a pipe, as from a shell, and the results go to memory.
#include "liner-calc/table/Csv.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace liner::cli {
namespace {

struct Reading {
  int status = -1;
  std::string out, err;
};

// A stream into a string, read once it is closed.
class MemoryStream {
 public:
  MemoryStream() : file_(open_memstream(&data_, &size_)) {}
  ~MemoryStream() {
    if (file_) std::fclose(file_);
    std::free(data_);
  }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  std::FILE* file() const { return file_; }
  std::string Take() {
    std::fclose(file_);
    file_ = nullptr;
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

// Feeds `table` through a pipe; with `byteByByte`, each byte is written only once the one
// before it has been read, so that every read returns a single byte. What the reader leaves
// unread when it stops is drained, so the writer always ends.
Reading ReadTable(const std::string& table, bool byteByByte = false,
                  const CsvOptions& options = {}) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  std::atomic<bool> stopped = false;
  std::thread writer([&] {
    for (std::size_t i = 0; i < table.size();) {
      const std::size_t n = byteByByte ? 1 : table.size() - i;
      const ssize_t wrote = write(fds[1], table.data() + i, n);
      if (wrote <= 0) break;
      i += static_cast<std::size_t>(wrote);
      int pending = 1;
      while (byteByByte && !stopped && ioctl(fds[0], FIONREAD, &pending) == 0 && pending > 0)
        std::this_thread::yield();
    }
    close(fds[1]);
  });
  MemoryStream out, err;
  Reading run;
  // Standard input alone: the reader's messages say "line N:" with no file name.
  const int savedInput = dup(STDIN_FILENO);
  dup2(fds[0], STDIN_FILENO);
  run.status = RunCsv({}, out.file(), err.file(), options);
  dup2(savedInput, STDIN_FILENO);
  close(savedInput);
  stopped = true;
  char rest[4096];
  while (read(fds[0], rest, sizeof rest) > 0) {
  }
  writer.join();
  close(fds[0]);
  run.out = out.Take();
  run.err = err.Take();
  return run;
}

const std::string kHeader = "type,eccentricity,radius,angle,straight";
const std::string kResultHeader = ",幅,中立軸,底径,本体外径,最大外径,底丈寸法\r\n";
const std::string kWorkedRow = "E,5,30,60,50,101.961,172.256,1152.000,1282.998,1290.636,65.499\r\n";

// ---- line numbers -----------------------------------------------------------------------

struct LineEndCase {
  const char* name;
  std::string lineEnd;
};

class LineNumberTest : public ::testing::TestWithParam<LineEndCase> {};

// A record is numbered by the line it starts on; a quoted cell running over a line end
// counts that line, whatever the line ends are.
TEST_P(LineNumberTest, CountTheLineARecordStartsOn) {
  const std::string& n = GetParam().lineEnd;
  const std::string table = kHeader + n + "X,5,30,60,50" + n + "E,5,\"3" + n + "0\",60,50" + n + n +
                            "Y,1,1,1,1" + n + "Z,\"" + n + n + "5";
  // Read at once, and a byte a read (a CR LF then falls in two reads).
  for (const bool byteByByte : {false, true}) {
    const Reading run = ReadTable(table, byteByByte);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "liner-calc: line 2: type must be E or H, not \"X\"\n"
              "liner-calc: line 6: type must be E or H, not \"Y\"\n"
              "liner-calc: line 7: a quoted cell is not closed at the end of the input\n")
        << byteByByte;
  }
}

INSTANTIATE_TEST_SUITE_P(CsvReader, LineNumberTest,
                         ::testing::Values(LineEndCase{"Lf", "\n"}, LineEndCase{"CrLf", "\r\n"},
                                           LineEndCase{"BareCr", "\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A record after one ended by a bare CR, running on past the next LF inside its quoted cell.
TEST(CsvReader, ABareCrThenAQuotedLineFeed) {
  const Reading run = ReadTable(kHeader + "\rX,5,30,60,50\r\"E\",5,\"3\n0\",60,50\nY,1,1,1,1\r\n");
  EXPECT_EQ(run.err,
            "liner-calc: line 2: type must be E or H, not \"X\"\n"
            "liner-calc: line 5: type must be E or H, not \"Y\"\n");
}

// ---- byte order mark --------------------------------------------------------------------

struct BomCase {
  const char* name;
  std::string table;
  std::string out, err;
};

class ByteOrderMarkTest : public ::testing::TestWithParam<BomCase> {};

TEST_P(ByteOrderMarkTest, OneByteAtATimeAsInOneRead) {
  for (const bool byteByByte : {false, true}) {
    const Reading run = ReadTable(GetParam().table, byteByByte);
    EXPECT_EQ(run.out, GetParam().out) << byteByByte;
    EXPECT_EQ(run.err, GetParam().err) << byteByByte;
  }
}

const std::string kColumns =
    "type, eccentricity, radius, angle, thickness, straight, pcd, k_factor, pitch, teeth, "
    "quantity, tolerance, blank_tolerance, name, material, die_opening, press_capacity";

INSTANTIATE_TEST_SUITE_P(
    CsvReader, ByteOrderMarkTest,
    ::testing::Values(
        BomCase{"Mark", "\xEF\xBB\xBF" + kHeader + "\nE,5,30,60,50\n",
                kHeader + kResultHeader + kWorkedRow, ""},
        BomCase{"NoMark", kHeader + "\nE,5,30,60,50\n", kHeader + kResultHeader + kWorkedRow, ""},
        // Bytes that begin like the mark but are not it stay in the first column's name.
        BomCase{"NotAMark", "\xEF\xBBtype\nE\n", "",
                "liner-calc: line 1: unknown column \"\\xEF\\xBBtype\" (the columns are " +
                    kColumns + ")\n"},
        BomCase{"MarkOnly", "\xEF\xBB\xBF", "",
                "liner-calc: no header row: the first row names the columns (" + kColumns + ")\n"},
        BomCase{"PartOfAMarkOnly", "\xEF\xBB", "",
                "liner-calc: line 1: unknown column \"\\xEF\\xBB\" (the columns are " + kColumns +
                    ")\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- bounds -----------------------------------------------------------------------------

TEST(CsvReader, ACellOfTheLimitIsReadOneLongerIsRejected) {
  const std::string atLimit = "30" + std::string(kMaxCellBytes - 2, ' ');
  const std::string over = atLimit + " ";
  const Reading run = ReadTable(kHeader + "\nE,5," + atLimit + ",60,50\nE,5," + over +
                                ",60,50\nE,5,\"" + over + "\",60,50\nE,5,30,60,50\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "liner-calc: line 3: cell 3 is longer than 65536 bytes\n"
            "liner-calc: line 4: cell 3 is longer than 65536 bytes\n");
  EXPECT_EQ(run.out, kHeader + kResultHeader + "E,5," + atLimit +
                         ",60,50,101.961,172.256,1152.000,1282.998,1290.636,65.499\r\n"
                         "E,5,,,,cell 3 is longer than 65536 bytes,,,,,\r\n"
                         "E,5,,,,cell 3 is longer than 65536 bytes,,,,,\r\n" +
                         kWorkedRow);
}

// A quote left open takes the rest of the input into its cell: the row fails once the cell is
// too long, on the line its record started, and nothing more is kept.
TEST(CsvReader, AQuoteLeftOpenFailsItsRowOnItsFirstLine) {
  const Reading run = ReadTable(kHeader + "\nE,5,30,60,50\nH,\"5\n\",\"30\n" +
                                std::string(3 * kMaxCellBytes, 'x') + "\nE,5,30,60,50\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "liner-calc: line 3: cell 3 is longer than 65536 bytes (a quoted cell: is a closing "
            "quote missing?)\n");
  EXPECT_EQ(run.out, kHeader + kResultHeader + kWorkedRow +
                         "H,\"5\n\",,,,cell 3 is longer than 65536 bytes (a quoted cell: is a "
                         "closing quote missing?),,,,,\r\n");
}

// Cells past the header's count are counted, not kept; the row is reported with its count and
// the rows after it are computed.
TEST(CsvReader, ARowOfManyCellsIsCounted) {
  const Reading run = ReadTable(kHeader + "\n" + std::string(1 << 20, ',') + "\nE,5,30,60,50\n");
  EXPECT_EQ(run.err, "liner-calc: line 2: the row has 1048577 cells, the header 5 cells\n");
  EXPECT_EQ(run.out, kHeader + kResultHeader +
                         ",,,,,\"the row has 1048577 cells, the header 5 cells\",,,,,\r\n" +
                         kWorkedRow);
}

TEST(CsvReader, AHeaderFailsAtItsFirstBadName) {
  const Reading run = ReadTable("radius" + std::string(1 << 20, ',') + "\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "liner-calc: line 1: unknown column \"\" (the columns are " + kColumns + ")\n");
}

// ---- blocks on several threads ----------------------------------------------------------

// Reads `table` from a file, as liner-calc reads a named file.
Reading ReadFile(const std::string& table, const CsvOptions& options) {
  char path[] = "/tmp/liner-csv-reader-XXXXXX";
  const int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, table.data(), table.size()), static_cast<ssize_t>(table.size()));
  close(fd);
  MemoryStream out, err;
  Reading run;
  run.status = RunCsv({path}, out.file(), err.file(), options);
  unlink(path);
  run.out = out.Take();
  run.err = err.Take();
  // The messages name the file; a name of its own each time.
  for (std::size_t at; (at = run.err.find(path)) != std::string::npos;)
    run.err.replace(at, std::strlen(path), "table.csv");
  for (std::size_t at; (at = run.out.find(path)) != std::string::npos;)
    run.out.replace(at, std::strlen(path), "table.csv");
  return run;
}

// A table of good and bad records from a few bytes that matter to the reader: quotes (opening,
// doubled, closing, misplaced), commas, every line end, blank lines, a byte order mark, blanks,
// texts not wholly a number, and now and then a record longer than a block may hold.
std::string RandomTable(std::mt19937& random) {
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  static const std::vector<std::string> kCells = {
      "E",          "H",    "X",    "5",      "30",      "60",     "50",       "9.0",
      "1220",       "",     " 7 ",  "30,5",   "\"E\"",   "\"5\"",  "\"3\n0\"", "\"6\r\n0\"",
      "\"a\"\"b\"", "\"\"", "1\"2", "\"5\"x", "\"5\"\"", "\"open", "1e3",      "\t2"};
  static const std::vector<std::string> kLineEnds = {"\n", "\r\n", "\r", "\n\n", "\r\r\n"};
  std::string table = pick(8) == 0 ? "\xEF\xBB\xBF" : "";
  table += "type,eccentricity,radius,angle,straight" + kLineEnds[pick(kLineEnds.size())];
  const std::size_t records = 1 + pick(60);
  for (std::size_t r = 0; r < records; ++r) {
    const std::size_t cells = pick(10) == 0 ? pick(8) : 5;
    for (std::size_t c = 0; c < cells; ++c) {
      if (c > 0) table += ',';
      if (pick(3) == 0)
        table += kCells[pick(kCells.size())];
      else
        table += c == 0 ? (pick(2) ? "E" : "H") : std::to_string(10 + pick(50));
    }
    if (pick(40) == 0) table += "\"" + std::string(70000 + pick(3) * 4096, 'x');
    if (pick(60) == 0) table += "," + std::string(pick(2) ? 70000 : 20000, ',');
    table += kLineEnds[pick(kLineEnds.size())];
  }
  if (pick(4) == 0) table.resize(table.size() - pick(std::min<std::size_t>(table.size(), 9)));
  return table;
}

// However the records fall into blocks (every record its own, or a few in each) and however
// many threads read them, from a file or through a pipe, in every format: the same rows,
// messages and status as one reader reading everything.
TEST(CsvReader, BlocksOnThreadsReadAsOneReader) {
  std::mt19937 random(20261220);
  const std::array<OutputFormat, 4> formats = {OutputFormat::Csv, OutputFormat::Tsv,
                                               OutputFormat::Json, OutputFormat::Jsonl};
  for (int i = 0; i < 300; ++i) {
    const std::string table = RandomTable(random);
    CsvOptions one;
    one.format = formats[static_cast<std::size_t>(i) % formats.size()];
    one.check = i % 3 == 0 ? TextCheck::Strict : TextCheck::Warn;
    const bool fromFile = i % 2 == 0;
    const Reading expected = fromFile ? ReadFile(table, one) : ReadTable(table, false, one);
    for (const std::size_t blockBytes : {std::size_t{1}, std::size_t{40}, std::size_t{1000}}) {
      CsvOptions many = one;
      many.jobs = 3;
      many.blockBytes = blockBytes;
      const Reading run = fromFile ? ReadFile(table, many) : ReadTable(table, false, many);
      ASSERT_EQ(run.status, expected.status) << i << " " << blockBytes;
      ASSERT_EQ(run.err, expected.err) << i << " " << blockBytes;
      ASSERT_EQ(run.out, expected.out) << i << " " << blockBytes;
    }
  }
}

}  // namespace
}  // namespace liner::cli
