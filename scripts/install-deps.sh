#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need, where they are missing,
# and the comma-decimal locale the locale test runs under. Every name is a real package (a
# virtual name is never reported as installed and would be asked for on every run).
set -euo pipefail

packages=(
  cmake ninja-build g++ make
  qt6-base-dev qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcsv-dev libdxflib-dev
  fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n
  help2man man-db file desktop-file-utils appstream dpkg-dev
  clang-format-14 clang-tidy-14
  locales
  poppler-utils
  python3-ezdxf  # an independent reader's audit of the DXF files (tests/cad)
  time  # /usr/bin/time, for bench/csv_memory_sweep.py
  clang-14 libclang-rt-14-dev
  libx11-dev libxtst-dev xvfb xdotool openbox hyperfine  # bench/ key-to-pixel and start-up
)

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The text services must not depend on the user's locale; a test proves it under de_DE, whose
# decimal separator is a comma.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  echo "Generating the locale de_DE.UTF-8"
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
