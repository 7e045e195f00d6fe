#!/bin/sh
# Runs the Secret Service test binary ($1) on a private session bus with a fresh
# gnome-keyring, unlocked with a test password, in a throw-away home folder, so
# it never touches the user's own keyring (see keyring_session.sh). Works as
# root; bounded by timeout.
set -eu
binary="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT INT TERM
unset DISPLAY WAYLAND_DISPLAY
timeout 60 sh "$(dirname "$0")/../../support/keyring_session.sh" "$home" "$binary"
