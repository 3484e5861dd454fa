# The two commands of the README, and the rest. Each installs the Debian packages that are
# missing first. A bare `make` builds the programs.
.PHONY: all run test deps build build-asan check bench package clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan

run: build
	./build/default/app/liner-calculator

# Formatting and clang-tidy first: they fail fast, and name the file.
check: build
	scripts/check-format.sh
	scripts/check-tidy.sh build/default

test: check build-asan
	ctest --preset default
	ctest --preset asan

# The Debian package of the window program and liner-calc, in build/default.
package: build
	cd build/default && cpack -G DEB

bench: build
	./build/default/bench/liner-bench
	./build/default/bench/liner-csv-bench

clean:
	rm -rf build
