#!/usr/bin/env bash
# What the app's start costs against the floor, a bare SDL2 + SDL2_ttf program
# that draws one text (bench/app/StartFloor.cpp), like with like:
#   tools/start-figures.sh [--build DIR] [--runs N] [--display :N]
# Prints the CPU time (every thread) and the peak resident memory of
#   - a headless run of the login screen against the devserver, saving its
#     picture (tavunai --screenshot), beside the floor saving its picture the
#     same way (stb's PNG), as a BMP (as the earlier figures did), and the same
#     way having opened libcurl as the app's first request (the logo's) does;
#   - the same up to the picture drawn, before it is encoded (gdb stops both
#     at their encoder), against the bare floor and the floor having opened
#     libcurl;
#   - with --display (an X server, Xvfb for one), a window's first frame: the
#     app's login screen (tavunai --frames 1, a fresh data folder, nobody
#     signed in) beside the floor in a window, up to the first present (gdb)
#     and for the whole run of one frame.
# Whole runs are medians of N (default 5); the stops at a symbol are medians
# of 3. DIR (default build/ci) holds tavunai, tavunai-devserver and
# start_floor, built (cmake --build --preset ci --target tavunai
# tavunai-devserver start_floor). Needs python3, and gdb for the stops.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/ci"
runs=5
display=""
while [[ $# -gt 0 ]]; do
    case "$1" in
    --build) build="$(cd "$2" && pwd)"; shift ;;
    --runs) runs="$2"; shift ;;
    --display) display="$2"; shift ;;
    *) echo "start-figures: unknown argument $1" >&2; exit 2 ;;
    esac
    shift
done
app="$build/app/tavunai"
floor="$build/bench/app/start_floor"
devserver="$build/devserver/tavunai-devserver"
for binary in "$app" "$floor" "$devserver"; do
    [[ -x "$binary" ]] || { echo "start-figures: no $binary (build it first)" >&2; exit 1; }
done
figures="$root/tools/lib/start_figures.py"
work="$(mktemp -d)"
cd "$root"
source tools/lib/devserver.sh
start_devserver "$devserver" "$work/devserver.log"
trap 'kill "$devserver_pid" 2>/dev/null || true; wait "$devserver_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
backend="http://127.0.0.1:$devserver_port/backend/api/"
# The app's own runs never touch the user's data.
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME"

# "CPU_MS PEAK_MB" of whole runs.
whole() { python3 "$figures" "$runs" "$@"; }
# "CPU_MS PEAK_MB" at the first call of SYMBOL, the median of three runs.
at() {
    local symbol="$1"
    shift
    for _ in 1 2 3; do
        START_FIGURES_AT="$symbol" gdb -q -batch -x "$figures" --args "$@" 2>/dev/null | sed -n 's/^START_FIGURES //p'
    done | sort -n | sed -n 2p
}
row() { # LABEL "APP_CPU APP_PEAK" "FLOOR_CPU FLOOR_PEAK"
    read -r ac am <<<"$2"
    read -r fc fm <<<"$3"
    awk -v l="$1" -v ac="$ac" -v am="$am" -v fc="$fc" -v fm="$fm" \
        'BEGIN { printf "%-46s %7.1f ms %6.1f MB   %7.1f ms %6.1f MB   %5.2fx %5.2fx\n", l, ac, am, fc, fm, ac / fc, am / fm }'
}
printf "%-46s %20s   %20s   %13s\n" "" "app: CPU, peak" "floor: CPU, peak" "ratios"
headless=("$app" --backend "$backend" --screenshot "$work/login.png")
row "headless, whole run (floor's PNG like app's)" "$(whole "${headless[@]}")" "$(whole "$floor" "$work/floor.png")"
row "headless, whole run (floor's BMP)" "$(whole "${headless[@]}")" "$(whole "$floor" "$work/floor.bmp")"
row "headless, whole run (floor opens libcurl too)" "$(whole "${headless[@]}")" "$(whole "$floor" --curl "$work/floor.png")"
if command -v gdb >/dev/null; then
    drawn="$(at engine::OffscreenTarget::SavePng "${headless[@]}")"
    row "headless, picture drawn, before encoding" "$drawn" "$(at stbi_write_png "$floor" "$work/floor.png")"
    row "headless, picture drawn (floor opens libcurl)" "$drawn" "$(at stbi_write_png "$floor" --curl "$work/floor.png")"
fi
if [[ -n "$display" ]]; then
    export DISPLAY="$display"
    window=("$app" --backend "$backend" --frames 1)
    if command -v gdb >/dev/null; then
        row "window, first frame presented" "$(at SDL_RenderPresent "${window[@]}")" "$(at SDL_RenderPresent "$floor" --window)"
    fi
    row "window, whole run of one frame" "$(whole "${window[@]}")" "$(whole "$floor" --window)"
fi
