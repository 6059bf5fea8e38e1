#!/usr/bin/env bash
# Whole process, file in and file out: `kvprobe pixel` against the `vips` command line on the
# same photographs in the same run, each command run in turn so that both see the same load.
# Prints the median wall time of each and how many times faster kvprobe is.
#
#   bash bench/cli-vs-vips.sh [kvprobe] [repetitions]
#
# kvprobe defaults to build-bench/bin/kvprobe (the README's Release build). The photographs
# (24 and 6 megapixels, noise blurred a little, JPEG quality 90) are made with vips in a
# temporary folder. BUSY=1 keeps every core busy with a spinning process for the whole run,
# to show the commands on a machine that has no core to spare.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
probe="${1:-$root/build-bench/bin/kvprobe}"
reps="${2:-5}"
command -v vips >/dev/null || { echo "the vips command is not installed (Debian: libvips-tools)" >&2; exit 1; }
[ -x "$probe" ] || { echo "no kvprobe at $probe" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen
work="$(mktemp -d)"
spinners=()
cleanup() {
  for p in "${spinners[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

photo() {  # width height name
  vips gaussnoise "$work/r.v" "$1" "$2" --sigma 60 --mean 128
  vips gaussnoise "$work/g.v" "$1" "$2" --sigma 60 --mean 110
  vips gaussnoise "$work/b.v" "$1" "$2" --sigma 60 --mean 90
  vips bandjoin "$work/r.v $work/g.v $work/b.v" "$work/n.v"
  vips gaussblur "$work/n.v" "$work/s.v" 2.5
  vips cast "$work/s.v" "$work/c.v" uchar
  vips jpegsave "$work/c.v" "$work/$3.jpg" --Q 90
  rm -f "$work"/*.v
}
photo 6000 4000 p24
photo 3000 2000 p6
# The 3 x 3 sharpening kernel of SharpenImage (kernel 4), as an integer vips matrix.
printf '3 3 16 0\n-1 -2 -1\n-2 28 -2\n-1 -2 -1\n' > "$work/sharpen.mat"

if [ "${BUSY:-0}" = 1 ]; then
  for _ in $(seq "$(nproc)"); do
    ( while :; do :; done ) &
    spinners+=($!)
  done
fi

seconds() {  # command...: wall seconds of one run
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores${BUSY:+, BUSY=$BUSY}"
printf '%-9s %-8s %10s %10s %8s\n' photo work kvprobe vips "vips/kv"
for p in p24 p6; do
  w=$(vipsheader -f width "$work/$p.jpg"); h=$(vipsheader -f height "$work/$p.jpg")
  for work_name in blur resize sharpen; do
    case $work_name in
      blur)    ours=("$probe" pixel StackBlur 20 "$work/$p.jpg" "$work/o.jpg")
               theirs=(vips gaussblur "$work/$p.jpg" "$work/v.jpg[Q=95]" 8) ;;
      resize)  ours=("$probe" pixel BMP_SmoothResize $((w / 5)) $((h / 5)) "$work/$p.jpg" "$work/o.jpg")
               theirs=(vips reduce "$work/$p.jpg" "$work/v.jpg[Q=95]" 5 5) ;;
      sharpen) ours=("$probe" pixel SharpenImage "$work/$p.jpg" "$work/o.jpg")
               theirs=(vips conv "$work/$p.jpg" "$work/v.jpg[Q=95]" "$work/sharpen.mat" --precision integer) ;;
    esac
    "${ours[@]}" >/dev/null 2>&1; "${theirs[@]}" >/dev/null 2>&1  # warm the file cache
    a=(); b=()
    for _ in $(seq "$reps"); do
      a+=("$(seconds "${ours[@]}")")
      b+=("$(seconds "${theirs[@]}")")
    done
    ma=$(printf '%s\n' "${a[@]}" | median); mb=$(printf '%s\n' "${b[@]}" | median)
    printf '%-9s %-8s %9.0fms %9.0fms %7.2fx\n' "$p" "$work_name" "$(echo "$ma * 1000" | bc)" \
      "$(echo "$mb * 1000" | bc)" "$(echo "scale=3; $mb / $ma" | bc)"
  done
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
