# SPDX-License-Identifier: GPL-3.0-or-later
# Thin wrapper over CMake. `make run`, `make test` and `make deb` each do their own set-up.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
WERROR ?= $(if $(CI),ON,OFF)
JOBS ?= $(shell nproc)
# The Windows build: cross-built with MinGW-w64 against Qt for Windows built once per
# machine (scripts/build-qt-windows), tested under Wine; what users download goes to dist/.
WINDOWS_BUILD_DIR ?= build-windows
WINDOWS_DIST_DIR ?= dist
# The package is built from a copy of the tree, since dpkg-buildpackage writes
# beside the folder it builds; the .deb itself is copied back here.
DEB_DIR ?= build-deb
# Every test again, built with the address and undefined-behaviour sanitizers; unoptimised,
# which builds fastest, and without the benchmarks, which measure nothing there.
SANITIZE_BUILD_DIR ?= build-sanitize
# The benchmarks measure a Release build of their own, as users run it.
BENCH_BUILD_DIR ?= build-bench

.PHONY: all deps configure build program test test-sanitize crashtest run bench deb windows windows-configure windows-test clean

all: build

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DARKOPEL_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The program and what it links, without the tests and benchmarks.
program: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target arkopel

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DARKOPEL_WERROR=$(WERROR) \
	    -DARKOPEL_SANITIZE=ON -DARKOPEL_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)
	cd $(SANITIZE_BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Kills register operations at random moments (about 45 minutes); not part of `make test`.
ROUNDS ?= 1000
crashtest: configure
	BUILD_DIR=$(BUILD_DIR) scripts/crashtest $(ROUNDS)

run: program
	$(BUILD_DIR)/app/arkopel

bench: deps
	cmake -S . -B $(BENCH_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DARKOPEL_WERROR=$(WERROR)
	cmake --build $(BENCH_BUILD_DIR) -j $(JOBS)
	@scripts/run-benchmarks $(BENCH_BUILD_DIR)

deb:
	@scripts/install-deps deb
	rm -rf $(DEB_DIR)
	mkdir -p $(DEB_DIR)/arkopel
	tar -c --exclude-vcs --exclude='./build*' --exclude=./.cache --exclude=./fuzz-out --exclude='./dist/Arkopel-*' \
	    --exclude='./obj-*' --exclude='./*.deb' . | tar -x -C $(DEB_DIR)/arkopel
	cd $(DEB_DIR)/arkopel && dpkg-buildpackage -b -us -uc -J$(JOBS)
	lintian --info $(DEB_DIR)/arkopel_*.changes
	cp $(DEB_DIR)/arkopel_*_*.deb .
	@ls -1 arkopel_*.deb

windows-configure:
	@scripts/install-deps windows
	@scripts/build-qt-windows
	cmake -S . -B $(WINDOWS_BUILD_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DARKOPEL_WERROR=$(WERROR)

# dist/Arkopel-<version>-win64.zip and dist/Arkopel-<version>-setup.exe
windows: windows-configure
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS) --target arkopel
	scripts/package-windows $(WINDOWS_BUILD_DIR) $(WINDOWS_DIST_DIR)

# Every test, cross-built and run under Wine on a virtual display, then the portable
# folder unpacked and started once to add a person to its register.
windows-test: windows
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS)
	scripts/test-windows $(WINDOWS_BUILD_DIR) $(WINDOWS_DIST_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR) $(DEB_DIR) $(WINDOWS_BUILD_DIR)
