// SPDX-License-Identifier: GPL-3.0-or-later
// The material table: reading the shipped table and one of a million rows (the most taken), and
// the process a cycle makes of a design with a material (the row looked up through the index,
// the tool radius solved, the die and the force) in both: the index makes the lookup cost the
// same at 28 rows and at a million.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "shop/Material.h"
#include "shop/Process.h"

namespace {

// 500 000 grades of two rows each (t <= 16, 16 < t <= 40).
const std::string& Million() {
  static const std::string bytes = [] {
    std::string out =
        "name,thickness_min,thickness_max,yield_mpa,tensile_min_mpa,tensile_max_mpa,modulus_mpa,"
        "density_kg_m3\n";
    for (int g = 0; g < 500000; ++g) {
      const std::string name = "G" + std::to_string(g);
      out += name + ",0,16,245,400,510,205000,7850\n" + name + ",16,40,235,400,510,205000,7850\n";
    }
    return out;
  }();
  return bytes;
}
const std::string& Shipped() {
  static const std::string bytes(liner::ShippedMaterialsCsv());
  return bytes;
}

void BM_ReadMaterials(benchmark::State& state, const std::string& (*bytes)()) {
  for (auto _ : state) {
    const liner::MaterialTableReading read = liner::ParseMaterialTable(bytes(), "bench.csv");
    benchmark::DoNotOptimize(read.table);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes().size()));
}
BENCHMARK_CAPTURE(BM_ReadMaterials, Shipped, &Shipped)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadMaterials, MillionRows, &Million)->Unit(benchmark::kMillisecond);

// The worked example in the table's last grade.
void BM_ProcessFor(benchmark::State& state, const std::string& (*bytes)()) {
  const liner::MaterialTableReading read = liner::ParseMaterialTable(bytes(), "bench.csv");
  const liner::ProcessSetting setting{read.table->Names().back(), read.table, {}, {}};
  const liner::ProcessDesign design{true, 5, 30, 60, 9, 50, 0.5, 40};
  for (auto _ : state) benchmark::DoNotOptimize(liner::ProcessFor(setting, design));
}
BENCHMARK_CAPTURE(BM_ProcessFor, Shipped, &Shipped)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_ProcessFor, MillionRows, &Million)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
