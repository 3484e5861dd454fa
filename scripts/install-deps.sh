#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the project needs, where they are missing. Every name is a real
# package (a virtual name is never reported as installed and would be asked for on every run).
#   scripts/install-deps.sh run    what building and starting the window needs (make run)
#   scripts/install-deps.sh test   that and the rest: liner-calc, the desktop data, the tests,
#                                  the sanitizer and fuzz builds, the benchmarks (make test,
#                                  make bench, make package...), the comma-decimal locale
#                                  the locale test runs under and the Japanese one liner-calc's
#                                  messages are tested under
#   scripts/install-deps.sh        the same as test (what a bare `make` needs)
set -euo pipefail

# The window: the compiler and build tools, Qt's widgets (the dev package brings the platform
# plug-ins), the SVG plug-in that draws the window's icon, libdxflib for the CAD export, the
# fonts the controls name and Qt's Japanese texts for the dialog buttons, nlohmann-json for the
# design files, libcsv for the shop's bend tables; dpkg-buildflags (dpkg-dev) for Debian's build
# flags, which the window is built with too.
run_packages=(
  cmake ninja-build g++ make dpkg-dev
  qt6-base-dev libgl-dev libqt6svg6
  libdxflib-dev nlohmann-json3-dev libcsv-dev
  fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n
)

test_packages=(
  gettext libc-l10n  # liner-calc's Japanese catalogue (xgettext, msgfmt), the system's error texts
  bash-completion pkgconf  # liner-calc's completion: its folder, and its test's functions
  qt6-svg-dev man-db file desktop-file-utils appstream  # icons, manual pages, metainfo
  lintian devscripts                             # make package: lintian, hardening-check
  shared-mime-info libxml2-utils libfile-mimeinfo-perl xdg-utils  # the design file's type
  libgtest-dev libgmock-dev                      # the tests
  locales                                        # the de_DE locale of the locale test
  poppler-utils                                  # the report's PDF in the tests
  clang-format-14 clang-tidy-14                  # make check
  clang-14 libclang-rt-14-dev                    # the fuzz build
  libbenchmark-dev                               # make bench
  python3-ezdxf                                  # an independent reader's audit of the DXF files
  time  # /usr/bin/time, for bench/csv_memory_sweep.py
  libx11-dev libxtst-dev xvfb xdotool openbox hyperfine  # bench/ key-to-pixel and start-up
  valgrind                                       # bench/window-steps: callgrind's header
  imagemagick  # import: screenshots of the window under Xvfb
)

case "${1:-all}" in
  run) packages=("${run_packages[@]}") ;;
  test | all) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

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
if [ "${1:-all}" != run ] && ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  echo "Generating the locale de_DE.UTF-8"
  "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

# liner-calc speaks Japanese under ja_JP.UTF-8; its tests run it there.
if [ "${1:-all}" != run ] && ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
  echo "Generating the locale ja_JP.UTF-8"
  "${sudo[@]}" localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
