#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kolvane.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Checked before building so that a machine without a graphical session is told at once,
# not after a build that ends with Qt finding no platform plugin. The set-up runs first all
# the same: it brings xvfb-run, so the advice works as given. A platform chosen through
# QT_QPA_PLATFORM (offscreen, vnc, ...) needs no display.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  bash "$root/scripts/install-deps.sh"
  {
    echo "Kolvane is a desktop application and needs a graphical session, but neither DISPLAY nor WAYLAND_DISPLAY is set."
    echo "On a machine without one, start it on a virtual display: xvfb-run -a bash scripts/run.sh"
  } >&2
  exit 1
fi
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" --target kolvane
exec "${KOLVANE_BUILD_DIR:-$root/build}/bin/kolvane"
