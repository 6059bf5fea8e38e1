#!/usr/bin/env bash
# Builds and runs the libFuzzer target of the page-file readers with clang, apart from
# the main build (which may use another compiler):
#   run-fuzz.sh build <out-dir>            compile the target into <out-dir>
#   run-fuzz.sh run <out-dir> [seconds]    build if needed, then fuzz (60 s by default)
# Exits 77 (a skipped test for CTest) when clang or libFuzzer is not installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
mode="${1:-run}"
out="${2:-$root/build-fuzz}"
seconds="${3:-60}"
out="$(mkdir -p "$out" && cd "$out" && pwd)"
cd "$root"

# Without clang the build step says so and succeeds (the main build goes on); the run
# step exits 77, which CTest reports as a skipped test.
skip() {
  echo "SKIPPED: $*"
  echo "Install clang and libclang-rt-14-dev (scripts/install-deps.sh) to fuzz the page-file readers."
  if [ "$mode" = build ]; then exit 0; fi
  exit 77
}

cxx="$(command -v clang++ || true)"
[ -n "$cxx" ] || skip "clang++ is not installed, so the page-file fuzz target cannot be built"
pkg-config --exists Qt6Core Qt6Gui || skip "the Qt 6 development files are not found by pkg-config"
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(ccache); fi

# The sources the target needs: the page-file readers and what they stand on.
sources=(
  tests/fuzz/PageFileFuzz.cpp
  src/pagefile/PageContainer.cpp src/pagefile/CompositeFile.cpp src/pagefile/PageReset.cpp
  src/page/Page.cpp src/page/CollageGraphic.cpp src/page/MoveUndo.cpp
  src/page/WorkingFolder.cpp
  src/base/Conversions.cpp src/base/Numbers.cpp src/base/Alerts.cpp src/base/FolderOps.cpp
  src/base/Preferences.cpp src/base/PrefValues.cpp src/base/TextFiles.cpp
  src/base/AppContext.cpp
  src/platform/Errors.cpp src/platform/ImageClamp.cpp src/platform/OpenForms.cpp src/pixels/Bitmap.cpp src/pixels/JpegFiles.cpp src/pixels/PngDecoder.cpp
  src/pixels/PixelThreads.cpp
)
flags=(-std=c++20 -g -O1 -fPIC -fsanitize=address -DQT_NO_KEYWORDS -DKOLVANE_VERSION_TEXT=\"fuzz\"
       -I"$root/src" $(pkg-config --cflags Qt6Core Qt6Gui))
binary="$out/pagefile_fuzz"

build() {
  mkdir -p "$out/obj"
  # libFuzzer itself must be there: a one-line target shows it.
  echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' \
    > "$out/probe.cpp"
  "$cxx" -fsanitize=fuzzer "$out/probe.cpp" -o "$out/probe" >/dev/null 2>&1 \
    || skip "clang cannot link libFuzzer (-fsanitize=fuzzer)"
  rm -f "$binary"
  local objects=() pids=() failed=0
  for src in "${sources[@]}"; do
    local obj="$out/obj/$(echo "$src" | tr '/' '_').o"
    objects+=("$obj")
    "${launcher[@]}" "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link -c "$root/$src" -o "$obj" &
    pids+=($!)
    if [ ${#pids[@]} -ge 4 ]; then wait "${pids[0]}" || failed=1; pids=("${pids[@]:1}"); fi
  done
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
  [ "$failed" = 0 ] || return 1
  "$cxx" -fsanitize=fuzzer,address "${objects[@]}" -o "$binary" \
    $(pkg-config --libs Qt6Core Qt6Gui libdeflate) -ljpeg || return 1
}

# True when the target is missing or older than one of its sources.
stale() {
  [ -x "$binary" ] || return 0
  for src in "${sources[@]}" src/pagefile/*.h src/page/*.h src/base/*.h; do
    [ "$src" -nt "$binary" ] && return 0
  done
  return 1
}

case "$mode" in
  build)
    # A target that does not build fails its test, not everyone's build.
    if ! build; then
      echo "The page-file fuzz target did not build; the test Fuzz.PageFileReaders will fail."
    fi
    ;;
  run)
    if stale && ! build; then
      echo "FAILED: the page-file fuzz target does not build (see the messages above)." >&2
      exit 1
    fi
    corpus="$out/corpus"
    rm -rf "$corpus" && mkdir -p "$corpus"
    # The corpus starts from the tests' page files and settings texts.
    find "$root/tests/data/pagefile" -type f -exec cp {} "$corpus/" \; 2>/dev/null || true
    cd "$out"
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 "$binary" "$corpus" \
      -max_total_time="$seconds" -max_len=131072 -rss_limit_mb=2048 -timeout=10 \
      -print_final_stats=1
    ;;
  *) echo "usage: run-fuzz.sh build|run <out-dir> [seconds]" >&2; exit 2 ;;
esac
