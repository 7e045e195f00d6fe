#!/bin/sh
# keyring_session.sh HOME COMMAND [ARGUMENT]...
# Runs COMMAND as a desktop session would, yet apart from the user's own: a
# private session bus with a gnome-keyring unlocked by a test password, HOME
# and the XDG folders inside HOME (made when missing). The login keyring is
# kept in HOME, so a second session on the same HOME finds the secrets of the
# first. COMMAND keeps this script's standard input and output.
set -eu
home="$1"
shift
mkdir -p "$home/run" "$home/data" "$home/config"
chmod 700 "$home/run"
export HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
unset GNOME_KEYRING_CONTROL

# The daemon ends with the bus; its output goes nowhere so it never holds the
# caller's pipes. It takes the service's bus name and creates (or opens) the
# login keyring after it returns: wait (5 s at most) until both are there,
# asking the bus first so that no second daemon is activated.
exec dbus-run-session -- sh -c '
    printf "%s" tavunai-test-password | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
    ready() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true" &&
        dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets \
            org.freedesktop.DBus.Properties.Get string:org.freedesktop.Secret.Service string:Collections 2>/dev/null |
            grep -q collection/login
    }
    tries=0
    until ready; do
        tries=$((tries + 1))
        if [ "$tries" -ge 50 ]; then
            echo "gnome-keyring did not come up with its login keyring" >&2
            exit 1
        fi
        sleep 0.1
    done
    exec "$@"
' sh "$@"
