#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kolvane.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" --target kolvane
exec "${KOLVANE_BUILD_DIR:-$root/build}/bin/kolvane"
