#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, only those that are missing; never upgrades.
# Then fetches the Montserrat fonts (not packaged by Debian) into the user's cache folder, where
# the build embeds them from (CMake variable OMBREL_FONTS_DIR).
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config juce-modules-source fst-dev
          libgtest-dev libbenchmark-dev xvfb xauth openbox ccache fonts-noto-mono
          libcurl4-openssl-dev libx11-dev libxtst-dev locales python3 nodejs npm)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

# A node and npm that came from elsewhere serve as well as Debian's.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
    filtered=()
    for p in "${missing[@]}"; do
        [ "$p" = nodejs ] || [ "$p" = npm ] || filtered+=("$p")
    done
    missing=("${filtered[@]}")
fi

if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo_cmd=(sudo)
    fi

    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Montserrat Regular and Bold, SIL Open Font License 1.1, from the npm registry. The package and
# both font files are checked against the checksums below before anything is used.
montserrat_package="@expo-google-fonts/montserrat"
montserrat_version="0.4.2"
montserrat_tarball="expo-google-fonts-montserrat-${montserrat_version}.tgz"
montserrat_tarball_sha256="27dfd624c74ba3240597a643d580ea8fe043eda17aceeee50364e08d542cd78e"
montserrat_regular_sha256="ef9cf99f0175bef530b88934bd904fcf56f773cec6fd4dfb8ccaf7ce2bbd395e"
montserrat_bold_sha256="7fa93d7daa5c2f881a6727229c211782de6b76008fbd6346b3d7664e8fc83f43"
montserrat_licence_sha256="8b7141c03fa4f8d44e6345d5d4931709290f0f67875e452e95ac1fd3a027802e"

cache="${XDG_CACHE_HOME:-$HOME/.cache}/ombrel-deps"
fonts="$cache/fonts"

sha_matches() {
    [ -f "$1" ] && [ "$(sha256sum "$1" | cut -d' ' -f1)" = "$2" ]
}

if sha_matches "$fonts/Montserrat-Regular.ttf" "$montserrat_regular_sha256" \
   && sha_matches "$fonts/Montserrat-Bold.ttf" "$montserrat_bold_sha256" \
   && sha_matches "$fonts/OFL.txt" "$montserrat_licence_sha256"; then
    exit 0
fi

mkdir -p "$cache/npm"
if ! sha_matches "$cache/npm/$montserrat_tarball" "$montserrat_tarball_sha256"; then
    rm -f "$cache/npm/$montserrat_tarball"
    echo "Fetching ${montserrat_package}@${montserrat_version}"
    (cd "$cache/npm" && npm pack --silent --cache "$cache/npm-cache" \
        "${montserrat_package}@${montserrat_version}" >/dev/null)
fi

if ! sha_matches "$cache/npm/$montserrat_tarball" "$montserrat_tarball_sha256"; then
    echo "error: $cache/npm/$montserrat_tarball does not have the expected checksum" >&2
    rm -f "$cache/npm/$montserrat_tarball"
    exit 1
fi

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
tar -xzf "$cache/npm/$montserrat_tarball" -C "$unpacked" \
    package/400Regular/Montserrat_400Regular.ttf package/700Bold/Montserrat_700Bold.ttf package/LICENSE_FONT

for check in "400Regular/Montserrat_400Regular.ttf $montserrat_regular_sha256" \
             "700Bold/Montserrat_700Bold.ttf $montserrat_bold_sha256" \
             "LICENSE_FONT $montserrat_licence_sha256"; do
    set -- $check
    if ! sha_matches "$unpacked/package/$1" "$2"; then
        echo "error: $1 in $montserrat_tarball does not have the expected checksum" >&2
        exit 1
    fi
done

mkdir -p "$fonts"
cp "$unpacked/package/400Regular/Montserrat_400Regular.ttf" "$fonts/Montserrat-Regular.ttf"
cp "$unpacked/package/700Bold/Montserrat_700Bold.ttf" "$fonts/Montserrat-Bold.ttf"
cp "$unpacked/package/LICENSE_FONT" "$fonts/OFL.txt"
echo "Montserrat fonts in $fonts"
