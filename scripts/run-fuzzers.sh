#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
set -euo pipefail
if ! command -v clang++ >/dev/null || [ ! -d fuzz ] || [ -z "$(ls fuzz/*.cpp 2>/dev/null)" ]; then
  echo "fuzz: skipped (no clang or no targets)"
  exit 0
fi
seconds=${FUZZ_SECONDS:-10}
# A single input that runs longer than this is a hang and fails the stage.
input_seconds=${FUZZ_INPUT_SECONDS:-5}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DNONOGRAMS_TESTS=OFF -DNONOGRAMS_FUZZ=ON >/dev/null
# Only the fuzz targets: the rest of the tree does not link the fuzzer runtime.
targets=()
for src in fuzz/*.cpp; do targets+=("fuzz_$(basename "${src%.cpp}")"); done
cmake --build build-fuzz -j "${JOBS:-$(nproc)}" --target "${targets[@]}"
for target in build-fuzz/fuzz/fuzz_*; do
  name=$(basename "$target")
  corpus=fuzz/corpus/${name#fuzz_}
  work=build-fuzz/corpus-${name#fuzz_}
  mkdir -p "$work"
  echo "fuzz: $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout="$input_seconds" -print_final_stats=0 "$work" "$corpus" 2>&1 | tail -n 3
done
