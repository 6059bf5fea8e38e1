#!/usr/bin/env bash
# Configures and builds Kolvane into build/ (or $KOLVANE_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOLVANE_BUILD_DIR:-$root/build}"
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
extra=()
if [ "${KOLVANE_SANITIZE:-}" = "1" ]; then extra+=(-DKOLVANE_SANITIZE=ON); fi
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
cmake -S "$root" -B "$build" -G Ninja -DKOLVANE_WERROR=$werror "${extra[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" "$@"
