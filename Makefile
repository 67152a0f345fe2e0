# make run   builds and starts Tavrel on its embedded default (local mode, Firebird embedded); without
#            a display, the server alone
# make screenshots   PNGs of the client's first windows into build/screenshots (under Xvfb)
# make test  installs what is missing, builds and runs the whole suite against real databases
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run screenshots bench clean

all: build

deps:
	scripts/install-deps

configure:
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: deps build
	scripts/test-services ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 600

run: deps build
	scripts/run $(BUILD)

screenshots: deps build
	scripts/screenshots $(BUILD)

bench: deps build
	scripts/test-services scripts/run-bench $(BUILD)

clean:
	rm -rf $(BUILD)
