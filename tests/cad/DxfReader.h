// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a DXF document back with libdxflib's own reader, as a CAD program would, keeping the
// header's variables, the line types, the layer table and every LINE, CIRCLE, ARC, LWPOLYLINE
// (with its vertices and bulges) and TEXT with its layer.
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace liner::testing {

struct ReadVertex {
  double x = 0, y = 0, bulge = 0;
};

struct ReadEntity {
  std::string kind;  // "LINE", "CIRCLE", "ARC", "POLYLINE" (an LWPOLYLINE too), "TEXT"
  std::string layer;
  int colour = 0;
  std::string lineType;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // LINE; TEXT: x1, y1 its insertion point
  double cx = 0, cy = 0, radius = 0;      // CIRCLE, ARC
  double start = 0, end = 0;              // ARC, degrees
  std::vector<ReadVertex> vertices;       // POLYLINE
  bool closed = false;                    // POLYLINE
  std::string text;                       // TEXT, as the file has it
  double height = 0;                      // TEXT
};

class DxfReader : public DL_CreationAdapter {
 public:
  std::map<std::string, int> intVariables;
  std::map<std::string, std::pair<double, double>> pointVariables;  // x and y
  std::map<std::string, int> layerColours;                          // name -> ACI
  std::map<std::string, std::string> layerLineTypes;                // name -> line type
  std::map<std::string, std::vector<double>> lineTypes;  // name -> dashes (+) and gaps (-)
  std::vector<std::string> layerOrder;
  std::vector<ReadEntity> entities;

  void setVariableInt(const std::string& key, int value, int) override {
    intVariables[key] = value;
  }
  void setVariableVector(const std::string& key, double x, double y, double, int) override {
    pointVariables[key] = {x, y};
  }
  // libdxflib hands over a line type's dashes as it reads them, and the line type at its end.
  void addLinetype(const DL_LinetypeData& data) override {
    lineTypes[data.name] = std::move(dashes_);
    dashes_.clear();
  }
  void addLinetypeDash(double length) override { dashes_.push_back(length); }
  void addLayer(const DL_LayerData& data) override {
    layerColours[data.name] = attributes.getColor();
    layerLineTypes[data.name] = attributes.getLinetype();
    layerOrder.push_back(data.name);
  }
  void addLine(const DL_LineData& d) override {
    ReadEntity e = Start("LINE");
    e.x1 = d.x1, e.y1 = d.y1, e.x2 = d.x2, e.y2 = d.y2;
    entities.push_back(e);
  }
  void addCircle(const DL_CircleData& d) override {
    ReadEntity e = Start("CIRCLE");
    e.cx = d.cx, e.cy = d.cy, e.radius = d.radius;
    entities.push_back(e);
  }
  void addArc(const DL_ArcData& d) override {
    ReadEntity e = Start("ARC");
    e.cx = d.cx, e.cy = d.cy, e.radius = d.radius, e.start = d.angle1, e.end = d.angle2;
    entities.push_back(e);
  }
  void addPolyline(const DL_PolylineData& d) override {
    ReadEntity e = Start("POLYLINE");
    e.closed = (d.flags & 1) != 0;
    entities.push_back(e);
  }
  void addVertex(const DL_VertexData& d) override {
    if (!entities.empty() && entities.back().kind == "POLYLINE")
      entities.back().vertices.push_back({d.x, d.y, d.bulge});
  }
  void addText(const DL_TextData& d) override {
    ReadEntity e = Start("TEXT");
    e.x1 = d.ipx, e.y1 = d.ipy, e.text = d.text, e.height = d.height;
    entities.push_back(e);
  }
  // Anything else would be an entity this reader does not expect.
  void addPoint(const DL_PointData&) override { entities.push_back(Start("POINT")); }
  void addMText(const DL_MTextData&) override { entities.push_back(Start("MTEXT")); }

  std::vector<ReadEntity> On(const std::string& layer) const {
    std::vector<ReadEntity> out;
    for (const ReadEntity& e : entities)
      if (e.layer == layer) out.push_back(e);
    return out;
  }

 private:
  ReadEntity Start(const char* kind) {
    ReadEntity e;
    e.kind = kind;
    e.layer = attributes.getLayer();
    e.colour = attributes.getColor();
    e.lineType = attributes.getLinetype();
    return e;
  }
  std::vector<double> dashes_;
};

// False when libdxflib cannot read `text`.
inline bool ReadDxf(const std::string& text, DxfReader& reader) {
  std::stringstream stream(text);
  DL_Dxf dxf;
  return dxf.in(stream, &reader);
}

}  // namespace liner::testing
