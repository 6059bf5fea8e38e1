#!/usr/bin/env bash
# Runs a command while every core is kept busy by another process (one spinning shell per
# core), as on a machine with no core to spare:
#   bash bench/with-busy-cores.sh build-bench/bin/bench_pixels --benchmark_filter=StackBlur
set -euo pipefail
spinners=()
cleanup() { for p in "${spinners[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT
for _ in $(seq "$(nproc)"); do
  ( while :; do :; done ) &
  spinners+=($!)
done
echo "load average with $(nproc) spinning processes: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores" >&2
"$@"
