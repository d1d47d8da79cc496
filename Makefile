# The two commands a newcomer needs: `make run` and `make test`. Everything else is a helper.
.PHONY: deps build run test asan test-asan fuzz fuzz-smoke bench format format-check clean

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# Until the title screen and the stage map arrive, the game opens straight into stage 1.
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

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

format-check:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build build-asan build-fuzz
