#!/usr/bin/env bash
# End-to-end: Kolvane installed as a desktop program, under Xvfb.
#  1. `cmake --install` to a temporary prefix puts the programs, the factory content, the
#     desktop entry, icons, metainfo and page-file type where the desktop looks for them;
#     the entry and the metainfo pass their validators.
#  2. The installed program finds its factory content from its own place; a page made and
#     saved in it opens when it is started as its desktop entry starts it for a page file
#     (its objects in the page, its name in the title), and its window carries the icon.
#  3. Started for a file that is not there, it says so and keeps the new empty page.
# Usage: installed-program.sh <build folder> [screenshot prefix]
set -euo pipefail
build="$1"
shots="${2:-}"
exe="" probe=""
source "$(dirname "$0")/lib.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }
id=org.kolvane.Kolvane
for f in bin/kolvane bin/kvprobe share/kolvane/ProgramData/blank.gif share/kolvane/Slick/slick.min.js \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
         share/icons/hicolor/256x256/apps/$id.png; do
  [ -e "$prefix/$f" ] || fail "the install lacks $f"
done
[ ! -e "$prefix/bin/resources" ] || fail "the factory content was installed beside the program"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log"; fail "the metainfo is not valid"; }
# The desktop's own database reads the page-file type.
cp -r "$prefix/share/mime" "$work/mime"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "update-mime-database refused the page-file type"
grep -qx 'application/x-kolvane-page:\*\.kvp' "$work/mime/globs" || fail "*.kvp is not a Kolvane page: $(cat "$work/mime/globs")"
exec_line="$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")"
[ "$exec_line" = "kolvane %f" ] || fail "the entry runs \"$exec_line\""

exe="$prefix/bin/kolvane"
probe="$prefix/bin/kvprobe"
export PATH="$prefix/bin:$PATH"
start_with() {  # start_with <phase> <file>: the entry's Exec line with %f given the file
  kolvane "$2" >"$work/app-$1.log" 2>&1 &
  pid=$!
  wait_for 60 has_main_window || fail "$1: the main window did not appear"
  win="$(main_window)"
  settle
}
title() { xdotool getwindowname "$win"; }

# A page made and saved in the installed program: a picture page with a second picture.
start_app make
project_menu 3                                   # "   Picture Page"
choose_file "Open" "$data/photo.png"
add_menu 1                                       # "Picture(s)"
choose_file "Open" "$data/flower.png"
project_menu 10                                  # "Save Page"
choose_file "Save Page" "$work/pages/trip.kvp"
stop_app
[ -f "$work/pages/trip.kvp" ] || fail "Save Page wrote no page file"
[ "$(objects_in "$work/pages/trip.kvp")" -ge 1 ] || fail "the saved page has no objects"
rm -f "$lib/ProgramData/RecoveryProject.kvp"

start_with open "$work/pages/trip.kvp"
wait_for 60 bash -c "[ \"\$(xdotool getwindowname $win)\" = 'Kolvane Pro  -  Page: $work/pages/trip.kvp' ]" || fail "the title is \"$(title)\""
[ -f "$lib/ProgramData/blank.gif" ] || fail "the factory content did not reach the user's folders"
cmp -s "$lib/ProgramData/blank.gif" "$prefix/share/kolvane/ProgramData/blank.gif" || fail "blank.gif differs"
# The icon may reach the window a moment after its title does.
wait_for 10 bash -c "xprop -id $win _NET_WM_ICON | grep -q '_NET_WM_ICON(CARDINAL) = '" || fail "the window has no icon"
shot opened
stop_app
# The close writes the opened page's recovery copy: the page that was open, object for object.
[ -f "$lib/ProgramData/RecoveryProject.kvp" ] || fail "no page was open at the close"
[ "$(objects_in "$lib/ProgramData/RecoveryProject.kvp")" -eq "$(objects_in "$work/pages/trip.kvp")" ] \
  || fail "the open page had $(objects_in "$lib/ProgramData/RecoveryProject.kvp") objects, the file $(objects_in "$work/pages/trip.kvp")"
composed_equal "$lib/ProgramData/RecoveryProject.kvp" "$work/pages/trip.kvp" || fail "the open page does not compose as its file"
rm "$lib/ProgramData/RecoveryProject.kvp"

start_with missing "$work/pages/gone.kvp"
wait_for 60 shown '^Kolvane Alert$' || fail "no message was shown for the missing file"
shot missing
alert="$(xdotool search --onlyvisible --name '^Kolvane Alert$' | head -1)"
xdotool windowfocus --sync "$alert"
xdotool key Return
wait_for 60 gone '^Kolvane Alert$' || fail "the message did not close"
[ "$(title)" = "Kolvane Pro" ] || fail "the title after the missing file is \"$(title)\""
stop_app
[ ! -f "$lib/ProgramData/RecoveryProject.kvp" ] || fail "a page was open after the missing file"
echo "installed-program: all checks passed"
