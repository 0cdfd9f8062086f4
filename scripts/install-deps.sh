#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, only those that are missing; never upgrades.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config juce-modules-source fst-dev
          libgtest-dev libbenchmark-dev xvfb xauth ccache fonts-noto-mono
          libcurl4-openssl-dev python3)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
