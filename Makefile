# The two commands of the README. Both install what they need first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test sanitize bench format clean

all: build

setup:
	@scripts/setup

# Warnings are errors here and in CI; ccache (installed by setup) makes rebuilds cheap. The build
# folder is configured again when this file changes, so it always has these flags.
$(BUILD)/build.ninja: Makefile
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRINEL_WERROR=ON \
	    $$(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
	@touch $@

configure: setup $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The demo corpus is made once, into $(BUILD)/demo; remove that folder to make it again.
run: build
	scripts/demo-corpus $(BUILD)
	scripts/run $(BUILD) $(abspath $(BUILD))/demo/Bible.TWS

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Core, CLI, their tests and the fuzz targets with AddressSanitizer and UndefinedBehaviorSanitizer
# (the core tests also with ThreadSanitizer), each fuzz target FUZZ_RUNS runs from its seeds.
FUZZ_RUNS ?= 2000
sanitize: setup
	@scripts/setup --sanitize
	scripts/sanitize $(BUILD)-sanitize $(FUZZ_RUNS)

# SCALE: how many times the demo text is repeated for the whole-program section.
bench: build
	bench/run $(BUILD) $(SCALE)

format:
	find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
