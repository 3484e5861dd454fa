#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file includes from a layer it may not, naming the file, the line, the
# include and the rule. The rules are the table of layers in docs/ARCHITECTURE.md, read here,
# so the document and the check cannot drift apart:
#   layer            the files of the layer: `folder/` (everything below it) or `folder/Name.*`
#                    (a glob of file names); a file belongs to the most specific entry that
#                    holds it, a file name before a folder, a deeper folder before its parent
#   may include      the layers (by any entry of their first column) whose files this one may
#                    include, besides its own; "anything", or none
#   Qt headers       the Qt modules (`QtCore`, `QtGui`...) whose headers it may include; "any",
#                    or none
#   library headers  the headers of the libraries it may include (`csv.h`, `dl_*.h`); "any",
#                    or none. Every header named in this column is a library's: a layer that does
#                    not name it may not include it. Other system headers are free to all.
# A file that no layer holds, and a layer that holds no file, are faults too: a new folder is
# placed in the table before its first file passes.
#
# Usage: scripts/check-layers.sh [ROOT]   (ROOT: a copy of the tree; default this one)
# The Qt module of a header comes from the installed Qt headers (qmake6 -query, or
# LINER_QT_HEADERS=DIR).
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
doc=docs/ARCHITECTURE.md
[ -f "$root/$doc" ] || { echo "check-layers: no $doc in $root" >&2; exit 2; }

qt=${LINER_QT_HEADERS:-$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || true)}
if [ ! -d "$qt" ]; then
  qt=$(ls -d /usr/include/*/qt6 /usr/include/qt6 2>/dev/null | head -n 1 || true)
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# "QPainter<TAB>QtGui": each public header of each module.
: >"$scratch/qt"
if [ -n "$qt" ] && [ -d "$qt" ]; then
  find "$qt"/ -mindepth 2 -maxdepth 2 ! -type d -printf '%f\t%h\n' |
    sed 's#\t.*/#\t#' >"$scratch/qt"
fi

# The sources: the tree's own files (git), or every file of a copy that is not a build.
if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null || true)" = "$root" ]; then
  git -C "$root" ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' >"$scratch/files"
else
  (cd "$root" && find . \( -name 'build*' -o -name '.?*' \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##') >"$scratch/files"
fi
LC_ALL=C sort -u -o "$scratch/files" "$scratch/files"

status=0
report=$(awk -v root="$root" -v doc="$doc" -v qtfile="$scratch/qt" -v listfile="$scratch/files" '
function trim(s) {
  sub(/^[ \t]+/, "", s)
  sub(/[ \t]+$/, "", s)
  return s
}
# The `quoted` words of a cell into arr[1..n]; returns n.
function words(cell, arr,   n) {
  n = 0
  while (match(cell, /`[^`]+`/)) {
    arr[++n] = substr(cell, RSTART + 1, RLENGTH - 2)
    cell = substr(cell, RSTART + RLENGTH)
  }
  return n
}
# A glob of a file name (only * is special) as an anchored regular expression.
function globre(g,   i, c, r) {
  r = "^"
  for (i = 1; i <= length(g); i++) {
    c = substr(g, i, 1)
    if (c == "*") r = r "[^/]*"
    else if (c ~ /[A-Za-z0-9_\/-]/) r = r c
    else r = r "[" c "]"
  }
  return r "$"
}
# The row of the layer that holds path, 0 if none.
function layerof(path,   i, best, score, s) {
  best = 0
  score = -1
  for (i = 1; i <= npat; i++) {
    if (patdir[i]) {
      if (index(path, pat[i]) != 1) continue
      s = length(pat[i])
    } else {
      if (path !~ patre[i]) continue
      s = 100000 + length(pat[i])
    }
    if (s > score) {
      score = s
      best = patrow[i]
    }
  }
  return best
}
# a/b/../c and ./ resolved.
function normal(path,   n, part, i, out, m) {
  n = split(path, part, "/")
  m = 0
  for (i = 1; i <= n; i++) {
    if (part[i] == "." || part[i] == "") continue
    if (part[i] == ".." && m > 0) { m--; continue }
    out[++m] = part[i]
  }
  path = ""
  for (i = 1; i <= m; i++) path = path (i > 1 ? "/" : "") out[i]
  return path
}
function dirof(path) {
  if (path !~ /\//) return ""
  sub(/\/[^\/]*$/, "", path)
  return path
}
function fault(text) {
  print text
  faults++
}
function allowedlist(r,   s, j) {
  s = ""
  for (j = 1; j <= nrows; j++) if ((r, j) in allowed) s = s (s == "" ? "" : " ") name[j]
  return s == "" ? "nothing but its own files" : s
}
function qtmodule(header,   first) {
  if (header ~ /\//) {
    first = header
    sub(/\/.*/, "", first)
    if (first in qtdirs) return first
    return ""
  }
  if (header in qtof) return qtof[header]
  if (!qtknown && header ~ /^Q[A-Za-z0-9]+$/) return "Qt"
  return ""
}

# The table of layers: the first table whose header has "layer" and "may include".
!done && /^\|/ {
  n = split($0, cell, "|")
  if (!intable) {
    for (k = 2; k < n; k++) {
      h = tolower(trim(cell[k]))
      if (h == "layer") cl = k
      else if (h == "may include") ci = k
      else if (h == "qt headers") cq = k
      else if (h == "library headers") cb = k
    }
    if (cl && ci && cq && cb) intable = 1
    else cl = ci = cq = cb = 0
    next
  }
  if ($0 ~ /^[| :-]+$/) next
  r = ++nrows
  line[r] = FNR
  m = words(cell[cl], w)
  if (m == 0) {
    print doc ":" FNR ": a layer without a `folder/` or `file`"
    bad = 1
  }
  for (j = 1; j <= m; j++) {
    if (j == 1) name[r] = w[j]
    pat[++npat] = w[j]
    patrow[npat] = r
    patdir[npat] = (w[j] ~ /\/$/)
    patre[npat] = globre(w[j])
    byname[w[j]] = r
  }
  if (tolower(cell[ci]) ~ /anything/) anyinclude[r] = 1
  else includes[r] = cell[ci]
  if (tolower(trim(cell[cq])) == "any") anyqt[r] = 1
  m = words(cell[cq], w)
  for (j = 1; j <= m; j++) qtok[r, w[j]] = 1
  qtnames[r] = m ? trim(cell[cq]) : ""
  gsub(/`/, "", qtnames[r])
  if (tolower(trim(cell[cb])) == "any") anylib[r] = 1
  m = words(cell[cb], w)
  for (j = 1; j <= m; j++) {
    if (!(w[j] in libindex)) {
      libindex[w[j]] = ++nlib
      lib[nlib] = w[j]
      libre[nlib] = globre(w[j])
    }
    libok[r, libindex[w[j]]] = 1
  }
  next
}
!done && intable { done = 1 }

END {
  if (!nrows) {
    print doc ": no table of layers (a table with the columns layer, may include, Qt headers, library headers)"
    exit 2
  }
  for (r = 1; r <= nrows; r++) {
    m = words(includes[r], w)
    for (j = 1; j <= m; j++) {
      if (!(w[j] in byname)) {
        print doc ":" line[r] ": `" w[j] "`, which " name[r] " may include, is no layer of the table"
        bad = 1
      } else allowed[r, byname[w[j]]] = 1
    }
  }
  if (bad) exit 2

  while ((getline entry < qtfile) > 0) {
    split(entry, qe, "\t")
    if (!(qe[1] in qtof)) qtof[qe[1]] = qe[2]
    qtdirs[qe[2]] = 1
    qtknown = 1
  }
  nfiles = 0
  while ((getline f < listfile) > 0) file[++nfiles] = f
  for (i = 1; i <= nfiles; i++) exists[file[i]] = 1

  for (i = 1; i <= nfiles; i++) {
    f = file[i]
    L = layerof(f)
    if (!L) {
      fault(f ": no layer of " doc " holds this file (give its folder a row in the table of layers)")
      continue
    }
    used[L] = 1
    path = root "/" f
    ln = 0
    while ((getline text < path) > 0) {
      ln++
      if (text !~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) continue
      s = text
      sub(/^[ \t]*#[ \t]*include[ \t]*/, "", s)
      quoted = (substr(s, 1, 1) == "\"")
      s = substr(s, 2)
      end = index(s, quoted ? "\"" : ">")
      if (!end) continue
      h = substr(s, 1, end - 1)
      shown = quoted ? "\"" h "\"" : "<" h ">"
      target = ""
      if (h in exists) target = h
      else if (quoted && (normal(dirof(f) "/" h) in exists)) target = normal(dirof(f) "/" h)
      if (target != "") {
        includesseen++
        T = layerof(target)
        if (!T || T == L || anyinclude[L] || ((L, T) in allowed)) continue
        fault(f ":" ln ": #include " shown ": " name[L] " may not include " name[T] \
              " (" name[L] " may include " allowedlist(L) ")")
        continue
      }
      q = qtmodule(h)
      if (q != "") {
        if (anyqt[L] || ((L, q) in qtok)) continue
        if (qtnames[L] == "")
          fault(f ":" ln ": #include " shown ": " name[L] " may include no Qt header (this one is " q ")")
        else
          fault(f ":" ln ": #include " shown ": " name[L] " may include Qt headers of " qtnames[L] \
                " only, not of " q)
        continue
      }
      for (k = 1; k <= nlib; k++) {
        if (h !~ libre[k] || anylib[L] || ((L, k) in libok)) continue
        fault(f ":" ln ": #include " shown ": " name[L] " may not include the library header " \
              lib[k] " (only the layers that name it in the table)")
        break
      }
    }
    close(path)
  }
  for (r = 1; r <= nrows; r++)
    if (!(r in used))
      fault(doc ":" line[r] ": the layer " name[r] " holds no file: the table is out of date")
  if (faults) {
    print faults " fault" (faults == 1 ? "" : "s") " against the table of layers in " doc
    exit 1
  }
  print "layers: " nfiles " files, " includesseen " includes of the project'"'"'s own files, as the table of " doc " allows"
}
' "$root/$doc") || status=$?
if [ "$status" -ne 0 ]; then
  echo "$report" >&2
  exit "$status"
fi
echo "$report"
