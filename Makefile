# A thin front for the presets in CMakePresets.json. Each target first installs the Debian packages
# that it lacks.
#
#   make            the Linux library and build/vesparol-preview
#   make demo       run that host on drawn previews of photos, a page and film
#   make test       every test, natively (test-native) and under Wine (test-win32)
#   make test-sanitize
#                   the native tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   make bench      the speed table of whole scans, then the zoning engine's first stages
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

# Make stops at the first run that fails, with its status.
demo: all
	cmake --build --preset native -j $(JOBS) --target demo-images
	@echo; echo "== Three prints on the lid, turned 3, -4 and 6.5 degrees: build/demo-photos.png"
	build/vesparol-preview --set polygonOutput=1 --overlay build/demo-photos-found.png build/demo-photos.png
	@echo; echo "== A letter, turned 2 degrees: build/demo-page.png"
	build/vesparol-preview --find document --overlay build/demo-page-found.png build/demo-page.png
	@echo; echo "== Six frames of a colour negative on the transparency adapter: build/demo-film.png"
	build/vesparol-preview --find negatives --overlay build/demo-film-found.png build/demo-film.png

bench: configure-native
	cmake --build --preset native -j $(JOBS) --target speed_table zoning_benchmark
	build/speed_table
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
