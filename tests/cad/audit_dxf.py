# SPDX-License-Identifier: GPL-3.0-or-later
"""Audits DXF files with ezdxf (Debian's python3-ezdxf), an independent reader: loads each as
`python3 -m ezdxf audit` does (its recovering loader, which repairs what it can as it reads),
and prints one line per file, "NAME: E errors, F fixes", with each error and fix below it.
Exits 1 when any file has an error or needed a fix, 2 when ezdxf cannot be loaded."""
import sys

try:
    from ezdxf import recover
except ImportError as error:
    print(f"ezdxf is missing (python3-ezdxf): {error}")
    sys.exit(2)

failed = False
for path in sys.argv[1:]:
    doc, auditor = recover.readfile(path)
    print(f"{path}: {len(auditor.errors)} errors, {len(auditor.fixes)} fixes")
    for entry in auditor.errors:
        print(f"  error: {entry.message}")
    for entry in auditor.fixes:
        print(f"  fixed: {entry.message}")
    failed = failed or auditor.has_errors or auditor.has_fixes
sys.exit(1 if failed else 0)
