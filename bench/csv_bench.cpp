// SPDX-License-Identifier: GPL-3.0-or-later
// liner-calc's table path beside its floor, in the same run: the same rows parsed by libcsv,
// every cell read with std::from_chars and six numbers a row written with std::to_chars into
// one buffer, nothing computed (the floor); then RunCsv on the same file, on one thread and on
// 1, 2, 4 and 8 in wall-clock time (compare each rate with the one-thread rate); and beside the
// one-thread table a sweep of as many steps, written in the same form (--sweep against --csv).
#include <benchmark/benchmark.h>
#include <csv.h>

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "liner-calc/output/SweepOutput.h"
#include "liner-calc/table/Csv.h"
#include "tests/support/WorkedExample.h"

namespace {

constexpr int kRows = 100000;

const std::string& TablePath() {
  static const std::string path = [] {
    std::string p = "/tmp/liner-csv-bench-" + std::to_string(::getpid()) + ".csv";
    std::FILE* f = std::fopen(p.c_str(), "w");
    std::mt19937 rng(1);
    const auto r = [&](unsigned m) { return static_cast<unsigned>(rng() % m); };
    std::fputs("type,eccentricity,radius,angle,thickness,straight,pcd\n", f);
    for (int i = 0; i < kRows; ++i) {
      std::fprintf(f, "%c,%u,%u,%u,9.0,%u,1220\n", r(2) ? 'E' : 'H', r(11), 10 + r(51), 30 + r(121),
                   10 + r(81));
    }
    std::fclose(f);
    return p;
  }();
  return path;
}

struct Floor {
  std::string out;
  double sum = 0;
  int cell = 0;
};

void OnCell(void* data, std::size_t size, void* floor) {
  auto& f = *static_cast<Floor*>(floor);
  const char* text = static_cast<const char*>(data);
  double v = 0;
  std::from_chars(text, text + size, v);
  f.sum += v;
  ++f.cell;
}

void OnRow(int, void* floor) {
  auto& f = *static_cast<Floor*>(floor);
  char row[160];
  char* p = row;
  for (int i = 0; i < 6; ++i) {
    p = std::to_chars(p, row + sizeof row, f.sum + i, std::chars_format::fixed, 3).ptr;
    *p++ = i < 5 ? ',' : '\n';
  }
  f.out.append(row, p);
  if (f.out.size() > (1 << 16)) {
    benchmark::DoNotOptimize(f.out.data());
    f.out.clear();
  }
  f.sum = 0;
}

void BM_CsvFloor(benchmark::State& bench) {
  const std::string& path = TablePath();
  std::vector<char> buffer(1 << 16);
  for (auto _ : bench) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    csv_parser parser;
    csv_init(&parser, CSV_APPEND_NULL);
    Floor floor;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0)
      csv_parse(&parser, buffer.data(), n, OnCell, OnRow, &floor);
    csv_fini(&parser, OnCell, OnRow, &floor);
    csv_free(&parser);
    std::fclose(in);
    benchmark::DoNotOptimize(floor.out);
  }
  bench.SetItemsProcessed(bench.iterations() * kRows);
}
BENCHMARK(BM_CsvFloor)->Unit(benchmark::kMillisecond);

// liner-calc --csv as it runs by default (warnings on), on one thread and then on N; the
// threads' figures in wall-clock time.
void BM_CsvTable(benchmark::State& bench) {
  const std::string& path = TablePath();
  std::FILE* out = std::fopen("/dev/null", "w");
  liner::cli::CsvOptions options;
  options.check = liner::cli::TextCheck::Warn;
  options.jobs = static_cast<unsigned>(bench.range(0));
  for (auto _ : bench) {
    benchmark::DoNotOptimize(liner::cli::RunCsv({path}, out, stderr, options));
  }
  std::fclose(out);
  bench.SetItemsProcessed(bench.iterations() * kRows);
}
BENCHMARK(BM_CsvTable)->ArgName("jobs")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvTable)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// liner-calc --sweep straight=0:99999:100000 of the worked example, as it runs by default
// (warnings on, CSV): its 10^5 rows beside the table's.
void BM_Sweep(benchmark::State& bench) {
  std::FILE* out = std::fopen("/dev/null", "w");
  liner::SweepDesign design;
  design.texts = liner::WorkedExampleTexts();
  liner::SweepRequest request;
  if (liner::ReadSweepRequest("straight", "0", "99999", std::to_string(kRows), request)) {
    bench.SkipWithError("the sweep is refused");
    return;
  }
  const liner::SweepPlanning planning = liner::PlanSweep(request, design);
  liner::cli::SweepOutput output;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(
        liner::cli::WriteSweep(design, *planning.plan, {}, output, out, stderr));
  }
  std::fclose(out);
  bench.SetItemsProcessed(bench.iterations() * kRows);
}
BENCHMARK(BM_Sweep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(TablePath().c_str());
  return 0;
}
