# Thin wrapper around CMake so that a fresh clone needs one command.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=
SETUP := bash tools/setup-packages.sh

.PHONY: all build programs run dialogue test bench asan clean

all: build

# cmake -S -B runs every time (cheap once configured), so options given here
# reach a tree configured before. A configure that fails takes its cache
# with it: the next attempt starts clean instead of stumbling on what the
# failed one left (a test build without GoogleTest, say).
configure = cmake -S . -B $(1) $(2) $(CMAKE_FLAGS) || { rm -f $(1)/CMakeCache.txt; exit 1; }

# Everything the build tree is configured for (tests and benchmarks only once
# a make test or make bench has switched them on).
build:
	$(SETUP) run
	$(call configure,$(BUILD))
	cmake --build $(BUILD) -j $(JOBS)

# The converter and korvagen only: no GoogleTest, no Google Benchmark.
programs:
	$(SETUP) run
	$(call configure,$(BUILD))
	cmake --build $(BUILD) -j $(JOBS) --target korvaconv korvagen

# A first look: what the bundled example holds, then every step of it as a
# Tecplot file and as a VTK series for ParaView, in examples/out/.
run: programs
	cd examples && ../$(BUILD)/korvaconv info embankment.res
	mkdir -p examples/out
	cd examples && ../$(BUILD)/korvaconv convert embankment.res out/embankment.plt
	cd examples && ../$(BUILD)/korvaconv convert embankment.res out/embankment.pvd
	@echo "The console dialogue on the same example: make dialogue"

# The console dialogue on the bundled example (answer its questions).
dialogue: programs
	cd examples && ../$(BUILD)/korvaconv

# Build with the tests and run every one.
test:
	$(SETUP) test
	$(call configure,$(BUILD),-DKORVA_TESTS=ON -DKORVA_CHECK_HEADERS=ON)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench:
	$(SETUP) bench
	$(call configure,$(BUILD),-DKORVA_BENCH=ON)
	cmake --build $(BUILD) -j $(JOBS) --target korva_bench
	$(BUILD)/korva_bench

# The whole test suite under AddressSanitizer + UndefinedBehaviorSanitizer.
asan:
	$(SETUP) test
	$(call configure,build-asan,-DCMAKE_BUILD_TYPE=Debug -DKORVA_SANITIZE=ON -DKORVA_TESTS=ON -DKORVA_BENCH=OFF)
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-asan
