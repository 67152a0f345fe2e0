# make run   builds the two programs alone (not the tests) and starts Tavrel on its embedded default
#            (local mode, Firebird embedded); without a display, the server alone
# make screenshots   PNGs of the client's first windows into build/screenshots (under Xvfb)
# make acceptance-screenshots   PNGs of every window the acceptance run closes, with its year's
#            data, into build/acceptance (under Xvfb)
# make test  installs what is missing, builds and runs the whole suite against real databases
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run screenshots acceptance-screenshots bench clean

all: build

deps:
	scripts/install-deps

configure:
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: deps build
	scripts/test-services ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 600

# The programs alone: the test suite and the benchmarks are several times their size.
run: deps configure
	@echo "Compilando o Tavrel e o TavrelServidor em $(BUILD) (sem os testes). A primeira compilação"
	@echo "leva de 10 a 20 minutos em 4 núcleos; as seguintes, só o que mudou."
	cmake --build $(BUILD) -j $(JOBS) --target Tavrel TavrelServidor
	scripts/run $(BUILD)

screenshots: deps build
	scripts/screenshots $(BUILD)

acceptance-screenshots: deps build
	rm -rf $(BUILD)/acceptance && mkdir -p $(BUILD)/acceptance
	xvfb-run -a -s "-screen 0 1366x768x24" env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb TAVREL_CAPTURAS=$(abspath $(BUILD))/acceptance \
	  scripts/test-services $(BUILD)/tests/acceptance/test_acceptance

bench: deps build
	scripts/test-services scripts/run-bench $(BUILD)

clean:
	rm -rf $(BUILD)
