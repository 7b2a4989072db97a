# make run  – install what is missing, build the program alone, prepare work/ from data/, start
#             the program there
# make test – install what is missing, configure with the tests (-DBUILD_TESTING=ON), build, run
#             every test through ctest (the benchmarks and tools only with
#             CMAKE_ARGS=-DSOLVARIN_BENCH_AND_TOOLS=ON)
# make package – build the programs, then the Debian package $(BUILD)/solvarin_<version>_<arch>.deb
#             with CPack
# make fuzz – build the libFuzzer targets with clang in $(FUZZ_BUILD), replay their corpora and
#             saved crash inputs, then fuzz each for FUZZ_SECONDS (FUZZ_SEED=0: a random seed)
# make format – write the house style (.clang-format) into every C++ file of the repository
BUILD      ?= build
CMAKE_ARGS ?=
JOBS       ?= $(shell nproc)

FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_SEED    ?= 0
FUZZ_TARGETS := number item_reader shift_jis compound_file state_file placement_marker reaction_file

# What the program needs to run, and what the package holds: no test is compiled for them.
PROGRAM_TARGETS := solvarin solvarin-calc Kendrova

.PHONY: all deps configure build build-program test run package clean fuzz-build fuzz-replay fuzz format

all: build

deps:
	@bash tools/install-deps.sh

# make run and make package share the build folder with make test and build the programs alone:
# they leave its test setting as it is. make test turns the tests on for itself and for the
# configure step it depends on.
configure: deps
	cmake -S . -B $(BUILD) $(TESTING) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

build-program: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAM_TARGETS)

test: TESTING := -DBUILD_TESTING=ON
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

package: build-program
	cmake --build $(BUILD) -j $(JOBS) --target package_docs
	cd $(BUILD) && cpack -G DEB

run: build-program
	@bash tools/prepare-work.sh data work
	cd work && ../$(BUILD)/bin/solvarin

# New inputs go to a corpus inside the build folder, crash inputs to its artifacts folder: the
# seed corpora in tests/fuzz/corpus stay as committed. A crash input worth keeping after its fix
# goes to tests/fuzz/crashes/<target>/, which every replay runs.
fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -DBUILD_TESTING=ON -DSOLVARIN_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))

fuzz-replay: fuzz-build
	@set -e; for t in $(FUZZ_TARGETS); do \
	  echo "== replay $$t"; \
	  mkdir -p $(FUZZ_BUILD)/artifacts/$$t; \
	  crashes=tests/fuzz/crashes/$$t; [ -d $$crashes ] || crashes=; \
	  $(FUZZ_BUILD)/bin/fuzz_$$t -runs=0 -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t/ \
	    tests/fuzz/corpus/$$t $$crashes; \
	done

fuzz: fuzz-replay
	@set -e; for t in $(FUZZ_TARGETS); do \
	  echo "== fuzz $$t for $(FUZZ_SECONDS) s"; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/artifacts/$$t; \
	  $(FUZZ_BUILD)/bin/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -seed=$(FUZZ_SEED) -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t/ \
	    $(FUZZ_BUILD)/corpus/$$t tests/fuzz/corpus/$$t; \
	done

format: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

clean:
	rm -rf $(BUILD)
