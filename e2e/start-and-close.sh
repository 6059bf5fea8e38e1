#!/usr/bin/env bash
# End-to-end: the real application under Xvfb over a fresh data folder.
#  1. The first start shows the main window and builds the product folder tree with the
#     factory content.
#  2. A termination request closes it the normal way: the preference files are written
#     and the working folder is removed.
#  3. A second start changes no file.
# Usage: start-and-close.sh <kolvane executable> [screenshot.png]
set -euo pipefail
exe="$1"
shot="${2:-}"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
       XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$work/nobus"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
lib="$XDG_DATA_HOME/KolvanePro"

fail() { echo "FAIL: $*" >&2; exit 1; }

wait_for() {  # wait_for <seconds> <command...>
  local limit=$1; shift
  for _ in $(seq 1 $((limit * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}

# The main window (the splash window carries the product's name too, but not its size).
window_shown() { xwininfo -root -tree 2>/dev/null | grep '"Kolvane Pro"' | grep -q ' 1300x'; }

# Every file with its size and time, and every folder (a folder's own time changes when
# the working folder inside it is made again, which is expected).
snapshot() { (cd "$lib" && { find . -type f -printf '%p %s %T@\n'; find . -type d -printf '%p/\n'; } | sort); }

run_session() {  # run_session <phase>
  "$exe" >"$work/app-$1.log" 2>&1 &
  pid=$!
  wait_for 60 window_shown || { cat "$work/app-$1.log"; fail "$1: the main window did not appear"; }
  # Give the first activation time to finish (menus, fonts, splash closed).
  sleep 1
}

close_session() {
  kill -TERM "$pid"
  wait_for 30 bash -c "! kill -0 $pid 2>/dev/null" || fail "the application did not close"
  local code=0
  wait "$pid" || code=$?
  [ "$code" -eq 0 ] || { cat "$work"/app-*.log >&2; fail "the application ended with exit code $code"; }
}

main() {
  run_session first
  for d in ProgramData KVPData "KVPData/Program Docs" ProgramData/Scripts TempFiles HTMLPages \
           TempHTML Masks Grids Frames Textures Buttons MediaButtons BookThemes slick; do
    [ -d "$lib/$d" ] || fail "folder $d was not created"
  done
  [ -n "$(ls "$lib/Masks")" ] || fail "no factory masks were copied"
  [ -f "$lib/slick/slick.min.js" ] || fail "slick.min.js was not copied"
  if [ -n "$shot" ] && command -v import >/dev/null; then import -window root "$shot" || true; fi
  close_session
  for f in PreferredFolders.txt PreferredFonts.txt SavedColors.txt; do
    [ -f "$lib/ProgramData/$f" ] || fail "$f was not written at close"
  done
  [ "$(wc -l < "$lib/ProgramData/SavedColors.txt")" -eq 12 ] || fail "SavedColors.txt has not 12 lines"
  [ ! -e "$lib/TempFiles" ] || fail "the working folder was not removed at close"

  before="$(snapshot | grep -v '^./TempFiles/')"
  run_session second
  after="$(snapshot | grep -v '^./TempFiles/')"
  [ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after") || true; fail "the second start changed files"; }
  close_session
  echo "start-and-close: all checks passed"
}

main
