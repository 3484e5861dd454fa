# The two commands of the README, and the rest. Each installs the Debian packages that are
# missing first. A bare `make` builds the programs.
.PHONY: all run test deps build build-asan build-fuzz check fuzz monkey bench package clean

# make fuzz FUZZ_SECONDS=600: each fuzz target for that long. make monkey N=1000000: the
# window's seeded monkey for N events.
FUZZ_SECONDS ?= 60
N ?= 1000000
# Each fuzz target's inputs in make test: a few seconds in all.
FUZZ_RUNS ?= 2000

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan

build-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz

run: build
	./build/default/app/liner-calculator

# Formatting and clang-tidy first: they fail fast, and name the file.
check: build
	scripts/check-format.sh
	scripts/check-tidy.sh build/default

# The fuzzers' short runs first, so that the test runner's summary closes the output.
test: check build-asan build-fuzz
	scripts/fuzz.sh runs $(FUZZ_RUNS)
	ctest --preset default
	ctest --preset asan

# The Debian package of the window program and liner-calc, in build/default.
package: build
	cd build/default && cpack -G DEB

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

clean:
	rm -rf build
