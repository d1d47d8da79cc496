# The two commands a newcomer needs: `make run` and `make test`. Everything else is a helper.
.PHONY: deps build run test asan test-asan fuzz fuzz-smoke bench release-build check-desktop-entry \
	measure campaign format format-check clean

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# The game as a player starts it: the title screen (scripts/run-desktop says how without a display).
run: build
	@scripts/run-desktop build/src/desktop/tovos

test: build
	ctest --preset default -j $(JOBS)

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

# A short run of every fuzz target, each starting from its seed corpus under tests/fuzz/corpus/.
fuzz-smoke: fuzz
	scripts/run-fuzzers build-fuzz/tests/fuzz $(FUZZ_SECONDS)

bench: build
	scripts/run-benchmarks build/bench

# The build a packager runs: plain CMake, Release, warnings not fatal.
release-build: deps
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release
	cmake --build build-release -j $(JOBS)

# The menu entry and the AppStream entry as installed (the latter is configured by the build).
check-desktop-entry: build
	desktop-file-validate src/desktop/data/tovos.desktop
	appstreamcli validate --no-net build/src/desktop/org.tovos.Tovos.metainfo.xml

# The desktop game under Xvfb as a player's machine sees it: start-up, memory, CPU.
measure: build
	scripts/measure-desktop build/src/desktop/tovos

# The campaign's difficulty curve: every shipped stage, 100 runs of the greedy bot each, into
# docs/campaign.csv (the table), docs/campaign.svg (the plot) and docs/campaign-speed.csv;
# then each stage's difficulty band from the table into GameConfig.
campaign: build
	build/src/tools/sim/tovos-sim sweep --out docs
	python3 scripts/write_stage_difficulty.py

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

format-check:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build build-asan build-fuzz build-release
