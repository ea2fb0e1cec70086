#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Vorlane 98 need, when any
# of them is missing. Works as root or through sudo. Packages are installed without their
# recommends, so whatever a tool needs only by recommendation is listed here by name.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libjpeg-dev
  libhunspell-dev
  hunspell-en-us hunspell-en-gb hunspell-es hunspell-it hunspell-fr hunspell-de-de
  hunspell-nl hunspell-sv
  libmythes-dev mythes-en-us mythes-en-au
  fonts-liberation
  # Puzzles as JSON documents are read and written with nlohmann-json.
  nlohmann-json3-dev
  # The tests read exported pages back: pdftotext/pdftoppm (and the data poppler recommends),
  # wmf2svg, which draws no text without the URW fonts that libwmf recommends, and
  # rsvg-convert for SVG pages.
  poppler-utils poppler-data
  libwmf-bin fonts-urw-base35
  librsvg2-bin
  # vorlane print hands pages to CUPS through lp and lists printers with lpstat.
  cups-client
  # The user manual and other documents open through the desktop's xdg-open.
  xdg-utils
  # The command line tests give the tool a terminal through script, and read its JSON
  # documents back with Python's json module.
  bsdutils python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
