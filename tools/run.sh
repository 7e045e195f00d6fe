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
build/release/devserver/tavunai-devserver --port 0 >"$log" 2>&1 &
devserver_pid=$!
trap 'kill "$devserver_pid" 2>/dev/null || true; wait "$devserver_pid" 2>/dev/null || true' EXIT

# The devserver prints "port: N" once it answers; give it ten seconds.
port=""
for _ in $(seq 100); do
    port="$(sed -n 's/^port: \([0-9][0-9]*\)$/\1/p' "$log")"
    [[ -n "$port" ]] && break
    if ! kill -0 "$devserver_pid" 2>/dev/null; then
        cat "$log" >&2
        echo "run.sh: the devserver did not start" >&2
        exit 1
    fi
    sleep 0.1
done
if [[ -z "$port" ]]; then
    echo "run.sh: the devserver did not report its port; see $log" >&2
    exit 1
fi
sed -n '1,3p' "$log"
echo "(devserver requests are logged to $log)"

build/release/app/tavunai --backend "http://127.0.0.1:$port/backend/api/" "$@"
