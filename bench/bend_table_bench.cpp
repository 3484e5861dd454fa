// SPDX-License-Identifier: GPL-3.0-or-later
// The bend table: reading a table of 10, 10^3, 10^5 and 10^6 rows (the most taken), the memory
// the table then holds per row, and the lookup a cycle makes for each design (BendFor: the row,
// and the least R/t) in each. The tables are a shop's grid: thickness ranges of 1 mm, each cut
// into R/t ranges of 0.01, the first of each thickness with its least R/t; and, for the index's
// most, a million rows whose thickness ranges nest (row i: t from 0 to i + 1, R/t from i to
// i + 1, every thousandth with a least R/t). The tolerance table likewise: a class of a million
// rows beside the built-in table, read and looked up (by its ranges' order, so the lookup costs
// about the same in both).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "shop/Bend.h"
#include "shop/BendTable.h"
#include "shop/Tolerance.h"
#include "tests/support/Resident.h"

namespace {

struct Grid {
  int thicknesses, ratios;
  bool nested = false;
  long Rows() const { return static_cast<long>(thicknesses) * ratios; }
  std::string Name() const { return std::to_string(Rows()) + (nested ? " nested" : ""); }
};
constexpr Grid kTen{2, 5}, kThousand{10, 100}, kHundredThousand{100, 1000}, kMillion{1000, 1000};
constexpr Grid kMillionNested{1000, 1000, true};

std::string Table(Grid grid) {
  std::string bytes = "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k,min_r_over_t\n";
  bytes.reserve(static_cast<std::size_t>(grid.Rows()) * 32 + bytes.size());
  if (grid.nested) {
    for (long i = 0; i < grid.Rows(); ++i)
      bytes += "0," + std::to_string(i + 1) + ',' + std::to_string(i) + ',' +
               std::to_string(i + 1) + ",0.4," + (i % 1000 == 0 ? std::to_string(i) : "") + '\n';
    return bytes;
  }
  for (int t = 0; t < grid.thicknesses; ++t)
    for (int r = 0; r < grid.ratios; ++r)
      bytes += std::to_string(t) + ',' + std::to_string(t + 1) + ',' + std::to_string(r / 100.0) +
               ',' + std::to_string((r + 1) / 100.0) + ",0.4" + (r == 0 ? ",0.5\n" : ",\n");
  return bytes;
}

// Each table's bytes, made once.
const std::string& Bytes(Grid grid) {
  static std::map<std::string, std::string> tables;
  std::string& bytes = tables[grid.Name()];
  if (bytes.empty()) bytes = Table(grid);
  return bytes;
}

std::shared_ptr<const liner::BendTable> Read(Grid grid) {
  const liner::BendTableReading read = liner::ParseBendTable(Bytes(grid), "bench.csv");
  if (!read.table) std::abort();
  return read.table;
}

void BM_ReadTable(benchmark::State& state, Grid grid) {
  const std::string& bytes = Bytes(grid);
  for (auto _ : state) {
    const liner::BendTableReading read = liner::ParseBendTable(bytes, "bench.csv");
    benchmark::DoNotOptimize(read.table);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK_CAPTURE(BM_ReadTable, 10, kTen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadTable, 1000, kThousand)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadTable, 100000, kHundredThousand)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadTable, 1000000, kMillion)->Unit(benchmark::kMillisecond);

// Designs spread over the table and a little past it (a tenth of them hold no row, some lie
// below a least R/t), taken in turn.
void BM_BendFor(benchmark::State& state, Grid grid) {
  const liner::BendSetting setting{{}, Read(grid)};
  std::mt19937 random(7);
  const double rows = static_cast<double>(grid.Rows());
  std::uniform_real_distribution<double> t(0.1, grid.nested ? rows * 1.1 : grid.thicknesses * 1.1);
  std::uniform_real_distribution<double> rt(0, grid.nested ? rows : grid.ratios / 100.0);
  struct Design {
    double t, R;
  };
  std::vector<Design> designs(4096);
  for (Design& d : designs) {
    d.t = t(random);
    d.R = d.t * rt(random);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const Design& d = designs[i++ % designs.size()];
    benchmark::DoNotOptimize(liner::BendFor(setting, d.t, d.R));
  }
}
BENCHMARK_CAPTURE(BM_BendFor, 10, kTen)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_BendFor, 1000, kThousand)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_BendFor, 100000, kHundredThousand)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_BendFor, 1000000, kMillion)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_BendFor, 1000000Nested, kMillionNested)->Unit(benchmark::kNanosecond);

// The last row's design: a walk of the table would go through all of it.
void BM_BendForLastRow(benchmark::State& state, Grid grid) {
  const std::shared_ptr<const liner::BendTable> table = Read(grid);
  const liner::BendSetting setting{{}, table};
  const liner::BendRow& last = table->rows.back();
  const double t = last.tMin + 0.5, R = t * (last.rtMin + 0.005);
  for (auto _ : state) benchmark::DoNotOptimize(liner::BendFor(setting, t, R));
}
BENCHMARK_CAPTURE(BM_BendForLastRow, 1000000, kMillion)->Unit(benchmark::kNanosecond);

// One class of a million ranges of 0.01 mm.
const std::string& MillionTolerances() {
  static const std::string bytes = [] {
    std::string table = "class,length_min,length_max,plus,minus\n";
    for (int i = 0; i < 1'000'000; ++i)
      table +=
          "k," + std::to_string(i / 100.0) + ',' + std::to_string((i + 1) / 100.0) + ",0.3,0.3\n";
    return table;
  }();
  return bytes;
}

void BM_ReadToleranceTable(benchmark::State& state) {
  for (auto _ : state) {
    const liner::ToleranceTableReading read =
        liner::ParseToleranceTable(MillionTolerances(), "bench.csv");
    benchmark::DoNotOptimize(read.table);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(MillionTolerances().size()));
}
BENCHMARK(BM_ReadToleranceTable)->Unit(benchmark::kMillisecond);

// The four lookups of a design's tolerances (its width, angle, developed length and blank).
void BM_TolerancesOf(benchmark::State& state, bool million) {
  const std::shared_ptr<const liner::ToleranceTable> table =
      million ? liner::ParseToleranceTable(MillionTolerances(), "bench.csv").table
              : liner::BuiltInToleranceTable();
  const liner::ToleranceClasses classes{million ? "k" : "m", million ? "k" : "c", ""};
  for (auto _ : state)
    benchmark::DoNotOptimize(liner::TolerancesOf(*table, classes, {101.961, 50, 9876.54, 40}));
}
BENCHMARK_CAPTURE(BM_TolerancesOf, BuiltIn, false)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_TolerancesOf, MillionRows, true)->Unit(benchmark::kNanosecond);

// The most this process has held resident since its mark was last set back to what it holds
// now (writing 5 to its clear_refs), in KiB: VmHWM.
long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The memory a table holds once read, beside its file's bytes: the resident size after the
// reading less the size before it, and the most held while reading, in a process of its own for
// each (the one before leaves nothing behind), per row.
void PrintHeldMemory() {
  std::printf(
      "The memory a bend table holds once read, and at most while it is read (resident, in a "
      "fresh process, beside the file's bytes):\n");
  for (const Grid grid : {kTen, kThousand, kHundredThousand, kMillion, kMillionNested}) {
    int pipe[2];
    if (::pipe(pipe) != 0) return;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe[0]);
      const std::string bytes = Table(grid);
      const long before = liner::ResidentKiB();
      ResetPeakResident();
      const liner::BendTableReading read = liner::ParseBendTable(bytes, "bench.csv");
      const long held[2] = {liner::ResidentKiB() - before, PeakResidentKiB() - before};
      benchmark::DoNotOptimize(read.table);
      const bool written = ::write(pipe[1], held, sizeof held) == sizeof held;
      ::_exit(read.table && written ? 0 : 1);
    }
    ::close(pipe[1]);
    long held[2] = {0, 0};
    const bool got = child > 0 && ::read(pipe[0], held, sizeof held) == sizeof held;
    ::close(pipe[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    if (!got || status != 0) {
      std::printf("  %15s rows: not measured\n", grid.Name().c_str());
      continue;
    }
    const auto perRow = [&](long kib) {
      return static_cast<double>(kib) * 1024 / static_cast<double>(grid.Rows());
    };
    std::printf("  %15s rows: held %8ld KiB, %8.1f bytes a row; at most %8ld KiB, %8.1f a row\n",
                grid.Name().c_str(), held[0], perRow(held[0]), held[1], perRow(held[1]));
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  PrintHeldMemory();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
