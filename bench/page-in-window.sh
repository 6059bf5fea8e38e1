#!/usr/bin/env bash
# A large page in the real program under Xvfb, worked on as a user works on it, with the
# time of each step: Open Page, a drag of one picture, Save Page to a new file, and the
# Action Page built for local viewing. Each step is timed from the action (the chooser's
# Return, the release of the drag) until the program's result is there and the program has
# used no processor time for a second (the time given is up to its last tick of work, not
# the quiet second after it), with the processor time of the program (user and system,
# every thread) over the same span, and the program's resident memory after it and its peak
# so far (MB of 10^6 bytes). Prints one line a step and the load average.
#
#   xvfb-run -a -s "-noreset -screen 0 1600x1000x24" \
#     bash bench/page-in-window.sh <kolvane> <kvprobe> <page.kvp> [screenshot prefix]
#
# The page: bench_page_open's 150-photograph page, saved when KOLVANE_BENCH_PAGE_COPY names
# a path. The drag takes the picture under the point DRAG_FROM ("x,y" in the main window,
# 546,444 by default: the middle of that page) 60 pixels right and 40 down.
set -euo pipefail
exe="$1"
probe="$2"
page="$(realpath "$3")"
shots="${4:-}"
[ -x "$exe" ] && [ -x "$probe" ] && [ -f "$page" ] || { echo "usage: $0 <kolvane> <kvprobe> <page.kvp>" >&2; exit 2; }
source "$(cd "$(dirname "$0")/.." && pwd)/e2e/lib.sh"

internet_menu() { click 536 18; click 553 $((52 + 24 * $1)); }   # row number in [Internet]
now_ms() { date +%s%3N; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
tick_ms=$((1000 / $(getconf CLK_TCK)))

# Waits until the program has used no processor time for a second and prints when it last
# did (epoch ms).
last_work() {
  local before after last quiet=0
  before="$(cpu_ticks)"
  last="$(now_ms)"
  while [ "$quiet" -lt 10 ]; do
    sleep 0.1
    after="$(cpu_ticks)"
    if [ "$after" = "$before" ]; then quiet=$((quiet + 1)); else quiet=0; last="$(now_ms)"; fi
    before="$after"
  done
  echo "$last"
}

step_start() { t0="$(now_ms)"; c0="$(cpu_ticks)"; }
step_end() {  # step_end <name>: after the step's result is there
  local t1 c1
  t1="$(last_work)"
  c1="$(cpu_ticks)"
  printf '%-20s %6.2f s wall %6.2f s CPU  resident %5d MB, peak %5d MB  load %s\n' "$1" \
    "$(echo "($t1 - $t0) / 1000" | bc -l)" "$(echo "($c1 - $c0) * $tick_ms / 1000" | bc -l)" \
    "$(memory_mb VmRSS)" "$(memory_mb VmHWM)" "$(cut -d' ' -f1-3 /proc/loadavg)"
}
memory_mb() { awk -v key="$1:" '$1 == key {print int($2 / 1000)}' "/proc/$pid/status"; }

# A chooser answered with <path>; the step starts at the Return.
chooser_step() {  # chooser_step <title> <path>
  local dialog title="^$1(\$| — )"
  wait_for 60 shown "$title" || fail "no \"$1\" chooser appeared"
  dialog="$(xdotool search --onlyvisible --name "$title" | head -1)"
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 40 "$2"
  step_start
  xdotool key Return
}

echo "load before: $(cat /proc/loadavg)"
start_app window

project_menu 8                                   # "Open Page"
chooser_step "Open Page" "$page"
wait_for 600 gone '^Open Page' || fail "the chooser did not close"
step_end "Open Page"
shot opened

IFS=, read -r fx fy <<<"${DRAG_FROM:-546,444}"
press_ticks="$(cpu_ticks)"
xdotool mousemove --window "$win" "$fx" "$fy" mousedown 1
sleep 0.3
for k in 1 2 3 4 5 6; do
  xdotool mousemove --window "$win" $((fx + 10 * k)) $((fy + 40 * k / 6))
  sleep 0.05
done
step_start
xdotool mouseup 1
step_end "Move one picture"
printf '  from the press on: %.2f s CPU (the drag took 0.6 s of the hand)\n' \
  "$(echo "($(cpu_ticks) - $press_ticks) * $tick_ms / 1000" | bc -l)"
shot moved

project_menu 10                                  # "Save Page"
chooser_step "Save Page" "$work/pages/moved.kvp"
wait_for 600 test -f "$work/pages/moved.kvp" || fail "Save Page wrote no page file"
step_end "Save Page"
[ "$(objects_in "$work/pages/moved.kvp")" -eq "$(objects_in "$page")" ] \
  || fail "the saved page has not the opened page's objects"
corners() { "$probe" page-info "$1" 2>/dev/null | grep -E '^[XY][12]Str = '; }
moved="$(diff <(corners "$page") <(corners "$work/pages/moved.kvp") | grep -c '^>' || true)"
[ "$moved" -ge 1 ] || fail "the saved page has every object where it was: no picture was moved"
echo "corners changed in the saved page: $moved"

internet_menu 2                                  # "Build Action Page"
wait_for 60 shown '^Internet Page Properties' || fail "the Action Page window did not open"
dialog="$(xdotool search --onlyvisible --name '^Internet Page Properties' | head -1)"
settle
xdotool mousemove --window "$dialog" 467 395 click 1   # "Build the Page for Local Viewing"
chooser_step "Save Action Page" "$work/pages/Collage"
wait_for 600 test -f "$work/pages/CollageFiles/main.jpg" || fail "the build wrote no main.jpg"
wait_for 600 test -f "$work/pages/Collage.html" || fail "the build wrote no Collage.html"
step_end "Build Action Page"
shot built
echo "Action Page files: $(find "$work/pages/CollageFiles" -type f | wc -l)"

xdotool mousemove --window "$dialog" 560 609 click 1   # "Close"
wait_for 20 gone '^Internet Page Properties' || fail "the Action Page window did not close"
stop_app
echo "load after: $(cat /proc/loadavg)"
