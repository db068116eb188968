# The README's one-line commands. Everything is built by CMake in build/.
BUILD ?= build
JOBS ?= $(shell nproc)

# Each target installs the Debian packages of its purposes first (scripts/packages/).
.PHONY: all programs build run view test sanitize fuzz bench web clean

all: build

# The programs alone, with only what building and running need; a fresh build folder is made
# without the tests, an existing one is kept as it is.
programs:
	@scripts/install-deps build
	@cmake -S . -B $(BUILD) -DMORVANE_WERROR=ON $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DMORVANE_TESTS=OFF) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target towernames towerview lpt2png

# Everything, the tests included.
build:
	@scripts/install-deps build test
	@cmake -S . -B $(BUILD) -DMORVANE_WERROR=ON -DMORVANE_TESTS=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: programs
	@$(BUILD)/towernames/towernames

view: programs
	@$(BUILD)/towerview/towerview

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer (leaks checked).
sanitize:
	@scripts/install-deps build test
	@cmake -S . -B $(BUILD)-sanitize -DMORVANE_WERROR=ON -DMORVANE_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD)-sanitize -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(BUILD)-sanitize --output-on-failure -j $(JOBS)

# The terminal key decoder under libFuzzer for a bounded time (FUZZ_SECONDS).
FUZZ_SECONDS ?= 30
fuzz:
	@scripts/install-deps build test
	@cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++ -DMORVANE_WERROR=ON >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target key_decoder_fuzz
	@mkdir -p $(BUILD)-fuzz/corpus
	@$(BUILD)-fuzz/tests/fuzz/key_decoder_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	  -dict=tests/fuzz/key_decoder.dict $(BUILD)-fuzz/corpus >$(BUILD)-fuzz/fuzz.log 2>&1 || { tail -40 $(BUILD)-fuzz/fuzz.log; exit 1; }
	@grep -E '^(Done|stat::number_of_executed_units)' $(BUILD)-fuzz/fuzz.log

# Every benchmark figure beside its anchor, printed as one table (bench/RESULTS.md keeps the last).
bench:
	@scripts/install-deps build test bench
	@cmake -S . -B $(BUILD)-bench -DMORVANE_WERROR=ON -DMORVANE_BENCH=ON >/dev/null
	@bench/run $(BUILD)-bench

# Both programs in a web page: built with emscripten into $(BUILD)-web/site/, a folder of static
# files, then served on 127.0.0.1 (Ctrl-C stops the server).
WEB_PORT ?= 8000
web:
	@scripts/install-deps web
	@web/build-site $(BUILD)-web
	@node $(BUILD)-web/web/serve.mjs $(BUILD)-web/site $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-fuzz $(BUILD)-bench $(BUILD)-web
