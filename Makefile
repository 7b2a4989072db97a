# make run  – install what is missing, build, prepare work/ from data/, start the program there
# make test – install what is missing, build, run every test through ctest
BUILD      ?= build
CMAKE_ARGS ?=
JOBS       ?= $(shell nproc)

.PHONY: all deps configure build test run clean

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	@bash tools/prepare-work.sh data work
	cd work && ../$(BUILD)/bin/solvarin

clean:
	rm -rf $(BUILD)
