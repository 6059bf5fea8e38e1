#!/usr/bin/env bash
# End-to-end: the Action Page window in the real application under Xvfb.
#  1. A page is made from a picture (Project > Picture Page) with a picture added.
#  2. Media > "Build Action Page" opens "Internet Page Properties" with the desktop sizes
#     of the page's shape.
#  3. "Build the Page for Local Viewing" asks for the file, then writes the page and its
#     files folder there and names the page in the window's address field.
# Usage: action-page-window.sh <kolvane executable> <kvprobe executable> [screenshot prefix]
set -euo pipefail
exe="$1"
probe="$2"
shots="${3:-}"
source "$(dirname "$0")/lib.sh"

internet_menu() { click 536 18; click 553 $((52 + 24 * $1)); }   # row number in [Internet]
dialog_click() {  # dialog_click <x> <y> in the Action Page window
  xdotool mousemove --window "$dialog" "$1" "$2" click 1
  sleep 0.2
  settle
}

start_app first
project_menu 3                                   # "   Picture Page"
choose_file "Open" "$data/photo.png"
add_menu 1                                       # "Picture(s)"
choose_file "Open" "$data/flower.png"

internet_menu 2                                  # "Build Action Page"
wait_for 20 shown '^Internet Page Properties' || fail "the Action Page window did not open"
dialog="$(xdotool search --onlyvisible --name '^Internet Page Properties' | head -1)"
shot window

dialog_click 467 395                             # "Build the Page for Local Viewing"
choose_file "Save Action Page" "$work/pages/Harbour"
wait_for 60 test -f "$work/pages/HarbourFiles/main.jpg" || fail "the local build wrote no main.jpg"
[ -f "$work/pages/Harbour.html" ] || fail "the local build wrote no Harbour.html"
grep -q 'HarbourFiles/main.jpg' "$work/pages/Harbour.html" || fail "the page does not show its main picture"
[ -f "$work/pages/HarbourFiles/.kolvane-action-page" ] || fail "the files folder has no build marker"
[ ! -e "$lib/TempFiles/main.jpg" ] || fail "the build wrote into the page's working folder"
shot built

dialog_click 560 609                             # "Close"
wait_for 20 gone '^Internet Page Properties' || fail "the Action Page window did not close"
stop_app
echo "action-page-window: all checks passed"
