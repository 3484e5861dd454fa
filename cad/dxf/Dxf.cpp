#include "cad/dxf/Dxf.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <charconv>
#include <cstdio>

namespace liner {
namespace {

// libdxflib writes through a DL_WriterA, which writes to a file of its own. This one never
// opens a file (the empty name fails to open and nothing else touches the stream) and collects
// the text instead, so that the caller can write it at once and atomically, or to standard
// output. Numbers are written free of the locale, in the shortest form that reads back exactly.
class StringWriter final : public DL_WriterA {
 public:
  StringWriter() : DL_WriterA("", DL_Codes::AC1015) {}

  void dxfReal(int gc, double value) const override {
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    dxfString(gc, error == std::errc{} ? std::string(buffer, end) : std::string("0"));
  }
  void dxfInt(int gc, int value) const override { dxfString(gc, std::to_string(value)); }
  void dxfHex(int gc, int value) const override {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(value));
    dxfString(gc, buffer);
  }
  void dxfString(int gc, const char* value) const override { dxfString(gc, std::string(value)); }
  void dxfString(int gc, const std::string& value) const override {
    // The group code right-aligned in three places, as AutoCAD writes it.
    char code[16];
    std::snprintf(code, sizeof code, "%3d\n", gc);
    text_ += code;
    text_ += value;
    text_ += '\n';
  }

  std::string Take() { return std::move(text_); }

 private:
  mutable std::string text_;
};

DL_Attributes ByLayer(const CadLayer& layer) {
  return DL_Attributes(std::string(layer.name), 256, -1, "BYLAYER", 1.0);
}

}  // namespace

int AciOf(Rgb colour) {
  int best = 1;
  double bestDistance = 1e9;
  for (int i = 1; i <= 255; ++i) {
    double d = 0;
    const double target[3] = {colour.r / 255.0, colour.g / 255.0, colour.b / 255.0};
    for (int k = 0; k < 3; ++k) {
      const double diff = dxfColors[i][k] - target[k];
      d += diff * diff;
    }
    if (d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

std::string DxfOf(const CadDrawing& drawing) {
  DL_Dxf dxf;
  StringWriter w;

  dxf.writeHeader(w);  // opens the header section
  w.dxfString(9, "$INSUNITS");
  w.dxfInt(70, 4);  // millimetres
  w.dxfString(9, "$MEASUREMENT");
  w.dxfInt(70, 1);  // metric
  w.sectionEnd();

  w.sectionTables();
  dxf.writeVPort(w);
  w.tableLinetypes(3);
  dxf.writeLinetype(w, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(w, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(w, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  w.tableEnd();
  w.tableLayers(static_cast<int>(kCadLayers.size()) + 1);
  dxf.writeLayer(w, DL_LayerData("0", 0), DL_Attributes("", 7, -1, "CONTINUOUS", 1.0));
  for (const CadLayer& layer : kCadLayers) {
    dxf.writeLayer(w, DL_LayerData(std::string(layer.name), 0),
                   DL_Attributes("", AciOf(layer.colour), -1, "CONTINUOUS", 1.0));
  }
  w.tableEnd();
  w.tableStyle(1);
  // "Standard" by that name: libdxflib keeps its handle for the dimension style below, which
  // refers to it (any other name leaves that reference unset, different bytes each run).
  dxf.writeStyle(w, DL_StyleData("Standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
  w.tableEnd();
  dxf.writeView(w);
  dxf.writeUcs(w);
  w.tableAppid(1);
  dxf.writeAppid(w, "ACAD");
  w.tableEnd();
  dxf.writeDimStyle(w, 2.5, 0.625, 0.625, 0.625, 2.5);
  dxf.writeBlockRecord(w);
  w.tableEnd();
  w.sectionEnd();

  w.sectionBlocks();
  dxf.writeBlock(w, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(w, "*Model_Space");
  dxf.writeBlock(w, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(w, "*Paper_Space");
  dxf.writeBlock(w, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
  dxf.writeEndBlock(w, "*Paper_Space0");
  w.sectionEnd();

  w.sectionEntities();
  for (const CadEntity& e : drawing.entities) {
    const DL_Attributes attributes = ByLayer(CadLayerOf(e.layer));
    switch (e.kind) {
      case CadEntity::Kind::Line:
        dxf.writeLine(w, DL_LineData(e.x1, e.y1, 0, e.x2, e.y2, 0), attributes);
        break;
      case CadEntity::Kind::Circle:
        dxf.writeCircle(w, DL_CircleData(e.cx, e.cy, 0, e.radius), attributes);
        break;
      case CadEntity::Kind::Arc:
        dxf.writeArc(w, DL_ArcData(e.cx, e.cy, 0, e.radius, e.start, e.end), attributes);
        break;
    }
  }
  w.sectionEnd();

  dxf.writeObjects(w);
  dxf.writeObjectsEnd(w);
  w.dxfEOF();
  return w.Take();
}

}  // namespace liner
