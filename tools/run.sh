#!/usr/bin/env bash
# Builds the app and the devserver, starts the devserver on a free port and the
# app pointed at it, and stops the devserver when the app exits. Extra
# arguments go to the app (--portrait, --landscape, ...).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tavunai tavunai-devserver

log="$root/build/release/devserver.log"
source tools/lib/devserver.sh
start_devserver build/release/devserver/tavunai-devserver "$log"
sed -n '1,3p' "$log"
echo "(devserver requests are logged to $log)"

build/release/app/tavunai --backend "http://127.0.0.1:$devserver_port/backend/api/" \
    --feedback "http://127.0.0.1:$devserver_port/feedback/" "$@"
