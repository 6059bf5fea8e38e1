#!/usr/bin/env bash
# End-to-end: opening a bad file over an open page, in the real application under Xvfb.
#  1. A page is made from a picture (Project > Picture Page) and saved (Save Page).
#  2. Open Page is given a text file named ".kvp": a message names it.
#  3. The page is saved again under another name: it composes to the same pixels as the
#     first save and has the same objects, and the window's title still names the page.
# Usage: bad-open.sh <kolvane executable> <kvprobe executable> [screenshot prefix]
set -euo pipefail
exe="$1"
probe="$2"
shots="${3:-}"
source "$(dirname "$0")/lib.sh"

printf 'Shopping list\nbread\nmilk\n' > "$work/pages/notes.kvp"

start_app first
project_menu 3                                   # "   Picture Page"
choose_file "Open" "$data/photo.png"
add_menu 1                                       # "Picture(s)"
choose_file "Open" "$data/flower.png"
project_menu 10                                  # "Save Page"
choose_file "Save Page" "$work/pages/saved.kvp"
[ -f "$work/pages/saved.kvp" ] || fail "Save Page wrote no page file"
title="$(xdotool getwindowname "$win")"

project_menu 8                                   # "Open Page"
choose_file "Open Page" "$work/pages/notes.kvp"
wait_for 20 shown '^Kolvane Alert$' || fail "no message was shown for the bad file"
shot message
alert="$(xdotool search --onlyvisible --name '^Kolvane Alert$' | head -1)"
xdotool windowfocus --sync "$alert"
xdotool key Return
wait_for 20 gone '^Kolvane Alert$' || fail "the message did not close"
settle
shot after
[ "$(xdotool getwindowname "$win")" = "$title" ] || fail "the title changed: $(xdotool getwindowname "$win")"

project_menu 10                                  # "Save Page"
choose_file "Save Page" "$work/pages/again.kvp"
[ -f "$work/pages/again.kvp" ] || fail "the page could not be saved after the failed open"
[ "$(objects_in "$work/pages/again.kvp")" -eq "$(objects_in "$work/pages/saved.kvp")" ] \
  || fail "the page lost objects"
[ "$(objects_in "$work/pages/saved.kvp")" -ge 1 ] || fail "the saved page has no objects"
composed_equal "$work/pages/saved.kvp" "$work/pages/again.kvp" \
  || fail "the page saved after the failed open does not compose as before"
stop_app
echo "bad-open: all checks passed"
