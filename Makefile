# SPDX-License-Identifier: GPL-3.0-or-later
# Thin wrapper over CMake. `make run`, `make test` and `make deb` each do their own set-up.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
WERROR ?= $(if $(CI),ON,OFF)
JOBS ?= $(shell nproc)
# The package is built from a copy of the tree, since dpkg-buildpackage writes
# beside the folder it builds; the .deb itself is copied back here.
DEB_DIR ?= build-deb

.PHONY: all deps configure build program test crashtest run bench deb clean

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

# Kills register operations at random moments (about 45 minutes); not part of `make test`.
ROUNDS ?= 1000
crashtest: configure
	BUILD_DIR=$(BUILD_DIR) scripts/crashtest $(ROUNDS)

run: program
	$(BUILD_DIR)/app/arkopel

bench: build
	@scripts/run-benchmarks $(BUILD_DIR)

deb:
	@scripts/install-deps deb
	rm -rf $(DEB_DIR)
	mkdir -p $(DEB_DIR)/arkopel
	tar -c --exclude-vcs --exclude='./build*' --exclude=./.cache --exclude=./fuzz-out \
	    --exclude='./obj-*' --exclude='./*.deb' . | tar -x -C $(DEB_DIR)/arkopel
	cd $(DEB_DIR)/arkopel && dpkg-buildpackage -b -us -uc -J$(JOBS)
	lintian --info $(DEB_DIR)/arkopel_*.changes
	cp $(DEB_DIR)/arkopel_*_*.deb .
	@ls -1 arkopel_*.deb

clean:
	rm -rf $(BUILD_DIR) $(DEB_DIR)
