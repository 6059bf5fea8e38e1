#!/usr/bin/env bash
# End-to-end: the recovery copy of a changed page, in the real application under Xvfb.
#  1. A page is made from a picture (Project > Picture Page) and saved (Save Page).
#  2. A picture is added, so the page is changed, and a termination request closes the
#     program: the recovery copy it leaves is a whole page file holding the change.
#  3. A second start restores it (Restore Last Page); saved again, it composes to the
#     same pixels as the recovery copy.
# Usage: page-recovery.sh <kolvane executable> <kvprobe executable> [screenshot prefix]
set -euo pipefail
exe="$1"
probe="$2"
shots="${3:-}"
source "$(dirname "$0")/lib.sh"

start_app first
project_menu 3                                   # "   Picture Page"
choose_file "Open" "$data/photo.png"
project_menu 10                                  # "Save Page"
choose_file "Save Page" "$work/pages/saved.kvp"
wait_for 30 test -f "$work/pages/saved.kvp" || fail "Save Page wrote no page file"
add_menu 1                                       # "Picture(s)"
choose_file "Open" "$data/flower.png"
shot changed
stop_app

recovery="$lib/ProgramData/RecoveryProject.kvp"
[ -f "$recovery" ] || fail "no recovery copy was written at the close"
"$probe" page-info "$recovery" >/dev/null || fail "the recovery copy is not a whole page file"
saved_objects="$(objects_in "$work/pages/saved.kvp")"
[ "$(objects_in "$recovery")" -eq $((saved_objects + 1)) ] \
  || fail "the recovery copy does not hold the added picture"
[ ! -e "$lib/TempFiles" ] || fail "the working folder was not removed at close"

start_app second
project_menu 16                                  # "Restore Last Page"
settle
shot restored
project_menu 10                                  # "Save Page"
choose_file "Save Page" "$work/pages/restored.kvp"
wait_for 30 test -f "$work/pages/restored.kvp" || fail "the restored page could not be saved"
[ "$(objects_in "$work/pages/restored.kvp")" -eq "$(objects_in "$recovery")" ] \
  || fail "the restored page has not the recovery copy's objects"
composed_equal "$recovery" "$work/pages/restored.kvp" \
  || fail "the restored page does not compose as the recovery copy does"
stop_app
echo "page-recovery: all checks passed"
