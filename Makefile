# make run   installs what the game needs, builds the game alone and starts it
# make test  installs everything, builds twice (normal and sanitizers) and runs every test
# make soak  runs SESSIONS random sessions of MINUTES virtual minutes each in the sanitizer build, on
#            WORKERS processes (all the cores unless given)
# make bench installs what is missing, builds and runs both benchmarks (takes about three minutes)
# make fuzz  builds the picture reader's fuzz target with clang in build-fuzz/ and fuzzes it for
#            FUZZ_SECONDS (a few minutes unless given), printing executions, coverage and findings
.PHONY: run game test build deps deps-run clean soak bench fuzz

# What building and running the game needs.
# qt6-wayland: Qt's Wayland plugin, for a Wayland session without XWayland; libxcb1-dev: the X11 client
# library the game's start-up waits for its X server with; debugedit: the Debian package's executable
# gets its build ID from what the package holds.
RUN_DEPS = cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 \
           fonts-ipafont-mincho fonts-ipafont-gothic qt6-translations-l10n qt6-wayland libxcb1-dev debugedit
# What the tests need besides: an X server and its tools, the desktop-file, AppStream and package checks,
# the manual page's renderer, a headless Wayland compositor, and the session bus with the accessibility
# bus and its Python client, as a screen reader reaches the game (dbus-x11 brings dbus-launch, which
# the game must not start), a light window manager for the boxes' stacking, the screen reader Orca with
# speech-dispatcher and espeak-ng (gdbus, from libglib2.0-bin, tells when Orca listens), python3 for the
# soak and the desktop benchmark, Debian's reprotest to build the package twice with variations (faketime
# for the time, disorderfs for the order of directory entries) and diffoscope to say where two builds of
# the package differ, the tools
# that write the bitmaps the game must read (ImageMagick, netpbm, Pillow), clang with its fuzzing
# runtime for the short fuzzing run, the locales' sources that the font notice's test builds Japanese and
# German locales from, devscripts for hardening-check on the package's executable, and mold, the linker
# the builds use where it is installed. Every package is installed without its recommended packages.
FUZZ_DEPS = clang libclang-rt-14-dev
TEST_DEPS = xvfb xauth xdotool x11-utils desktop-file-utils appstream lintian man-db groff-base weston \
            dbus dbus-x11 at-spi2-core python3-pyatspi openbox python3 orca speech-dispatcher \
            speech-dispatcher-espeak-ng espeak-ng libglib2.0-bin reprotest faketime disorderfs \
            diffoscope-minimal imagemagick netpbm python3-pil $(FUZZ_DEPS) locales devscripts mold
DEPS = $(RUN_DEPS) $(TEST_DEPS)

deps:
	@./scripts/install-deps $(DEPS)

deps-run:
	@./scripts/install-deps $(RUN_DEPS)

# The game and its frame pictures, not the tests.
game: deps-run
	cmake --preset dev
	cmake --build --preset dev --target kasarindo

run: game
	./build/kasarindo

build: deps
	cmake --preset dev
	cmake --build --preset dev

test: deps
	cmake --preset dev
	cmake --build --preset dev
	ctest --preset dev
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

SESSIONS ?= 1000
MINUTES ?= 2
WORKERS ?= $(shell nproc)
soak: deps
	cmake --preset sanitize
	cmake --build --preset sanitize --target tst_sessions
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ./scripts/soak \
	  --sessions $(SESSIONS) --minutes $(MINUTES) --workers $(WORKERS) build-sanitize/tests/tst_sessions

bench: deps
	cmake --preset dev
	cmake --build --preset dev --target bench
	cmake --build --preset dev --target bench_desktop

FUZZ_SECONDS ?= 300
fuzz:
	@./scripts/install-deps $(RUN_DEPS) $(FUZZ_DEPS)
	cmake --preset dev
	cmake --build --preset dev --target kasarindo_frames
	./fuzz/run.sh build-fuzz build/data $(FUZZ_SECONDS)

clean:
	rm -rf build build-sanitize build-fuzz
