# The two entry points: `make run` and `make test`.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

FUZZ_SECONDS ?= 30
FUZZ_JOBS ?= $(JOBS)

.PHONY: deps configure build run run-headless test test-asan screenshots recordings soak fuzz fuzz-long bench art sound clean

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

# The desktop and screen tests again, writing their pictures into docs/.
screenshots: build
	VELLORA_SCREENSHOT_DIR=$(CURDIR)/docs tools/with-display.sh ctest --test-dir $(BUILD) -j $(JOBS) -R '^((Desktop|Sprite)World|BattleScreens|ShopScreens|ShooterScreens|RoadScreens|MinigameScreens|TownAndMapScreens|PresentationScreens|ShellScreens|PartyScreens)\.' --output-on-failure

# The play-through tests again (every test of the suites below records its play), storing their
# input recordings and the slots they start from and leave in tests/content/recordings/, which the
# replay test plays back (after a change of behaviour that is meant). The folder is emptied first,
# so that it holds exactly what the tests record; the test binary is touched after, so that ctest
# lists the replays of the recordings now stored again (it lists a binary's tests when it changed).
RECORDED_SUITES := PlayThrough|EndgamePlay
recordings: build
	rm -rf tests/content/recordings && mkdir -p tests/content/recordings
	VELLORA_RECORDING_DIR=$(CURDIR)/tests/content/recordings tools/with-display.sh ctest --test-dir $(BUILD) -j $(JOBS) -R '^($(RECORDED_SUITES))\.' --output-on-failure
	touch $(BUILD)/tests/content_tests

# The monkey soak of `make test` for an hour of game time on each of its eight seeds.
soak: build
	VELLORA_SOAK_SECONDS=3600 tools/with-display.sh ctest --test-dir $(BUILD) -j $(JOBS) -R '^Seeds/Soak\.' --output-on-failure

# The fuzz targets (clang's libFuzzer with the sanitizers), each for FUZZ_SECONDS.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_all
	@tools/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The same for ten minutes a target.
fuzz-long:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=600

bench: build
	tools/with-display.sh $(BUILD)/bench/vellora_bench

# Redraws the pictures and resynthesizes the sounds from their recipes (tools/README.md).
art: configure
	@cmake --build $(BUILD) -j $(JOBS) --target artgen
	$(BUILD)/tools/artgen --out content/art --sheet docs/art.png content/art/recipes

sound: configure
	@cmake --build $(BUILD) -j $(JOBS) --target soundgen
	$(BUILD)/tools/soundgen --out content/sound content/sound/recipes

clean:
	rm -rf build
