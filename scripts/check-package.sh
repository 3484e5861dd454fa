#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package `make package` built: lintian --pedantic says nothing, the two
# programs and the render module are built hardened, and no maintainer script calls ldconfig
# (the module lies in a private folder, which the dynamic linker never searches).
# Usage: scripts/check-package.sh DEB
#
# hardening-check is asked about PIE, the stack protector, FORTIFY, RELRO and BIND_NOW, the
# features Debian 12's dpkg-buildflags gives with hardening=+all; not about control flow
# integrity (-fcf-protection, which Debian 12's toolchain does not build with; its own programs
# fail that check too). The module is not asked about FORTIFY: it was compiled with it as
# everything is, but each of its calls to the functions FORTIFY guards (memcpy, memmove,
# memset) is either proved safe at compile time or has a destination of unknown size, so none
# became a checked call, and hardening-check reads "only unprotected functions found" as a
# failure (the false alarm its manual describes).
set -euo pipefail
deb=${1:?usage: check-package.sh DEB}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# lintian warns that it runs as root on its standard error; its tags go to standard output.
tags=$(lintian --pedantic "$deb" 2>/dev/null)
if [ -n "$tags" ]; then
  echo "check-package: lintian --pedantic:"$'\n'"$tags" >&2
  exit 1
fi

dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/control"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
module=$work/root/usr/lib/$multiarch/liner-calc/liner-calc-render.so
hardening-check --nocfprotection "$work/root/usr/bin/liner-calculator" \
  "$work/root/usr/bin/liner-calc"
hardening-check --nocfprotection --nofortify "$module"

for script in "$work"/control/*; do
  if grep -q ldconfig "$script"; then
    echo "check-package: $(basename "$script") calls ldconfig" >&2
    exit 1
  fi
done
echo "check-package: lintian silent, the programs and the module hardened, no ldconfig"
