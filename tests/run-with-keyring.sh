#!/usr/bin/env bash
# Runs a test command inside a private session bus with an unlocked gnome-keyring, in a
# throw-away HOME, so the real keyring path of the credential store is exercised.
set -euo pipefail
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" KOLVANE_REAL_KEYRING=1
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
exec dbus-run-session -- bash -c 'printf "kolvane-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' _ "$@"
