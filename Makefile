# The README's one-line commands. Everything is built by CMake in build/.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run view test sanitize fuzz bench clean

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

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer (leaks checked).
sanitize: deps
	@cmake -S . -B $(BUILD)-sanitize -DMORVANE_WERROR=ON -DMORVANE_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD)-sanitize -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(BUILD)-sanitize --output-on-failure -j $(JOBS)

# The terminal key decoder under libFuzzer for a bounded time (FUZZ_SECONDS).
FUZZ_SECONDS ?= 30
fuzz: deps
	@cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DMORVANE_WERROR=ON >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target key_decoder_fuzz
	@mkdir -p $(BUILD)-fuzz/corpus
	@$(BUILD)-fuzz/tests/fuzz/key_decoder_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	  -dict=tests/fuzz/key_decoder.dict $(BUILD)-fuzz/corpus >$(BUILD)-fuzz/fuzz.log 2>&1 || { tail -40 $(BUILD)-fuzz/fuzz.log; exit 1; }
	@grep -E '^(Done|stat::number_of_executed_units)' $(BUILD)-fuzz/fuzz.log

# Every benchmark figure beside its anchor, printed as one table (bench/RESULTS.md keeps the last).
bench: deps
	@cmake -S . -B $(BUILD)-bench -DMORVANE_WERROR=ON -DMORVANE_BENCH=ON >/dev/null
	@bench/run $(BUILD)-bench

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-fuzz $(BUILD)-bench
