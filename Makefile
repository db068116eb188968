# The README's one-line commands. Everything is built by CMake in build/.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run view test clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DMORVANE_WERROR=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/towernames/towernames

view: build
	@$(BUILD)/towerview/towerview

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
