# The two commands of the README: `make run` and `make test`.
# Both install what the build needs on a fresh Debian machine first.

PACKAGES := cmake g++ make pkg-config libsqlite3-dev sqlite3 libgtest-dev libgmock-dev \
            libbenchmark-dev flex bison libwxgtk3.2-dev xvfb xauth
PRESET ?= default

.PHONY: deps configure build test asan bench run clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

# The window tests (label gui) need a display: they get a virtual one of their own.
test: build
	ctest --preset $(PRESET) -LE gui
	xvfb-run -a ctest --preset $(PRESET) -L gui

asan:
	$(MAKE) test PRESET=asan

# Speed measurements on an optimised build, on the realistic generated store
# (see benchmarks/ and docs/performance.md).
bench:
	$(MAKE) configure PRESET=release
	cmake --build --preset release --target core_bench
	./build/release/benchmarks/core_bench $(BENCH_ARGS)

run:
	@echo "The program is not runnable yet: the windows come with the application shell."

clean:
	rm -rf build
