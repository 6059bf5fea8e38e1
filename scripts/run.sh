#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kolvane.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Checked before installing and building so that a machine without a graphical session is
# told at once, not after a build that ends with Qt finding no platform plugin. A platform
# chosen through QT_QPA_PLATFORM (offscreen, vnc, ...) needs no display.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  {
    echo "Kolvane is a desktop application and needs a graphical session, but neither DISPLAY nor WAYLAND_DISPLAY is set."
    echo "On a machine without one, start it on a virtual display: xvfb-run -a bash scripts/run.sh"
    if ! command -v xvfb-run >/dev/null 2>&1; then
      echo "(xvfb-run comes with the xvfb package, which bash scripts/install-deps.sh installs.)"
    fi
  } >&2
  exit 1
fi
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" --target kolvane
exec "${KOLVANE_BUILD_DIR:-$root/build}/bin/kolvane"
