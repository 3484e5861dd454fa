#pragma once
// Reads a DXF document back with libdxflib's own reader, as a CAD program would, keeping the
// header's units, the layer table and every LINE, CIRCLE and ARC with its layer.
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace liner::testing {

struct ReadEntity {
  std::string kind;  // "LINE", "CIRCLE", "ARC"
  std::string layer;
  int colour = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // LINE
  double cx = 0, cy = 0, radius = 0;      // CIRCLE, ARC
  double start = 0, end = 0;              // ARC, degrees
};

class DxfReader : public DL_CreationAdapter {
 public:
  std::map<std::string, int> intVariables;
  std::map<std::string, int> layerColours;  // name -> ACI
  std::vector<std::string> layerOrder;
  std::vector<ReadEntity> entities;

  void setVariableInt(const std::string& key, int value, int) override {
    intVariables[key] = value;
  }
  void addLayer(const DL_LayerData& data) override {
    layerColours[data.name] = attributes.getColor();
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
  // Anything else would be an entity this reader does not expect.
  void addPoint(const DL_PointData&) override { entities.push_back(Start("POINT")); }
  void addPolyline(const DL_PolylineData&) override { entities.push_back(Start("POLYLINE")); }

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
    return e;
  }
};

// False when libdxflib cannot read `text`.
inline bool ReadDxf(const std::string& text, DxfReader& reader) {
  std::stringstream stream(text);
  DL_Dxf dxf;
  return dxf.in(stream, &reader);
}

}  // namespace liner::testing
