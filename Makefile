# make run   installs what the game needs, builds the game alone and starts it
# make test  installs everything, builds twice (normal and sanitizers) and runs every test
.PHONY: run game test build deps deps-run clean

# What building and running the game needs.
RUN_DEPS = cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 \
           fonts-ipafont-mincho fonts-ipafont-gothic qt6-translations-l10n
# What the tests need besides: an X server and its tools, the desktop-file, AppStream and package checks.
TEST_DEPS = xvfb xauth xdotool x11-utils desktop-file-utils appstream lintian
DEPS = $(RUN_DEPS) $(TEST_DEPS)

deps:
	@./scripts/install-deps $(DEPS)

deps-run:
	@./scripts/install-deps $(RUN_DEPS)

# The game and its frame pictures, not the tests.
game: deps-run
	cmake --preset default
	cmake --build --preset default --target kasarindo

run: game
	./build/kasarindo

build: deps
	cmake --preset default
	cmake --build --preset default

test: deps
	cmake --preset default
	cmake --build --preset default
	ctest --preset default
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

clean:
	rm -rf build build-sanitize
