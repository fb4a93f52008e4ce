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

.PHONY: play test test-quick test-threads bench fuzz soak build-release build-debug build-clang \
	build-tsan build-fuzz bootstrap format check-format check-layers clean web web-test build-arm64

$(STAMP): scripts/bootstrap
	./scripts/bootstrap
	mkdir -p build && touch $(STAMP)

bootstrap: $(STAMP)

# Release is built with warnings as errors, as CI does; RELEASE_WERROR=OFF for a newer compiler.
RELEASE_WERROR ?= ON
build-release: $(STAMP)
	cmake --preset release -DTILEVO_WERROR=$(RELEASE_WERROR)
	cmake --build --preset release -j $(JOBS)

# The tests' build treats warnings as errors, as CI does.
build-debug: $(STAMP)
	cmake --preset debug -DTILEVO_WERROR=ON
	cmake --build --preset debug -j $(JOBS)

# clang's warnings beside GCC's: a release build by clang, its unit tests run.
build-clang: $(STAMP)
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)

# ThreadSanitizer: only the tests whose code runs threads (label "threads") are built.
build-tsan: $(STAMP)
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)

# The game libraries for arm64 with Debian's cross compiler, so a break off x86 shows at once.
build-arm64: $(STAMP)
	cmake --preset arm64
	cmake --build --preset arm64 -j $(JOBS)

# The browser build in build/web (serve it: python3 -m http.server -d build/web). The level
# groups and the icons come from the native build; the libraries from scripts/bootstrap-web.
web: build-release
	TILEVO_WEB_PREFIX=$$(./scripts/bootstrap-web) && TILEVO_WEB_PREFIX=$$(echo "$$TILEVO_WEB_PREFIX" | tail -1) && \
	  export TILEVO_WEB_PREFIX && \
	  ./scripts/web-configure && cmake --build --preset wasm -j $(JOBS)
	./scripts/web-package build/wasm/web build/release/app/tilevo/tilevo build/web

# The page in headless chromium on a loopback server, and the script runner under node.
web-test: web
	./scripts/web-test build/web

play: build-release
	./build/release/app/tilevo/tilevo $(ARGS)

build-fuzz: $(STAMP)
	cmake --preset fuzz
	cmake --build --preset fuzz --target fuzz_targets -j $(JOBS)

# Both builds: the sanitizers catch memory faults in debug, and release is what players run;
# clang's unit tests and ThreadSanitizer's threads tests beside them, the libraries for arm64 and
# the browser build. Then every fuzz target for a short run, the Debian package installs and
# starts, and the page plays in headless chromium.
test: check-format check-layers build-debug build-release build-clang build-tsan build-fuzz \
	build-arm64 web
	ctest --preset debug -j $(JOBS)
	ctest --preset release -j $(JOBS)
	ctest --preset clang -j $(JOBS)
	ctest --preset tsan -j $(JOBS)
	./scripts/run-fuzz build/fuzz $(TEST_FUZZ_SECONDS) $(TEST_FUZZ_JOBS)
	./scripts/package-check
	./scripts/web-test build/web

# The inner loop: the release build and its unit tests (label "unit"), no window, no scenes.
test-quick: build-release
	ctest --preset quick -j $(JOBS)

test-threads: build-tsan
	ctest --preset tsan -j $(JOBS)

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

# Every include points to its own library or one below it.
check-layers:
	./scripts/check-layers

clean:
	rm -rf build
