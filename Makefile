# make run   installs what is missing, builds and starts the game
# make test  installs what is missing, builds twice (normal and sanitizers) and runs every test
.PHONY: run test build deps clean

DEPS = cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 \
       fonts-ipafont-mincho fonts-ipafont-gothic xvfb xauth xdotool x11-utils \
       desktop-file-utils appstream qt6-translations-l10n

deps:
	@./scripts/install-deps $(DEPS)

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	./build/kasarindo

test: deps
	cmake --preset default
	cmake --build --preset default
	ctest --preset default
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

clean:
	rm -rf build build-sanitize
