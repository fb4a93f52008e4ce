# Entry points for people: `make play` and `make test` work on a fresh machine.
JOBS ?= $(shell nproc)
STAMP := build/.bootstrapped

.PHONY: play test bench build-release build-debug bootstrap format check-format clean

$(STAMP): scripts/bootstrap
	./scripts/bootstrap
	mkdir -p build && touch $(STAMP)

bootstrap: $(STAMP)

build-release: $(STAMP)
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# The tests' build treats warnings as errors, as CI does.
build-debug: $(STAMP)
	cmake --preset debug -DTILEVO_WERROR=ON
	cmake --build --preset debug -j $(JOBS)

play: build-release
	./build/release/app/tilevo/tilevo $(ARGS)

# Both builds: the sanitizers catch memory faults in debug, and release is what players run.
test: check-format build-debug build-release
	ctest --preset debug -j $(JOBS)
	ctest --preset release -j $(JOBS)

bench: build-release
	./scripts/run-bench build/release

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

check-format: $(STAMP)
	./scripts/check-format

clean:
	rm -rf build
