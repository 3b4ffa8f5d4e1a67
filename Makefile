# Thin calls of the CMake presets (CMakePresets.json), each after
# tools/setup-packages.sh has made sure of the packages it needs.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
SETUP := bash tools/setup-packages.sh

.PHONY: all build programs run pictures dialogue test bench asan tsan fuzz clean

all: build

# cmake --preset runs every time (cheap once configured), so options given in
# CMAKE_FLAGS reach a tree configured before. A configure that fails takes
# its cache with it: the next attempt starts clean instead of stumbling on
# what the failed one left (a test build without GoogleTest, say).
#   $(call configure,PRESET,BUILD TREE[,EXTRA OPTIONS])
configure = cmake --preset $(1) $(3) $(CMAKE_FLAGS) || { rm -f $(2)/CMakeCache.txt; exit 1; }

# Everything the default preset builds: the programs and the tests (and the
# benchmarks once make bench has switched them on in build/).
build:
	$(SETUP) test
	$(call configure,default,build)
	cmake --build --preset default -j $(JOBS)

# The converter and korvagen only: no GoogleTest, no Google Benchmark.
programs:
	$(SETUP) run
	$(call configure,default,build,-DKORVA_TESTS=OFF)
	cmake --build --preset default -j $(JOBS) --target korvaconv korvagen

# A first look: what the bundled example holds, then every step of it as a
# Tecplot file and as a VTK series for ParaView, in examples/out/.
run: programs
	cd examples && ../build/korvaconv info grid.res
	mkdir -p examples/out
	cd examples && ../build/korvaconv convert grid.res out/grid.plt
	cd examples && ../build/korvaconv convert grid.res out/grid.pvd
	cd examples && ../build/korvaconv plot grid.res out/grid.png --size 1200 --length-unit m
	cd examples && ../build/korvaconv probe grid.res --at A=2,1 --at B=9,1 --length-unit m -o out/heads.csv --plot out/heads.png
	cd examples && ../build/korvaconv probe grid.res --along BASE=0,0.5:11.5,0.5 --steps 1,5,10 --length-unit m --plot out/base.png
	@echo "The console dialogue on the same example: make dialogue"

# The README's pictures, drawn by the commands make run shows.
pictures: run
	cp examples/out/grid.png examples/out/heads.png examples/out/base.png doc/

# The console dialogue on the bundled example (answer its questions).
dialogue: programs
	cd examples && ../build/korvaconv

# Build with the tests and run every one.
test:
	$(SETUP) test
	$(call configure,default,build)
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

bench:
	$(SETUP) bench
	$(call configure,bench,build)
	cmake --build --preset bench -j $(JOBS)
	build/korva_bench

# The whole test suite under AddressSanitizer + UndefinedBehaviorSanitizer.
asan:
	$(SETUP) test
	$(call configure,asan+ubsan,build-asan)
	cmake --build --preset asan+ubsan -j $(JOBS)
	ctest --preset asan+ubsan -j $(JOBS)

# The whole test suite under ThreadSanitizer, the korvaconv it starts included.
tsan:
	$(SETUP) test
	$(call configure,tsan,build-tsan)
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# The libFuzzer targets and their seeds in build-fuzz/ (then fuzz/run.sh).
fuzz:
	$(SETUP) fuzz
	JOBS=$(JOBS) fuzz/build.sh

clean:
	rm -rf build build-asan build-tsan build-fuzz
