#!/usr/bin/env bash
# Runs the set-up scripts against fakes of the tools they call, so nothing is installed,
# built or fetched: install-deps.sh as an ordinary user with a package missing, and run.sh
# with and without a display (without one it only sets up, which brings xvfb-run, and stops).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bash_bin="$(command -v bash)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expect_contains() { # name, text, wanted
  if [[ "$2" != *"$3"* ]]; then fail "$1: output lacks \"$3\"; it was:"$'\n'"$2"; fi
}

# fake <dir> <name> <body>: a /bin/sh script, so it runs whatever PATH the caller has.
fake() {
  mkdir -p "$1"
  printf '#!/bin/sh\n%s\n' "$3" >"$1/$2"
  chmod 755 "$1/$2"
}

# ---- install-deps.sh as an ordinary user ---------------------------------------------
# It runs with a PATH holding only the fakes and the two real tools it needs, so a sudo
# installed on this machine stays out of sight. dpkg-query reports every package installed
# except those named in $work/missing; apt-get and sudo only record how they were called.
deps="$work/deps"
mkdir -p "$deps/bin" "$deps/sudo-bin"
cp "$root/scripts/install-deps.sh" "$deps/"
ln -s "$(command -v grep)" "$deps/bin/grep"
ln -s "$(command -v id)" "$deps/bin/id"
: >"$deps/calls"
chmod 666 "$deps/calls"
# shellcheck disable=SC2016 # expanded by the fake, not here
fake "$deps/bin" dpkg-query '
for p; do :; done
while read -r m; do
  if [ "$m" = "$p" ]; then echo "dpkg-query: no packages found matching $p" >&2; exit 1; fi
done <'"$work"'/missing
printf "install ok installed"'
fake "$deps/bin" apt-get 'echo "apt-get $*" >>'"$deps"'/calls'
fake "$deps/sudo-bin" sudo 'echo "sudo $*" >>'"$deps"'/calls'

# Become an unprivileged user when running as root (as CTest does in CI); where that is not
# possible, a fake id makes the script believe it is one.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv >/dev/null 2>&1 && id nobody >/dev/null 2>&1 &&
     setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups true 2>/dev/null; then
    as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  else
    rm "$deps/bin/id"
    fake "$deps/bin" id 'echo 1000'
  fi
fi

# run_deps <missing packages> <extra PATH dir or ""> ; sets deps_out and deps_rc
run_deps() {
  tr ' ' '\n' <<<"$1" >"$work/missing"
  : >"$deps/calls"
  local path="$deps/bin"
  if [ -n "$2" ]; then path="$path:$2"; fi
  deps_rc=0
  deps_out="$("${as_user[@]}" env -i PATH="$path" "$bash_bin" "$deps/install-deps.sh" 2>&1)" ||
    deps_rc=$?
}

run_deps "" ""
if [ "$deps_rc" -ne 0 ] || [ -n "$deps_out" ] || [ -s "$deps/calls" ]; then
  fail "install-deps, all present: rc=$deps_rc, output \"$deps_out\", calls \"$(cat "$deps/calls")\""
fi

run_deps "xauth libvips-dev" ""
if [ "$deps_rc" -eq 0 ] || [ "$deps_rc" -eq 127 ]; then
  fail "install-deps, no sudo: exit code $deps_rc, wanted a failure other than 127"
fi
expect_contains "install-deps, no sudo" "$deps_out" "not installed: libvips-dev xauth"
expect_contains "install-deps, no sudo" "$deps_out" \
  "apt-get update && apt-get install -y --no-install-recommends libvips-dev xauth"
if [[ "$deps_out" == *"command not found"* || "$deps_out" == *cmake* ]]; then
  fail "install-deps, no sudo: unexpected output: $deps_out"
fi
if [ -s "$deps/calls" ]; then fail "install-deps, no sudo: ran $(cat "$deps/calls")"; fi

run_deps "xauth" "$deps/sudo-bin"
if [ "$deps_rc" -ne 0 ]; then fail "install-deps, with sudo: exit code $deps_rc: $deps_out"; fi
expected_calls="sudo apt-get update -qq
sudo apt-get install -y -qq --no-install-recommends xauth"
if [ "$(cat "$deps/calls")" != "$expected_calls" ]; then
  fail "install-deps, with sudo: calls were \"$(cat "$deps/calls")\""
fi

# ---- run.sh with and without a display -----------------------------------------------
# A copy of run.sh beside fake set-up scripts and a fake program, each recording its start.
app="$work/app"
mkdir -p "$app/scripts" "$app/build/bin"
cp "$root/scripts/run.sh" "$app/scripts/"
fake "$app/scripts" install-deps.sh 'echo install-deps >>'"$app"'/calls'
fake "$app/scripts" build.sh 'echo build >>'"$app"'/calls'
fake "$app/build/bin" kolvane 'echo kolvane >>'"$app"'/calls'

# name | display variables | expected exit code | expected calls
run_cases=(
  "no display||1|install-deps"
  "empty DISPLAY|DISPLAY=|1|install-deps"
  "X display|DISPLAY=:99|0|install-deps build kolvane"
  "Wayland display|WAYLAND_DISPLAY=wayland-0|0|install-deps build kolvane"
)
for row in "${run_cases[@]}"; do
  IFS='|' read -r name vars want_rc want_calls <<<"$row"
  : >"$app/calls"
  rc=0
  # shellcheck disable=SC2086 # $vars is zero or one VAR=value word
  out="$(cd "$app" && env -i PATH=/usr/bin:/bin $vars "$bash_bin" scripts/run.sh 2>&1)" || rc=$?
  calls="$(tr '\n' ' ' <"$app/calls")"
  if [ "$rc" -ne "$want_rc" ] || [ "${calls% }" != "$want_calls" ]; then
    fail "run.sh, $name: exit code $rc, calls \"${calls% }\"; output: $out"
  fi
  if [ "$want_rc" -ne 0 ]; then
    expect_contains "run.sh, $name" "$out" "desktop application and needs a graphical session"
    expect_contains "run.sh, $name" "$out" "xvfb-run -a bash scripts/run.sh"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "set-up scripts: all checks passed"
