#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the program named by HELP2MAN_PROGRAM with the given option and hands its output to
# help2man in the form help2man reads a usage block in: a synopsis wrapped over several lines is
# joined into one line, and each further synopsis line begins "  or:".
set -eu
"$HELP2MAN_PROGRAM" "$@" | awk '
  BEGIN { usage = 0 }
  /^Usage: / { usage = 1; line = $0; next }
  usage && /^[ \t]*$/ { print line; usage = 0; print; next }
  usage && /^[ \t]+\[/ { sub(/^[ \t]+/, " "); line = line $0; next }
  usage && /^[ \t]+[^ \t\[]/ { print line; sub(/^[ \t]+/, ""); line = "  or:  " $0; next }
  usage { print line; line = $0; next }
  { print }
  END { if (usage) print line }
'
