# A thin front for the presets in CMakePresets.json. Each target first installs the Debian packages
# that it lacks.
#
#   make            the Linux library and build/vesparol-preview
#   make demo       run that host on a drawn preview
#   make test       every test, natively (test-native) and under Wine (test-win32)
#   make test-sanitize
#                   the native tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   make bench      time whole scans, and the zoning engine's first stages
#   make fuzz       run every fuzz target side by side, FUZZ_SECONDS each (build/fuzz)
#   make fuzz-replay
#                   run every kept fuzz input once, then fuzz each target briefly from a fixed seed
#   make lint       the format check and clang-tidy
#   make format     reformat the sources

JOBS ?= $(shell nproc)
PRESETS := native win32 sanitize
SOURCES = $(shell find include src examples tests bench fuzz -name '*.h' -o -name '*.cpp')
FUZZ_SECONDS ?= 180
FUZZ_REPLAY_SECONDS ?= 30

.PHONY: all demo test bench fuzz fuzz-replay lint format clean $(PRESETS:%=configure-%) \
	configure-fuzz $(PRESETS:%=test-%)
.NOTPARALLEL:

all: configure-native
	cmake --build --preset native -j $(JOBS) --target vesparol-preview

demo: all
	cmake --build --preset native -j $(JOBS) --target demo-image
	build/vesparol-preview build/demo.png

bench: configure-native
	cmake --build --preset native -j $(JOBS) --target scan_benchmark zoning_benchmark
	build/scan_benchmark
	build/zoning_benchmark

test: test-native test-win32

$(PRESETS:%=test-%): test-%: configure-%
	cmake --build --preset $* -j $(JOBS)
	ctest --preset $* -j $(JOBS)

fuzz: configure-fuzz
	cmake --build --preset fuzz -j $(JOBS)
	tools/fuzz run $(FUZZ_SECONDS)

fuzz-replay: configure-fuzz
	cmake --build --preset fuzz -j $(JOBS)
	tools/fuzz brief $(FUZZ_REPLAY_SECONDS)

$(PRESETS:%=configure-%) configure-fuzz: configure-%:
	@tools/install-packages native $(if $(filter win32,$*),windows) $(if $(filter fuzz,$*),fuzz)
	cmake --preset $* --log-level=WARNING

lint: configure-native
	@tools/install-packages format lint
	@clang-format --dry-run --Werror $(SOURCES)
	tools/tidy $(JOBS)

format:
	@tools/install-packages format
	@clang-format -i $(SOURCES)

clean:
	rm -rf build
