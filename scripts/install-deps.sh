#!/usr/bin/env bash
# Installs the cross toolchain, Wine, Xvfb, GoogleTest sources and clang-format from Debian packages.
# Silent when everything is already present.
set -euo pipefail

packages=(cmake make g++-mingw-w64-i686 wine wine32:i386 xvfb xauth googletest imagemagick x11-utils clang-format)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "error: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo_cmd[@]}" dpkg --add-architecture i386
    "${sudo_cmd[@]}" apt-get update -qq
elif [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*i386*Packages*' -print -quit 2>/dev/null)" ]; then
    "${sudo_cmd[@]}" apt-get update -qq
fi
if ! "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
