# Set-up, build, tests and run in a few words. Every target installs what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX     ?= /usr/local

.PHONY: all deps configure build run test test-asan bench fuzz package install clean

all: build

deps:
	@bash tools/install-deps.sh

# Configured every time (a second or two), so CMAKE_FLAGS always takes effect.
configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display found; start it on a virtual one with: xvfb-run -a make run"; exit 1; fi
	cd $(BUILD)/run && ./lumicor

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLUMICOR_SANITIZE=ON -DLUMICOR_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && \
	  ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:allocator_may_return_null=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/lumicor_bench --benchmark_counters_tabular=true

fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMICOR_FUZZ=ON -DLUMICOR_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_spectrum fuzz_tm2714
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/corpus-tm2714
	$(FUZZ_BUILD)/fuzz/fuzz_spectrum -max_total_time=$${FUZZ_SECONDS:-60} -timeout=5 -max_len=16384 $(FUZZ_BUILD)/corpus fuzz/seeds
	$(FUZZ_BUILD)/fuzz/fuzz_tm2714 -max_total_time=$${FUZZ_XML_SECONDS:-20} -timeout=5 -max_len=16384 $(FUZZ_BUILD)/corpus-tm2714 fuzz/seeds-tm2714

# The Debian package, $(BUILD)/lumicor_VERSION_ARCH.deb, installing under /usr.
# Every time in it is the last commit's, so that two packages of one commit
# are the same bytes.
package: build
	cd $(BUILD) && SOURCE_DATE_EPOCH=$${SOURCE_DATE_EPOCH:-$$(git log -1 --format=%ct)} cpack -G DEB

# The same files under $(PREFIX) (DESTDIR=... stages them elsewhere). The programs
# find their data from where they are, so the build needs no prefix of its own.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@# The desktop learns the new file type and which program opens it.
	@if [ -z "$(DESTDIR)" ]; then \
	  if command -v update-mime-database >/dev/null; then update-mime-database "$(PREFIX)/share/mime"; fi; \
	  if command -v update-desktop-database >/dev/null; then update-desktop-database -q "$(PREFIX)/share/applications"; fi; \
	fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
