#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Kolvane need.
# Idempotent and quick when everything is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libqt6svg6 qt6-qpa-plugins
  qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libgl-dev libxkbcommon-dev
  libcurl4-openssl-dev qtkeychain-qt6-dev libqrencode-dev zbar-tools
  zlib1g-dev libjpeg-dev libdeflate-dev
  libgtest-dev libgmock-dev libbenchmark-dev libvips-dev libvips-tools libhwy-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth x11-utils xdotool
  desktop-file-utils appstream shared-mime-info
  gnome-keyring dbus dbus-x11 libsecret-tools
  python3-pyftpdlib pure-ftpd openssl php-cli
  clang libclang-rt-14-dev
  chromium nodejs
)
# Debian's nodejs leaves npm to a package of its own; a nodejs that brings its own npm
# (as NodeSource's does) conflicts with it.
if ! command -v npm >/dev/null 2>&1; then packages+=(npm); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The browser tests drive chromium through playwright-core (e2e/action-page), installed
# from the npm registry at the version its lock file pins, again when another version is
# there. The Node.js found is first checked against the driver's engines field, so an old
# Node.js is named here in one line rather than by three browser tests failing late.
install_browser_driver() {
  local here="${BASH_SOURCE[0]%/*}" dir
  [ "$here" = "${BASH_SOURCE[0]}" ] && here=.
  dir="$(cd "$here/.." && pwd)/e2e/action-page"
  [ -f "$dir/package-lock.json" ] && command -v node >/dev/null 2>&1 || return 0
  node - "$dir/package-lock.json" <<'JS' || exit 1
const lock = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));
const driver = lock.packages['node_modules/playwright-core'] || {};
const range = ((driver.engines || {}).node || '').trim();
const m = /^>=\s*(\d+)(?:\.(\d+))?(?:\.(\d+))?$/.exec(range);
if (!m) process.exit(0);  // no lower bound to check
const need = [m[1], m[2] || 0, m[3] || 0].map(Number);
const have = process.versions.node.split('.').map(Number);
for (let i = 0; i < 3; i++) {
  if (have[i] > need[i]) process.exit(0);
  if (have[i] < need[i]) {
    console.error(`The browser tests' driver playwright-core ${driver.version} (e2e/action-page/package-lock.json) needs Node.js ${range}, but ${process.execPath} is ${process.version}.`);
    process.exit(1);
  }
}
JS
  local pinned installed=""
  pinned="$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).packages["node_modules/playwright-core"].version)' "$dir/package-lock.json")"
  if [ -f "$dir/node_modules/playwright-core/package.json" ]; then
    installed="$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).version)' "$dir/node_modules/playwright-core/package.json")"
  fi
  if [ "$installed" != "$pinned" ] && command -v npm >/dev/null 2>&1; then
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  install_browser_driver
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    # Without root or sudo nothing can be installed: say what is missing and what an
    # administrator runs, rather than failing on a missing sudo.
    {
      echo "Kolvane needs Debian packages that are not installed: ${missing[*]}"
      echo "Installing them needs root, and sudo is not available. An administrator runs, as root:"
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
    } >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_browser_driver
