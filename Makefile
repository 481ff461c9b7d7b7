# The two commands of the README: `make run` and `make test`.
# Both install what the build needs on a fresh Debian machine first.

PACKAGES := cmake g++ make pkg-config libsqlite3-dev sqlite3 libgtest-dev libgmock-dev \
            libbenchmark-dev flex bison libwxgtk3.2-dev xvfb xauth openbox
PRESET ?= default
BUILD_DIR := $(CURDIR)/build/$(PRESET)
# The program reads inv.cfg beside its executable; `make run` creates it, naming the
# demo database, when it is not there yet.
RUN_CONFIG := $(BUILD_DIR)/inv.cfg
DEMO_DB := $(BUILD_DIR)/tendalux-demo.db
# Every build uses as many jobs as the machine has cores.
JOBS ?= $(shell nproc)

.PHONY: deps configure build program test asan bench run demo-data clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

configure: deps
	cmake --preset $(PRESET)

# Everything: the program, its tests, the benchmarks and the store generator.
build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

# The program alone, all that `make run` needs.
program: configure
	cmake --build --preset $(PRESET) --target tendalux -j $(JOBS)

# The window tests (label gui) need a display: they get a virtual one of their own.
# They share it, with no window manager, so one that loses a race with the display's
# late events (a window mapped after the test hid it) is run once more before it fails.
# The tests that need their window to keep the display's focus run alone, after
# the others: the Alt-chord tests (the toolkit activates a window's mnemonic only
# in the focused window), the purchase date's refusal, which checks that the
# focus went back to the date box, and the stock-take count's refusals, typed
# into the grid's editor, which closes as soon as another window takes the focus.
# The Tab walks out of the grids of lines, which GTK moves only in the focused
# window, run alone too. The tests that need a window manager (openbox) get a
# display of their own (tests/CMakeLists.txt).
FOCUS_TESTS := AltChord|TabFromTheNoteLeavesTheGridForTheEntryAndTheButtons|TabFromTheGridsLinesGoesOnToTheProductField|LeavingTheDateWithYearAndMonthOnlyIsRefusedThere|ACountIsAWholeNumberOrEmptyForNotCountedAndAnythingElseIsRefused
test: build
	ctest --preset $(PRESET) -LE gui
	xvfb-run -a ctest --preset $(PRESET) -L gui -E '$(FOCUS_TESTS)' --repeat until-pass:2
	xvfb-run -a ctest --preset $(PRESET) -L gui -R '$(FOCUS_TESTS)' -j 1 --repeat until-pass:2

# The sanitizers' build: an undefined-behaviour report ends the test that made
# it (the build stops it at the first report, the options say so again and
# give the stack), so the run fails instead of scrolling past it.
asan: export UBSAN_OPTIONS = halt_on_error=1:print_stacktrace=1
asan:
	$(MAKE) test PRESET=asan

# Speed measurements on an optimised build, on the realistic generated store
# (see benchmarks/ and docs/performance.md): the core's, then the windows' on a
# virtual display of their own. BENCH_ARGS go to both (a --benchmark_filter,
# say) unless WINDOW_BENCH_ARGS gives the windows' their own.
WINDOW_BENCH_ARGS ?= $(BENCH_ARGS)
bench:
	$(MAKE) configure PRESET=release
	cmake --build --preset release --target core_bench window_bench -j $(JOBS)
	./build/release/benchmarks/core_bench $(BENCH_ARGS)
	xvfb-run -a ./build/release/benchmarks/windows/window_bench $(WINDOW_BENCH_ARGS)

# The demo database: the schema, the rows every installation needs and the demo
# store, built in a temporary file that takes its place only when complete.
$(DEMO_DB): | configure
	@echo "Creating the demo database $(DEMO_DB)"
	@rm -f $(DEMO_DB).tmp
	@cat db/schema.sql db/seed.sql db/demo.sql | sqlite3 -bail $(DEMO_DB).tmp
	@mv $(DEMO_DB).tmp $(DEMO_DB)

$(RUN_CONFIG): | configure
	@echo "Creating the configuration $(RUN_CONFIG)"
	@printf '%s\n' \
	  '# Configuration of tendalux, read from the folder of the executable.' \
	  '# Created by make run for the demo database.' \
	  'sqlite=true' \
	  'sql_file_name=$(DEMO_DB)' \
	  'machine_is_printing=false' > $(RUN_CONFIG).tmp
	@mv $(RUN_CONFIG).tmp $(RUN_CONFIG)

demo-data: $(DEMO_DB) $(RUN_CONFIG)

# Started from the project's root, where the program finds ./rsc/icons/.
run: program demo-data
	cd $(CURDIR) && $(BUILD_DIR)/tendalux

clean:
	rm -rf build
