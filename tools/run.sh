#!/usr/bin/env bash
# Builds the app and runs it. Extra arguments go to the app (--portrait, --landscape, ...).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tavunai
exec build/release/app/tavunai "$@"
