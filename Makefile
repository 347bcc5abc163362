# The two entry points: `make run` and `make test`.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

.PHONY: deps configure build run run-headless test test-asan bench clean

deps:
	@tools/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/vellora

run-headless: build
	$(BUILD)/vellora --headless

test: build
	tools/with-display.sh ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

test-asan:
	@$(MAKE) --no-print-directory test PRESET=asan

bench: build
	tools/with-display.sh $(BUILD)/bench/vellora_bench

clean:
	rm -rf build
