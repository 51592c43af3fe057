# make run   installs what is missing, builds and starts the game
# make test  installs what is missing, builds twice (normal and sanitizers) and runs every test
# make bench installs what is missing, builds and runs both benchmarks (takes about three minutes)
.PHONY: run test build deps clean bench

DEPS = cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 \
       fonts-ipafont-mincho fonts-ipafont-gothic xvfb xauth xdotool x11-utils \
       desktop-file-utils appstream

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

bench: deps
	@./scripts/install-deps python3
	cmake --preset default
	cmake --build --preset default --target bench
	cmake --build --preset default --target bench_desktop

clean:
	rm -rf build build-sanitize
