# Shared by the end-to-end scripts that drive the real application under Xvfb with
# xdotool. Sourced; expects `exe` (the application) and `probe` (kvprobe) to be set.
# The window has no window manager around it, so it sits where it asked to be and the
# coordinates below are the window's own.

work="$(mktemp -d)"
pid=""
cleanup() { [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
       XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$work/nobus"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$work/pages"
chmod 700 "$XDG_RUNTIME_DIR"
lib="$XDG_DATA_HOME/KolvanePro"
data="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/data"

fail() {
  echo "FAIL: $*" >&2
  [ -n "${shots:-}" ] && command -v import >/dev/null && import -window root "$shots-failed.png" 2>/dev/null
  cat "$work"/app-*.log >&2 2>/dev/null || true
  exit 1
}

wait_for() {  # wait_for <seconds> <command...>
  local limit=$1; shift
  for _ in $(seq 1 $((limit * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}

shown() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)" ]; }  # shown <name pattern>
gone() { ! shown "$1"; }

main_window() { xdotool search --onlyvisible --name '^Kolvane Pro' 2>/dev/null | while read -r w; do
  [ "$(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')" = 1300 ] && echo "$w"; done | head -1; }

has_main_window() { [ -n "$(main_window)" ]; }

start_app() {  # start_app <phase>
  "$exe" >"$work/app-$1.log" 2>&1 &
  pid=$!
  wait_for 60 has_main_window || fail "$1: the main window did not appear"
  win="$(main_window)"
  settle  # the first activation: menus, fonts, splash closed
}

stop_app() {  # a termination request, as the session ending sends it
  kill -TERM "$pid"
  wait_for 30 bash -c "! kill -0 $pid 2>/dev/null" || fail "the application did not close"
  local code=0
  wait "$pid" || code=$?
  pid=""
  [ "$code" -eq 0 ] || fail "the application ended with exit code $code"
}

# Waits until the application has used no processor time for a moment: the page it
# composes after a command takes its time, and clicks meanwhile would meet disabled
# buttons.
settle() {
  local before after quiet=0
  before="$(awk '{print $14 + $15}' "/proc/$pid/stat")"
  for _ in $(seq 1 150); do
    sleep 0.2
    after="$(awk '{print $14 + $15}' "/proc/$pid/stat")"
    if [ "$after" = "$before" ]; then quiet=$((quiet + 1)); else quiet=0; fi
    [ "$quiet" -ge 3 ] && return 0
    before="$after"
  done
}

click() {  # click <x> <y> in the main window
  xdotool mousemove --window "$win" "$1" "$2" click 1
  sleep 0.2
  settle
}

# The toolbar buttons and the rows of their first-level menus (24 pixels a row).
project_menu() { click 40 18; click 53 $((52 + 24 * $1)); }   # row number in [New]
add_menu() { click 99 18; click 116 $((52 + 24 * $1)); }      # row number in [Add]

# Answers the file chooser titled <title> with <path>. (The window system may add the
# program's name to a dialog's title.)
choose_file() {  # choose_file <title> <path>
  local dialog title="^$1(\$| — )"
  wait_for 60 shown "$title" || fail "no \"$1\" chooser appeared"
  dialog="$(xdotool search --onlyvisible --name "$title" | head -1)"
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 40 "$2"
  xdotool key Return
  wait_for 20 gone "$title" || fail "the \"$1\" chooser did not close"
  settle
}

shot() {  # shot <name>: a screenshot beside the build, when asked for and possible
  [ -n "${shots:-}" ] && command -v import >/dev/null && import -window root "$shots-$1.png" 2>/dev/null
  return 0
}

objects_in() { "$probe" page-info "$1" | grep -c '^ObjectType = ' || true; }

composed_equal() {  # composed_equal <a.kvp> <b.kvp>: the same pixels at full resolution
  "$probe" compose "$1" "$work/a.png" --full >/dev/null || fail "kvprobe cannot compose $1"
  "$probe" compose "$2" "$work/b.png" --full >/dev/null || fail "kvprobe cannot compose $2"
  cmp -s "$work/a.png" "$work/b.png"
}
