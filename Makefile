# Entry points for people: `make play` and `make test` work on a fresh machine.
JOBS ?= $(shell nproc)
# `make fuzz`: seconds per fuzz target and targets run at once.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
# `make test` gives every fuzz target 20 s, all at once, so the run adds 20 s.
TEST_FUZZ_SECONDS ?= 20
TEST_FUZZ_JOBS ?= 8
# `make soak`: games played in one process on the sanitizer build.
SOAK_GAMES ?= 10000
STAMP := build/.bootstrapped

.PHONY: play test bench fuzz soak build-release build-debug build-fuzz bootstrap format check-format clean \
	web web-test build-arm64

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

# The game libraries for arm64 with Debian's cross compiler, so a break off x86 shows at once.
build-arm64: $(STAMP)
	cmake --preset arm64
	cmake --build --preset arm64 -j $(JOBS)

# The browser build in build/web (serve it: python3 -m http.server -d build/web). The level
# groups and the icons come from the native build; the libraries from scripts/bootstrap-web.
web: build-release
	TILEVO_WEB_PREFIX=$$(./scripts/bootstrap-web | tail -1) && export TILEVO_WEB_PREFIX && \
	  cmake --preset wasm && cmake --build --preset wasm -j $(JOBS)
	./scripts/web-package build/wasm/web build/release/app/tilevo/tilevo build/web

# The page in headless chromium on a loopback server, and the script runner under node.
web-test: web
	./scripts/web-test build/web

play: build-release
	./build/release/app/tilevo/tilevo $(ARGS)

build-fuzz: $(STAMP)
	cmake --preset fuzz
	cmake --build --preset fuzz --target fuzz_targets -j $(JOBS)

# Both builds: the sanitizers catch memory faults in debug, and release is what players run.
# Then every fuzz target for a short run, and the Debian package installs and starts.
test: check-format build-debug build-release build-fuzz build-arm64 web
	ctest --preset debug -j $(JOBS)
	ctest --preset release -j $(JOBS)
	./scripts/run-fuzz build/fuzz $(TEST_FUZZ_SECONDS) $(TEST_FUZZ_JOBS)
	./scripts/package-check
	./scripts/web-test build/web

fuzz: build-fuzz
	./scripts/run-fuzz build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

soak: build-debug
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  ./build/debug/tests/tilevo_soak $(SOAK_GAMES)

bench: build-release
	./scripts/run-bench build/release

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

check-format: $(STAMP)
	./scripts/check-format

clean:
	rm -rf build
