#!/bin/sh
# Runs tavunai with no X11 or Wayland session (SDL left with its offscreen
# driver, which shows nothing) and expects it to exit within seconds, with a
# non-zero status and a message that points at --screenshot.
app="$1"
err="$(mktemp)"
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen timeout 10 "$app" 2>"$err" >/dev/null
status=$?
if [ "$status" -eq 124 ]; then
    echo "FAIL: tavunai ran on without a display (killed after 10 s)"
    exit 1
fi
if [ "$status" -eq 0 ]; then
    echo "FAIL: tavunai exited with status 0 without a display"
    exit 1
fi
if ! grep -q -- "--screenshot" "$err" || ! grep -q "no display" "$err"; then
    echo "FAIL: the message does not say there is no display and name --screenshot:"
    cat "$err"
    exit 1
fi
echo "ok: status $status"
cat "$err"
