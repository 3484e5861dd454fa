// SPDX-License-Identifier: GPL-3.0-or-later
// The bend table: reading a table of a million rows (the most taken) and of a shop's ten, and
// the lookup a cycle makes for each design (BendFor: the row, and the least R/t) in both. The
// tolerance table likewise: a class of a million rows beside the built-in table, read and
// looked up (by its ranges' order, so the lookup costs about the same in both).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "shop/Bend.h"
#include "shop/BendTable.h"
#include "shop/Tolerance.h"

namespace {

// `thicknesses` thickness ranges of 1 mm, each cut into `ratios` R/t ranges of 0.01.
std::string Table(int thicknesses, int ratios) {
  std::string bytes = "thickness_min,thickness_max,r_over_t_min,r_over_t_max,k,min_r_over_t\n";
  for (int t = 0; t < thicknesses; ++t)
    for (int r = 0; r < ratios; ++r)
      bytes += std::to_string(t) + ',' + std::to_string(t + 1) + ',' + std::to_string(r / 100.0) +
               ',' + std::to_string((r + 1) / 100.0) + ",0.4" + (r == 0 ? ",0.5\n" : ",\n");
  return bytes;
}

const std::string& Million() {
  static const std::string bytes = Table(1000, 1000);
  return bytes;
}
const std::string& Shop() {
  static const std::string bytes = Table(2, 5);
  return bytes;
}

void BM_ReadTable(benchmark::State& state, const std::string& (*bytes)()) {
  for (auto _ : state) {
    const liner::BendTableReading read = liner::ParseBendTable(bytes(), "bench.csv");
    benchmark::DoNotOptimize(read.table);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes().size()));
}
BENCHMARK_CAPTURE(BM_ReadTable, ShopTenRows, &Shop)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadTable, MillionRows, &Million)->Unit(benchmark::kMillisecond);

// The last row's design: the lookup walks the whole table, the most a cycle can cost.
void BM_BendFor(benchmark::State& state, const std::string& (*bytes)()) {
  const liner::BendTableReading read = liner::ParseBendTable(bytes(), "bench.csv");
  const liner::BendSetting setting{{}, read.table};
  const liner::BendRow& last = read.table->rows.back();
  const double t = last.tMin + 0.5, R = t * (last.rtMin + 0.005);
  for (auto _ : state) benchmark::DoNotOptimize(liner::BendFor(setting, t, R));
}
BENCHMARK_CAPTURE(BM_BendFor, ShopTenRows, &Shop)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_BendFor, MillionRows, &Million)->Unit(benchmark::kMillisecond);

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

}  // namespace

BENCHMARK_MAIN();
