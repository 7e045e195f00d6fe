#!/usr/bin/env bash
# Builds every target and runs every test.
#   tools/test.sh            optimised build, warnings as errors (preset "ci")
#   tools/test.sh --sanitize the same tests under ASan and UBSan (preset "asan")
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
preset=ci
[[ "${1:-}" == "--sanitize" ]] && preset=asan
tools/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset"
