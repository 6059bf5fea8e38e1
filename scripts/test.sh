#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KOLVANE_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
cd "$build"
if [ "${KOLVANE_SANITIZE:-}" = "1" ]; then
  # A finding fails its test: UBSan stops at its first report with the stack that led to
  # it, and LeakSanitizer checks every test process as it ends (each test is a process of
  # its own). Its suppressions name only libraries below ours (tests/lsan-suppressions.txt:
  # the sound server client that Qt Multimedia loads).
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan-suppressions.txt:print_suppressions=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
fi
repeat=()
# LeakSanitizer's own tracer sometimes crashes as a test process ends while the pixel helper
# threads are parked (it reports "LeakSanitizer has encountered a fatal error" after the test
# passed). A second run tells that apart from a finding, which happens again every time.
if [ "${KOLVANE_SANITIZE:-}" = "1" ]; then repeat=(--repeat until-pass:2); fi
ctest --output-on-failure -j "${KOLVANE_JOBS:-$(nproc)}" --timeout 600 "${repeat[@]}"
