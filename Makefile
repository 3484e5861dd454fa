# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README, and the rest. Each installs the Debian packages that are
# missing first: `make run` only those the window needs, the others all of them. A bare `make`
# builds the programs, the tests and the benchmarks.
.PHONY: all run test deps deps-run build build-run build-asan build-fuzz check fuzz monkey bench \
        package clean

# make fuzz FUZZ_SECONDS=600: each fuzz target for that long. make monkey N=1000000: the
# window's seeded monkey for N events.
FUZZ_SECONDS ?= 60
N ?= 1000000
# Each fuzz target's inputs in make test: a few seconds in all.
FUZZ_RUNS ?= 2000

all: build

deps:
	@scripts/install-deps.sh test

deps-run:
	@scripts/install-deps.sh run

build: deps
	cmake --preset default
	cmake --build --preset default

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan

build-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz

# The window program and the libraries it links, in build/default, never switching anything
# off there. Where that folder holds a build of more than the window (make test's, a bare
# make's), make run brings only its window up to date (the "window" build preset); where it
# holds none yet, or the window's alone, make run configures it with the "run" preset (no
# liner-calc, desktop data, tests or benchmarks, so only the window's packages are needed),
# which a later make test turns on beside it. So make run after make test, and make test after
# make run, build only what is not built yet. Without a display the window says so in one line.
RUN_PRESET = $(shell [ -f build/default/build.ninja ] && \
  ! grep -qx 'LINER_CLI:BOOL=OFF' build/default/CMakeCache.txt && echo window || echo run)

build-run: deps-run
	$(if $(filter run,$(RUN_PRESET)),cmake --preset run)
	cmake --build --preset $(RUN_PRESET)

run: build-run
	./build/default/app/liner-calculator

# Formatting, the licence lines, the layers' includes and clang-tidy first: they fail fast, and
# name the file.
check: build
	scripts/check-format.sh
	scripts/check-licence.sh
	scripts/check-layers.sh
	scripts/check-tidy.sh build/default

# The fuzzers' short runs first, so that the test runner's summary closes the output.
test: check build-asan build-fuzz
	scripts/fuzz.sh runs $(FUZZ_RUNS)
	ctest --preset default
	ctest --preset asan

# The Debian package of the window program and liner-calc, in build/default, then its check:
# lintian, the hardening and the maintainer scripts.
package: build
	cd build/default && cpack -G DEB
	scripts/check-package.sh "$$(ls -t build/default/*.deb | head -n 1)"

fuzz: build-fuzz
	scripts/fuzz.sh seconds $(FUZZ_SECONDS)

monkey: build
	CI=true QT_QPA_PLATFORM=offscreen LINER_MONKEY_EVENTS=$(N) \
	  ./build/default/tests/app/app_monkey_test --gtest_filter='Monkey.*'

# The cycles in random order, each nine times: the medians stand beside the clear's.
bench: build
	./build/default/bench/liner-bench --benchmark_repetitions=9 --benchmark_min_time=0.2 \
	  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
	./build/default/bench/liner-csv-bench
	./build/default/bench/liner-bend-bench
	./build/default/bench/liner-material-bench

clean:
	rm -rf build
