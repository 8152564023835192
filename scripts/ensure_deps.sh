#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are
# missing, with one quiet apt-get. Works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-translations-l10n
  # Sound buttons play through Qt Multimedia's audio sink.
  qt6-multimedia-dev
  # The OpenGL back buffer of traced pictures (QOpenGLFramebufferObject).
  libqt6opengl6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev
  fonts-noto-cjk fonts-liberation2 fonts-dejavu-core
  poppler-utils
  # Sketches saved as pictures are enhanced metafiles written with libuemf;
  # the tests read them back with emf2svg-conv. Metafile pictures in documents
  # are drawn through libemf2svg.
  libuemf-dev emf2svg libemf2svg-dev
  # The browser test opens exported web pages in headless Chromium, driven from node.
  chromium chromium-driver nodejs
)
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
# npm comes with some builds of nodejs; Debian's own nodejs needs its npm package.
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null; then sudo_cmd=(sudo); else
    echo "quillory: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive bash -c \
  "apt-get update -qq && apt-get install -y -qq --no-install-recommends ${missing[*]} >/dev/null"
