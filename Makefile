# The two commands a fresh Debian machine needs: `make play` and `make test`.
PRESET ?= release
BUILD := build/$(PRESET)

.PHONY: deps configure build play test bench clean

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

play: build
	$(BUILD)/app/fighter $(ARGS)

test: build
	ctest --preset $(PRESET)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
