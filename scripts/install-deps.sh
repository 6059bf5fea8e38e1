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
  zlib1g-dev libjpeg-dev
  libgtest-dev libgmock-dev libbenchmark-dev libvips-dev libhwy-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth x11-utils xdotool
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
# from the npm registry at the version its lock file pins.
install_browser_driver() {
  local here="${BASH_SOURCE[0]%/*}" dir
  [ "$here" = "${BASH_SOURCE[0]}" ] && here=.
  dir="$(cd "$here/.." && pwd)/e2e/action-page"
  if [ -f "$dir/package-lock.json" ] && [ ! -d "$dir/node_modules/playwright-core" ] &&
     command -v npm >/dev/null 2>&1; then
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
