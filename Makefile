# The README's commands. Each first makes sure the Debian packages are there.
BUILD     ?= build
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES  := cmake g++ make pkg-config libcminpack-dev libgtest-dev libedit-dev \
             groff-base dpkg-dev gnuplot-nox \
             pybind11-dev python3-dev python3-numpy python3-pytest python3-hypothesis
# pip install . into a virtual environment (README, Install), and its test.
PACKAGES  += python3-pip python3-setuptools python3-wheel python3-venv
# The notebooks of doc/examples, run by the tests and by make notebooks.
PACKAGES  += jupyter-nbconvert python3-ipykernel python3-matplotlib python3-pandas
CMAKE_ARGS ?=
# Extra ctest options for make test (CI asks for a JUnit file).
CTEST_ARGS ?=
PREFIX    ?= /usr/local

.PHONY: all setup setup-fuzz build python run test test-sanitize fuzz bench bench-commands install package clean data bless
.PHONY: setup-format format format-check notebooks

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
# Given CMAKE_ARGS, the tree is configured again, so options such as -DZELTA_WERROR=ON
# reach a tree that already exists instead of being ignored.
ifneq ($(strip $(CMAKE_ARGS)),)
.PHONY: $(BUILD)/CMakeCache.txt
endif

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The Python module alone: PYTHONPATH=$(BUILD)/python /usr/bin/python3 -c 'import zelta'.
python: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target zelta_python

# The program runs in run/, which holds a copy of the shipped ZELTA.DAT; files the
# user writes land there, never in the source tree.
run: build
	@mkdir -p run
	@[ -f run/ZELTA.DAT ] || cp data/ZELTA.DAT run/ZELTA.DAT
	@cd run && ../$(BUILD)/zelta

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The golden sessions in bless mode: what differs is written beside each golden file as
# .actual (never over it) and listed as unified diffs, or "no differences".
bless: build
	bash tests/support/bless.sh $(BUILD)/tests/zelta_session_tests tests/sessions

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer; any
# report stops the test that made it.
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
test-sanitize: setup
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug $(CMAKE_ARGS) \
	  "-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE_FLAGS)"
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# libFuzzer harnesses (clang, with ASan and UBSan), each run for FUZZ_TIME seconds from
# its seed corpus in tests/fuzz/corpus; what they find is kept in build-fuzz/corpus and
# a crashing input in build-fuzz/artifacts.
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_TIME ?= 30
# A fixed seed makes a run repeatable: the same inputs in the same order, so a slower
# machine runs a prefix of what a faster one ran. FUZZ_SEED=0 lets libFuzzer pick one.
FUZZ_SEED ?= 1
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
FUZZERS := fuzz_freeform fuzz_zelta_dat fuzz_data_file fuzz_program fuzz_written_file
setup-fuzz: setup
	@$(MAKE) --no-print-directory setup PACKAGES="$(FUZZ_PACKAGES)"

fuzz: setup-fuzz
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DZELTA_FUZZ=ON -DBUILD_TESTING=OFF $(CMAKE_ARGS) "-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
	cmake --build build-fuzz -j $(JOBS)
	@mkdir -p build-fuzz/artifacts
	@for f in $(FUZZERS); do \
	  mkdir -p build-fuzz/corpus/$$f; \
	  echo "== $$f ($(FUZZ_TIME) s)"; \
	  dict=; [ -f tests/fuzz/$$f.dict ] && dict=-dict=$(CURDIR)/tests/fuzz/$$f.dict; \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  build-fuzz/tests/fuzz/$$f -max_total_time=$(FUZZ_TIME) -seed=$(FUZZ_SEED) -reload=0 -timeout=10 -max_len=16384 \
	    -print_final_stats=1 $$dict -artifact_prefix=$(CURDIR)/build-fuzz/artifacts/$$f- \
	    $(CURDIR)/build-fuzz/corpus/$$f $(CURDIR)/tests/fuzz/corpus/$$f 2>build-fuzz/$$f.log \
	    || { tail -n 60 build-fuzz/$$f.log; exit 1; }; \
	  grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units)' build-fuzz/$$f.log || true; \
	done

# The fit's benchmarks and the whole-program timing, in an optimised build of their own
# (never part of make test). Needs libbenchmark-dev.
BENCH_BUILD ?= build-bench
# The peers of bench/versus_scipy.sh: Debian's scipy and numpy under /usr/bin/python3, and
# awk; strace counts the table's writes.
BENCH_PACKAGES := libbenchmark-dev python3-scipy python3-numpy strace
bench: setup
	@$(MAKE) --no-print-directory setup PACKAGES="$(BENCH_PACKAGES)"
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DZELTA_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target zelta zelta_bench zelta_python
	$(BENCH_BUILD)/bench/zelta_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	bench/time_program.sh $(BENCH_BUILD)/zelta
	bench/versus_scipy.sh $(BENCH_BUILD)/zelta
	bench/make_vp300.sh > $(BENCH_BUILD)/vp300.dat
	PYTHONPATH=$(BENCH_BUILD)/python /usr/bin/python3 bench/python_bench.py $(BENCH_BUILD)/vp300.dat

# zelta plot, csv, point and fit beside gnuplot alone, awk and the interactive session
# (doc/DEVELOPING.md, Benchmarks; doc/PERFORMANCE.md).
bench-commands: build
	bench/plot_csv.sh $(BUILD)/zelta
	bench/point_fit.sh $(BUILD)/zelta

# bin/zelta, share/zelta/ZELTA.DAT and examples/, the manual and the README under PREFIX,
# and the Python package where the build's interpreter reads it under PREFIX
# (lib/python3.X/site-packages of a prefix of one's own such as ~/.local).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, from a tree of its own configured for /usr:
# build-package/zelta_VERSION-REVISION_ARCH.deb, the only one there (an older one is
# removed first, so that apt install ./build-package/zelta_*.deb takes this one).
package: setup
	cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DBUILD_TESTING=OFF $(CMAKE_ARGS)
	cmake --build build-package -j $(JOBS)
	rm -f build-package/zelta_*.deb
	cd build-package && cpack -G DEB

# The notebooks of doc/examples run again from top to bottom with the module built here,
# their outputs and figures written into them (look at the figures before committing).
notebooks: python
	cd doc/examples && PYTHONPATH=$(abspath $(BUILD))/python ZELTA_DAT=$(CURDIR)/data/ZELTA.DAT \
	  PYDEVD_DISABLE_FILE_VALIDATION=1 jupyter-nbconvert --to notebook --execute --inplace \
	  --ExecutePreprocessor.record_timing=False --ExecutePreprocessor.timeout=300 *.ipynb

# The house layout (.clang-format, clang-format 14) on every C++ file under src/, tests/,
# tools/ and bench/ (tools/format.sh): make format rewrites the files out of form, make
# format-check (CI, after the suite) changes nothing and fails listing them.
FORMAT_PACKAGES := clang-format-14
FORMAT_ROOT ?= $(CURDIR)
setup-format:
	@$(MAKE) --no-print-directory setup PACKAGES="$(FORMAT_PACKAGES)"

format: setup-format
	@$(CURDIR)/tools/format.sh apply "$(FORMAT_ROOT)"

format-check: setup-format
	@$(CURDIR)/tools/format.sh check "$(FORMAT_ROOT)"

clean:
	rm -rf $(BUILD) build-sanitize build-package build-fuzz $(BENCH_BUILD) build-release build-debug build-pip

# Regenerates data/ZELTA.DAT and doc/ACCURACY.md from the tables in data/sources/.
data: build
	$(BUILD)/make_zelta_dat data/sources data/ZELTA.DAT doc/ACCURACY.md
