#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, ASan and UBSan) and
# runs each one: its corpus, then fuzzing with a fixed seed. See docs/fuzzing.md.
#   tools/fuzz.sh               each target 30 s
#   tools/fuzz.sh --seconds N   each target N seconds
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds=30
if [[ "${1:-}" == "--seconds" && "${2:-}" =~ ^[0-9]+$ ]]; then
    seconds=$2
elif [[ $# -gt 0 ]]; then
    echo "usage: tools/fuzz.sh [--seconds N]" >&2
    exit 2
fi
tools/deps.sh
cmake --preset fuzz -DTAVUNAI_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
ctest --preset fuzz
