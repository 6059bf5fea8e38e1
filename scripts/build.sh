#!/usr/bin/env bash
# Configures and builds Kolvane into build/ (or $KOLVANE_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOLVANE_BUILD_DIR:-$root/build}"
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi
extra=()
# The fuzz target is built with its own sanitizers in every build; the sanitizer build
# leaves it out rather than fuzz a second time.
if [ "${KOLVANE_SANITIZE:-}" = "1" ]; then extra+=(-DKOLVANE_SANITIZE=ON -DKOLVANE_FUZZ=OFF); fi
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths relative to the checkout, so worktrees and clean clones share cache entries.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
# Debug info names the build folder; leaving it out of the hash lets other folders hit too.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
cmake -S "$root" -B "$build" -G Ninja -DKOLVANE_WERROR=$werror "${extra[@]}" >/dev/null
# KOLVANE_JOBS limits the parallel jobs when several builds share the machine.
cmake --build "$build" -j "${KOLVANE_JOBS:-$(nproc)}" "$@"
