# make play  - install what is missing, build, run the game from ./Resources
# make test  - install what is missing, build and run the suite: normal and sanitized
# make bench - build and run the benchmarks
# make fonts - re-bake the game's bitmap fonts into Resources/data/share/font (docs/fonts.md)
# make art   - rebuild the game's art and sounds under Resources/data (docs/art.md)
# make levels - rebuild the level packs in Resources/ from tools/levels/puzzles (docs/data.md)
# make soak SECONDS=n [SEED=s] - the game played by random input for n seconds, sanitized
JOBS  ?= $(shell nproc)
BUILD ?= build
ASAN  ?= build-asan
CMAKE_FLAGS ?=
SECONDS ?= 60
SEED ?=
# intercept_tls_get_addr=0: the leak checker's thread tracer crashes on Debian 12's glibc while
# reading dynamic TLS (Mesa's threads make it frequent); leaks are still found.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: play test build build-asan test-normal test-asan soak fuzz bench fonts art levels deps test-deps format clean

deps:
	@scripts/install-deps.sh

test-deps:
	@scripts/install-deps.sh --test

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNONOGRAMS_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target nonograms

play: build
	./$(BUILD)/nonograms

test: test-deps
	$(MAKE) test-normal test-asan fuzz

test-normal:
	cmake -S . -B $(BUILD)-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNONOGRAMS_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD)-test -j $(JOBS)
	cd $(BUILD)-test && ctest --output-on-failure -j $(JOBS)

test-asan:
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNONOGRAMS_TESTS=ON -DNONOGRAMS_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# The soak test of the sanitized build for SECONDS of play (a fresh seed unless SEED is given);
# it prints the seed, the frames, the screens it reached and the resident memory.
soak: test-deps
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNONOGRAMS_TESTS=ON -DNONOGRAMS_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN) -j $(JOBS) --target test_game_shell
	cd $(ASAN) && $(SANITIZER_ENV) SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
	  TEST_OUTPUT_DIR=$(CURDIR)/$(ASAN)/test-output SOAK_SECONDS=$(SECONDS) SOAK_SEED=$(SEED) \
	  ./tests/test_game_shell --gtest_filter=Soak.RandomPlayOverEveryScreen

fuzz:
	@scripts/run-fuzzers.sh

bench: test-deps
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DNONOGRAMS_TESTS=OFF -DNONOGRAMS_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bench/bench_*; do echo "== $$b"; $$b; done

fonts: test-deps
	cmake -S tools/fontbake -B $(BUILD)-fonts -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)-fonts -j $(JOBS) --target fontbake
	$(BUILD)-fonts/fontbake bake tools/fontbake/game-fonts.xml Resources/data/share/font
	$(BUILD)-fonts/fontbake preview Resources/data/share/font $(BUILD)-fonts/preview.png
	@echo "fonts: look at $(BUILD)-fonts/preview.png"

art:
	@scripts/install-deps.sh --tools
	python3 tools/art/make_art.py
	cmake -S tools/sound -B $(BUILD)-art -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)-art -j $(JOBS)
	./$(BUILD)-art/make_sounds Resources

levels: deps
	cmake -S tools/levels -B $(BUILD)-levels -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)-levels -j $(JOBS) --target levels
	$(BUILD)-levels/levels build tools/levels/puzzles Resources docs/data.md

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD)-test $(ASAN) $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-art
