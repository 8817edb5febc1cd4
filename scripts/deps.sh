#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing; the package index is
# refreshed only when something has to be installed. `deps.sh fuzz` and `deps.sh sanitize` also install
# what the fuzz targets and the sanitized suite need: clang with its libFuzzer and sanitizer runtimes,
# and llvm-symbolizer for readable reports.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          libboost-dev fonts-liberation2)
if [ "${1:-}" = fuzz ] || [ "${1:-}" = sanitize ]; then
  packages+=(clang libclang-rt-dev llvm)
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
