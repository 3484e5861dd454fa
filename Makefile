# The two commands of the README. Each installs the Debian packages that are missing first.
.PHONY: run test deps build build-asan bench package clean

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

test: build build-asan
	ctest --preset default
	ctest --preset asan

# The Debian package of the window program and liner-calc, in build/default.
package: build
	cd build/default && cpack -G DEB

bench: build
	./build/default/bench/liner-bench

clean:
	rm -rf build
