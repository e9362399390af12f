# The README's commands. Each first makes sure the Debian packages are there.
BUILD     ?= build
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES  := cmake g++ make pkg-config libcminpack-dev libgtest-dev libfmt-dev libedit-dev \
             groff-base dpkg-dev
CMAKE_ARGS ?=
PREFIX    ?= /usr/local

.PHONY: all setup build run test test-sanitize bench install package clean data

all: build

setup:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages. Run:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The program runs in run/, which holds a copy of the shipped ZELTA.DAT; files the
# user writes land there, never in the source tree.
run: build
	@mkdir -p run
	@[ -f run/ZELTA.DAT ] || cp data/ZELTA.DAT run/ZELTA.DAT
	@cd run && ../$(BUILD)/zelta

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer; any
# report stops the test that made it.
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
test-sanitize: setup
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug $(CMAKE_ARGS) \
	  "-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE_FLAGS)"
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The fit's benchmarks and the whole-program timing, in an optimised build of their own
# (never part of make test). Needs libbenchmark-dev.
BENCH_BUILD ?= build-bench
bench: setup
	@dpkg-query -W -f='$${Status}' libbenchmark-dev 2>/dev/null | grep -q 'install ok installed' || \
	  { echo "make bench needs Google Benchmark: sudo apt-get install -y libbenchmark-dev"; exit 1; }
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DZELTA_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target zelta zelta_bench
	$(BENCH_BUILD)/bench/zelta_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	bench/time_program.sh $(BENCH_BUILD)/zelta

# bin/zelta, share/zelta/ZELTA.DAT and examples/, the manual and the README under PREFIX.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, from a tree of its own configured for /usr:
# build-package/zelta_VERSION_ARCH.deb.
package: setup
	cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DBUILD_TESTING=OFF $(CMAKE_ARGS)
	cmake --build build-package -j $(JOBS)
	cd build-package && cpack -G DEB

clean:
	rm -rf $(BUILD) build-sanitize build-package $(BENCH_BUILD)

# Regenerates data/ZELTA.DAT and doc/ACCURACY.md from the tables in data/sources/.
data: build
	$(BUILD)/make_zelta_dat data/sources data/ZELTA.DAT doc/ACCURACY.md
