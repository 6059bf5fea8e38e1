#!/usr/bin/env bash
# End-to-end: the "Link Change Manager" in the real application under Xvfb.
#  1. A folder holds two pages linking to "Third.html", which has been renamed "Harbour.html".
#  2. [Internet] "Broken Link Fixer" opens the window with both sources' controls hidden.
#  3. Local Pages, Select Local Page (One.html) lists the folder's pages and the link "Third";
#     the link is clicked, "Harbour" typed, all pages selected, and "Do Link Change" repairs
#     both pages and says so.
# Usage: link-repair-window.sh <kolvane executable> <kvprobe executable> [screenshot prefix]
set -euo pipefail
exe="$1"
probe="$2"
shots="${3:-}"
source "$(dirname "$0")/lib.sh"

site="$work/pages"
for page in One Two; do
  printf '<html><body>\r\n<a href="Third.html">%s to the harbour</a>\r\n</body></html>\r\n' "$page" >"$site/$page.html"
done
printf '<html><body>the harbour</body></html>\n' >"$site/Harbour.html"

dialog_click() {  # dialog_click <x> <y> in the link repair window
  xdotool mousemove --window "$dialog" "$1" "$2" click 1
  sleep 0.2
  settle
}

start_app first
click 536 18; click 553 $((52 + 24 * 4))        # [Internet] "Broken Link Fixer"
wait_for 20 shown '^Link Change Manager' || fail "the link repair window did not open"
dialog="$(xdotool search --onlyvisible --name '^Link Change Manager' | head -1)"
shot opened

dialog_click 265 62                              # "Local Pages"
dialog_click 100 110                             # "Select Local Page"
choose_file "Select Local Page" "$site/One.html"
dialog_click 100 244                             # the first link name: "Third"
dialog_click 250 188                             # "Change Link to:"
xdotool type --delay 40 "Harbour"
dialog_click 405 454                             # "Select All Pages"
dialog_click 95 456                              # "Do Link Change"
sleep 1
shot repaired
xdotool key Return
settle
for page in One Two; do
  grep -q 'href="Harbour.html"' "$site/$page.html" || fail "$page.html still links to the old page"
  ! grep -q $'\r' "$site/$page.html" || fail "$page.html kept its carriage returns"
done
grep -q 'the harbour' "$site/Harbour.html" || fail "the renamed page changed"

dialog_click 570 537                             # "Close"
wait_for 20 gone '^Link Change Manager' || fail "the link repair window did not close"
stop_app
echo "link-repair-window: all checks passed"
