#!/bin/sh
# Runs tavunai ($1) in a window (Xvfb) against the devserver ($2), on a private
# session bus whose Secret Service ($3, SilentSecretService) never answers a
# write, as a keyring whose "new keyring" prompt nobody answers. The app signs
# in (which writes the password), then gets SIGTERM (then, run again, SIGINT):
# it must end within 2 s, with status 0, and log that the password did not
# reach the keyring.
set -eu
app="$1"
devserver="$2"
service="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$work/run" "$work/data" "$work/config"
chmod 700 "$work/run"
export HOME="$work" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset WAYLAND_DISPLAY GNOME_KEYRING_CONTROL
export APP="$app" DEVSERVER="$devserver" SERVICE="$service" WORK="$work"

exec timeout 90 dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    set -eu
    "$SERVICE" 2>"$WORK/service.log" &
    service_pid=$!
    "$DEVSERVER" --port 0 >"$WORK/devserver.log" 2>&1 &
    devserver_pid=$!
    cleanup() { kill "$service_pid" "$devserver_pid" 2>/dev/null || true; }
    trap cleanup EXIT
    wait_for() { # file text seconds
        tries=0
        until grep -q "$2" "$1" 2>/dev/null; do
            tries=$((tries + 1))
            if [ "$tries" -ge $(($3 * 10)) ]; then
                echo "FAIL: \"$2\" did not show in $1 within $3 s:"
                cat "$1" 2>/dev/null || true
                echo "--- app:"; cat "$WORK/app.log" 2>/dev/null || true
                exit 1
            fi
            sleep 0.1
        done
    }
    wait_for "$WORK/service.log" "ready" 10
    wait_for "$WORK/devserver.log" "^port: " 10
    port="$(sed -n "s/^port: //p" "$WORK/devserver.log")"

  for signal in TERM INT; do
    rm -rf "$WORK/data"/* "$WORK/app.log"
    : >"$WORK/service.log"
    "$APP" --backend "http://127.0.0.1:$port/backend/api/" --sign-in demo@tavunai.test:Veyari-demo-1 2>"$WORK/app.log" &
    app_pid=$!
    wait_for "$WORK/app.log" "signed in as" 30
    wait_for "$WORK/service.log" "holding a write" 10

    start="$(date +%s%N)"
    kill -"$signal" "$app_pid"
    status=0
    wait "$app_pid" || status=$?
    took_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    echo "SIG$signal: tavunai ended $took_ms ms later, status $status"
    if [ "$took_ms" -ge 2000 ]; then
        echo "FAIL: the exit waited for the keyring"
        cat "$WORK/app.log"
        exit 1
    fi
    if [ "$status" -ne 0 ]; then
        echo "FAIL: status $status, not the clean exit of a closed window"
        cat "$WORK/app.log"
        exit 1
    fi
    if ! grep -q "did not take these before the app ended: .*write of \"password\"" "$WORK/app.log"; then
        echo "FAIL: the log does not say the password was not written:"
        cat "$WORK/app.log"
        exit 1
    fi
    if grep -q "Veyari-demo-1" "$WORK/app.log"; then
        echo "FAIL: the password is in the log"
        exit 1
    fi
  done
    echo "ok"
'
