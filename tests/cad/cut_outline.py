# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads DXF files with ezdxf (Debian's python3-ezdxf), an independent reader, as a nesting
program would, and prints one line per file: "NAME: VERSION, CUT: N closed of M polylines
(V vertices), BEND: L lines, dubious: D", where dubious counts the entities that repeat another
(the same type, layer and points) or have no length (a line whose ends meet, a polyline
segment of length 0), among the lines and polylines. Exits 1 when a file cannot be read, 2 when ezdxf cannot be loaded."""
import sys

try:
    import ezdxf
except ImportError as error:
    print(f"ezdxf is missing (python3-ezdxf): {error}")
    sys.exit(2)


def points(entity):
    if entity.dxftype() == "LINE":
        return (tuple(entity.dxf.start)[:2], tuple(entity.dxf.end)[:2])
    if entity.dxftype() == "POLYLINE":
        return tuple(tuple(v.dxf.location)[:2] for v in entity.vertices)
    if entity.dxftype() == "LWPOLYLINE":
        return tuple((x, y) for x, y, *_ in entity.get_points())
    return ()


failed = False
for path in sys.argv[1:]:
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as error:
        print(f"{path}: cannot read: {error}")
        failed = True
        continue
    cut = [e for e in doc.modelspace() if e.dxf.layer == "CUT"]
    polylines = [e for e in cut if e.dxftype() in ("POLYLINE", "LWPOLYLINE")]
    closed = [e for e in polylines if e.is_closed]
    vertices = sum(len(points(e)) for e in polylines)
    bends = [e for e in doc.modelspace() if e.dxf.layer == "BEND" and e.dxftype() == "LINE"]
    seen, dubious = set(), 0
    for entity in doc.modelspace():
        pts = points(entity)
        if not pts:
            continue  # arcs, circles and texts are no nesting program's
        key = (entity.dxftype(), entity.dxf.layer, pts)
        ring = list(pts) + ([pts[0]] if pts and getattr(entity, "is_closed", False) else [])
        if key in seen or any(a == b for a, b in zip(ring, ring[1:])):
            dubious += 1
        seen.add(key)
    print(f"{path}: {doc.dxfversion}, CUT: {len(closed)} closed of {len(polylines)} polylines "
          f"({vertices} vertices), BEND: {len(bends)} lines, dubious: {dubious}")
sys.exit(1 if failed else 0)
