#!/usr/bin/env bash
# Builds every target and runs the tests.
#   tools/test.sh            optimised build, warnings as errors (preset "ci"): every test
#   tools/test.sh --sanitize the same tests under ASan and UBSan (preset "asan")
#   tools/test.sh --thread   clang with ThreadSanitizer (preset "tsan"): the tests
#                            labelled "threaded" (clip loader, devserver, load test)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
case "${1:-}" in
    --sanitize) preset=asan ;;
    --thread) preset=tsan ;;
    "") preset=ci ;;
    *) echo "usage: tools/test.sh [--sanitize | --thread]" >&2; exit 2 ;;
esac
tools/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset"
