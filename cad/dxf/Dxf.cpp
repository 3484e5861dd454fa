// SPDX-License-Identifier: GPL-3.0-or-later
#include "cad/dxf/Dxf.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

namespace liner {
namespace {

// libdxflib writes through a DL_WriterA, which writes to a file of its own. This one never
// opens a file (the empty name fails to open and nothing else touches the stream) and collects
// the text instead, so that the caller can write it at once and atomically, or to standard
// output. Numbers are written free of the locale, in the shortest form that reads back exactly.
class StringWriter final : public DL_WriterA {
 public:
  explicit StringWriter(DL_Codes::version version = DL_Codes::AC1015) : DL_WriterA("", version) {}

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

namespace {

// The handles of everything but the entities, taken in this order, so that an object can name
// one written after it (a dictionary its entries, a block record its layout).
struct Handles {
  unsigned next = 1;
  unsigned Take() { return next++; }

  unsigned vportTable = Take(), vport = Take();
  unsigned ltypeTable = Take(), byBlock = Take(), byLayer = Take(), continuous = Take(),
           dashed = Take(), centre = Take();
  unsigned layerTable = Take(), layerZero = Take();
  std::array<unsigned, kCadLayers.size()> layers = [this] {
    std::array<unsigned, kCadLayers.size()> h{};
    for (unsigned& v : h) v = Take();
    return h;
  }();
  unsigned styleTable = Take(), style = Take(), noteStyle = Take();
  unsigned viewTable = Take(), ucsTable = Take();
  unsigned appidTable = Take(), appid = Take();
  unsigned dimstyleTable = Take(), dimstyle = Take();
  unsigned blockRecordTable = Take(), modelRecord = Take(), paperRecord = Take();
  unsigned modelBlock = Take(), modelBlockEnd = Take(), paperBlock = Take(), paperBlockEnd = Take();
  unsigned root = Take(), groups = Take(), layouts = Take(), mlineStyles = Take(),
           plotSettings = Take(), plotStyles = Take(), normalPlotStyle = Take(),
           mlineStyle = Take(), modelLayout = Take(), paperLayout = Take();
};

// The text style of the note, and the name of its font.
constexpr const char* kNoteStyle = "unicode";

const char* LineTypeName(CadLineType type) {
  switch (type) {
    case CadLineType::Continuous: return "CONTINUOUS";
    case CadLineType::Dashed: return "DASHED";
    case CadLineType::Centre: return "CENTER";
  }
  return "CONTINUOUS";
}

// The text as a DXF 2000 string: one line of valid text (ForEachCharacterOfOneLine), its ASCII
// as it is and every other character as \U+XXXX (a character beyond U+FFFF as its two UTF-16
// halves).
std::string DxfText(std::string_view text) {
  std::string out;
  const auto escape = [&](char32_t code) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\U+%04X", static_cast<unsigned>(code));
    out += buffer;
  };
  ForEachCharacterOfOneLine(text, [&](std::string_view bytes, char32_t code) {
    if (code < 0x80) {
      out += bytes;
    } else if (code > 0xFFFF) {
      escape(0xD800 + ((code - 0x10000) >> 10));
      escape(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      escape(code);
    }
  });
  return out;
}

// The document of either version. Release 12 has no handles, owners or subclass markers, no
// CLASSES or OBJECTS and no ByBlock or ByLayer line types; its tables' names are upper case,
// and its polylines are POLYLINE, VERTEX and SEQEND.
class Document {
 public:
  Document(const CadDrawing& drawing, DxfVersion version)
      : drawing_(drawing),
        r12_(version == DxfVersion::R12),
        w_(r12_ ? DL_Codes::AC1009 : DL_Codes::AC1015) {
    extent_ = BoundsOf(drawing.entities);
  }

  std::string Write() {
    // The body first, which takes the entities' handles; then the header, which names the next
    // free one.
    Tables();
    Blocks();
    Entities();
    if (!r12_) Objects();
    w_.dxfEOF();
    StringWriter header(r12_ ? DL_Codes::AC1009 : DL_Codes::AC1015);
    header.dxfString(999, r12_ ? "liner-calc DXF R12" : "liner-calc DXF");
    header.sectionHeader();
    const auto variable = [&](const char* name) { header.dxfString(9, name); };
    variable("$ACADVER");
    header.dxfString(1, r12_ ? "AC1009" : "AC1015");
    variable("$DWGCODEPAGE");
    header.dxfString(3, "ANSI_1252");
    variable("$INSBASE");
    header.coord(10, 0, 0);
    variable("$EXTMIN");
    header.coord(10, extent_.minX, extent_.minY);
    variable("$EXTMAX");
    header.coord(10, extent_.maxX, extent_.maxY);
    variable("$LTSCALE");
    header.dxfReal(40, 1.0);
    if (!r12_) {
      variable("$INSUNITS");
      header.dxfInt(70, 4);  // millimetres
      variable("$MEASUREMENT");
      header.dxfInt(70, 1);  // metric
      variable("$HANDSEED");
      header.dxfHex(5, static_cast<int>(h_.next));
    }
    header.sectionEnd();
    if (!r12_) {
      header.sectionClasses();
      header.sectionEnd();
    }
    return header.Take() + w_.Take();
  }

 private:
  void Object(const char* type, unsigned handle, unsigned owner, int handleCode = 5) {
    w_.dxfString(0, type);
    if (r12_) return;
    w_.dxfHex(handleCode, static_cast<int>(handle));
    w_.dxfHex(330, static_cast<int>(owner));
  }
  void Record(const char* type, unsigned handle, unsigned table, const char* subclass,
              int handleCode = 5) {
    Object(type, handle, table, handleCode);
    if (r12_) return;
    w_.dxfString(100, "AcDbSymbolTableRecord");
    w_.dxfString(100, subclass);
  }
  void Reactors(unsigned owner) {
    w_.dxfString(102, "{ACAD_REACTORS");
    w_.dxfHex(330, static_cast<int>(owner));
    w_.dxfString(102, "}");
  }

  void TableStart(const char* name, unsigned handle, int records) {
    w_.dxfString(0, "TABLE");
    w_.dxfString(2, name);
    if (!r12_) {
      w_.dxfHex(5, static_cast<int>(handle));
      w_.dxfHex(330, 0);
      w_.dxfString(100, "AcDbSymbolTable");
    }
    w_.dxfInt(70, records);
  }

  void LineType(unsigned handle, const char* name, const char* description,
                const std::vector<double>& pattern) {
    Record("LTYPE", handle, h_.ltypeTable, "AcDbLinetypeTableRecord");
    w_.dxfString(2, name);
    w_.dxfInt(70, 0);
    w_.dxfString(3, description);
    w_.dxfInt(72, 65);
    w_.dxfInt(73, static_cast<int>(pattern.size()));
    w_.dxfReal(40, std::accumulate(pattern.begin(), pattern.end(), 0.0));
    // Dashes are positive, gaps negative.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      w_.dxfReal(49, i % 2 == 0 ? pattern[i] : -pattern[i]);
      if (!r12_) w_.dxfInt(74, 0);
    }
  }

  void Layer(unsigned handle, std::string_view name, int aci, const char* lineType) {
    Record("LAYER", handle, h_.layerTable, "AcDbLayerTableRecord");
    w_.dxfString(2, std::string(name));
    w_.dxfInt(70, 0);
    w_.dxfInt(62, aci);
    w_.dxfString(6, lineType);
    if (r12_) return;
    w_.dxfInt(370, -3);  // the default line weight
    w_.dxfHex(390, static_cast<int>(h_.normalPlotStyle));
  }

  void TextStyle(unsigned handle, const char* name, const char* font) {
    Record("STYLE", handle, h_.styleTable, "AcDbTextStyleTableRecord");
    w_.dxfString(2, name);
    w_.dxfInt(70, 0);
    w_.dxfReal(40, 0.0);  // no fixed height
    w_.dxfReal(41, 1.0);  // width factor
    w_.dxfReal(50, 0.0);
    w_.dxfInt(71, 0);
    w_.dxfReal(42, kNoteHeight);
    w_.dxfString(3, font);
    w_.dxfString(4, "");
  }

  void Tables() {
    w_.sectionTables();

    // The active view shows the whole drawing.
    TableStart("VPORT", h_.vportTable, 1);
    Record("VPORT", h_.vport, h_.vportTable, "AcDbViewportTableRecord");
    w_.dxfString(2, r12_ ? "*ACTIVE" : "*Active");
    w_.dxfInt(70, 0);
    w_.coord(10, 0, 0);  // lower left and upper right of the viewport, in the window
    w_.dxfReal(11, 1.0);
    w_.dxfReal(21, 1.0);
    w_.dxfReal(12, (extent_.minX + extent_.maxX) / 2);  // the view's centre
    w_.dxfReal(22, (extent_.minY + extent_.maxY) / 2);
    w_.dxfReal(13, 0.0);  // snap base
    w_.dxfReal(23, 0.0);
    w_.dxfReal(14, 10.0);  // snap spacing
    w_.dxfReal(24, 10.0);
    w_.dxfReal(15, 10.0);  // grid spacing
    w_.dxfReal(25, 10.0);
    w_.coord(16, 0, 0, 1);  // view direction
    w_.coord(17, 0, 0, 0);  // view target
    const double width = extent_.maxX - extent_.minX, height = extent_.maxY - extent_.minY;
    w_.dxfReal(40, std::max(height, width / 1.5) * 1.1 + 1);  // view height
    w_.dxfReal(41, 1.5);                                      // aspect ratio
    w_.dxfReal(42, 50.0);                                     // lens length
    w_.dxfReal(43, 0.0);
    w_.dxfReal(44, 0.0);
    w_.dxfReal(50, 0.0);
    w_.dxfReal(51, 0.0);
    w_.dxfInt(71, 0);
    w_.dxfInt(72, 100);
    w_.dxfInt(73, 1);
    w_.dxfInt(74, 3);
    w_.dxfInt(75, 0);
    w_.dxfInt(76, 0);
    w_.dxfInt(77, 0);
    w_.dxfInt(78, 0);
    w_.tableEnd();

    TableStart("LTYPE", h_.ltypeTable, r12_ ? 3 : 5);
    if (!r12_) {
      LineType(h_.byBlock, "ByBlock", "", {});
      LineType(h_.byLayer, "ByLayer", "", {});
    }
    LineType(h_.continuous, "CONTINUOUS", "Solid line", {});
    LineType(h_.dashed, "DASHED", "Dashed __ __ __",
             std::vector<double>(kDashedPattern.begin(), kDashedPattern.end()));
    LineType(h_.centre, "CENTER", "Center ____ _ ____ _",
             std::vector<double>(kCentrePattern.begin(), kCentrePattern.end()));
    w_.tableEnd();

    TableStart("LAYER", h_.layerTable, static_cast<int>(kCadLayers.size()) + 1);
    Layer(h_.layerZero, "0", 7, "CONTINUOUS");
    for (std::size_t i = 0; i < kCadLayers.size(); ++i)
      Layer(h_.layers[i], kCadLayers[i].name, kCadLayers[i].aci,
            LineTypeName(kCadLayers[i].lineType));
    w_.tableEnd();

    // Standard for the dimension style; the note's own for its Japanese, named after the font
    // LibreCAD draws it in: LibreCAD takes a text's font by its style's name (its font
    // "unicode" has the kana and kanji; by the name Standard it draws them as dots).
    TableStart("STYLE", h_.styleTable, 2);
    TextStyle(h_.style, r12_ ? "STANDARD" : "Standard", "txt");
    TextStyle(h_.noteStyle, kNoteStyle, kNoteStyle);
    w_.tableEnd();

    TableStart("VIEW", h_.viewTable, 0);
    w_.tableEnd();
    TableStart("UCS", h_.ucsTable, 0);
    w_.tableEnd();

    TableStart("APPID", h_.appidTable, 1);
    Record("APPID", h_.appid, h_.appidTable, "AcDbRegAppTableRecord");
    w_.dxfString(2, "ACAD");
    w_.dxfInt(70, 0);
    w_.tableEnd();

    if (!r12_) {
      TableStart("DIMSTYLE", h_.dimstyleTable, 1);
      w_.dxfString(100, "AcDbDimStyleTable");
      Record("DIMSTYLE", h_.dimstyle, h_.dimstyleTable, "AcDbDimStyleTableRecord", 105);
      w_.dxfString(2, "Standard");
      w_.dxfInt(70, 0);
      w_.dxfReal(41, 2.5);     // arrow size
      w_.dxfReal(42, 0.625);   // extension line offset
      w_.dxfReal(43, 3.75);    // dimension line increment
      w_.dxfReal(44, 1.25);    // extension line extension
      w_.dxfReal(140, 2.5);    // text height
      w_.dxfReal(141, 2.5);    // centre mark size
      w_.dxfReal(147, 0.625);  // text gap
      w_.dxfInt(271, 3);       // decimal places
      w_.dxfHex(340, static_cast<int>(h_.style));
      w_.tableEnd();

      TableStart("BLOCK_RECORD", h_.blockRecordTable, 2);
      Record("BLOCK_RECORD", h_.modelRecord, h_.blockRecordTable, "AcDbBlockTableRecord");
      w_.dxfString(2, "*Model_Space");
      w_.dxfHex(340, static_cast<int>(h_.modelLayout));
      Record("BLOCK_RECORD", h_.paperRecord, h_.blockRecordTable, "AcDbBlockTableRecord");
      w_.dxfString(2, "*Paper_Space");
      w_.dxfHex(340, static_cast<int>(h_.paperLayout));
      w_.tableEnd();
    }

    w_.sectionEnd();
  }

  void Block(const char* name, unsigned record, unsigned begin, unsigned end, bool paper) {
    Object("BLOCK", begin, record);
    w_.dxfString(100, "AcDbEntity");
    if (paper) w_.dxfInt(67, 1);
    w_.dxfString(8, "0");
    w_.dxfString(100, "AcDbBlockBegin");
    w_.dxfString(2, name);
    w_.dxfInt(70, 0);
    w_.coord(10, 0, 0);
    w_.dxfString(3, name);
    w_.dxfString(1, "");
    Object("ENDBLK", end, record);
    w_.dxfString(100, "AcDbEntity");
    if (paper) w_.dxfInt(67, 1);
    w_.dxfString(8, "0");
    w_.dxfString(100, "AcDbBlockEnd");
  }

  // Release 12's drawing needs no blocks: its BLOCKS section is empty.
  void Blocks() {
    w_.sectionBlocks();
    if (!r12_) {
      Block("*Model_Space", h_.modelRecord, h_.modelBlock, h_.modelBlockEnd, false);
      Block("*Paper_Space", h_.paperRecord, h_.paperBlock, h_.paperBlockEnd, true);
    }
    w_.sectionEnd();
  }

  void Entity(const char* type, const CadEntity& e, const char* subclass) {
    Object(type, h_.Take(), h_.modelRecord);
    if (!r12_) w_.dxfString(100, "AcDbEntity");
    w_.dxfString(8, std::string(CadLayerOf(e.layer).name));
    if (!r12_) w_.dxfString(100, subclass);
  }

  void Entities() {
    w_.sectionEntities();
    for (const CadEntity& e : drawing_.entities) {
      switch (e.kind) {
        case CadEntity::Kind::Line:
          Entity("LINE", e, "AcDbLine");
          w_.coord(10, e.x1, e.y1);
          w_.coord(11, e.x2, e.y2);
          break;
        case CadEntity::Kind::Circle:
          Entity("CIRCLE", e, "AcDbCircle");
          w_.coord(10, e.cx, e.cy);
          w_.dxfReal(40, e.radius);
          break;
        case CadEntity::Kind::Arc:
          Entity("ARC", e, "AcDbCircle");
          w_.coord(10, e.cx, e.cy);
          w_.dxfReal(40, e.radius);
          if (!r12_) w_.dxfString(100, "AcDbArc");
          w_.dxfReal(50, e.start);
          w_.dxfReal(51, e.end);
          break;
        case CadEntity::Kind::Polyline:
          if (r12_) {
            Polyline12(e);
            break;
          }
          Entity("LWPOLYLINE", e, "AcDbPolyline");
          w_.dxfInt(90, static_cast<int>(e.vertices.size()));
          w_.dxfInt(70, e.closed ? 1 : 0);
          for (const CadVertex& v : e.vertices) {
            w_.dxfReal(10, v.x);
            w_.dxfReal(20, v.y);
            if (v.bulge != 0) w_.dxfReal(42, v.bulge);
          }
          break;
        case CadEntity::Kind::Text:
          Entity("TEXT", e, "AcDbText");
          w_.coord(10, e.x1, e.y1);
          w_.dxfReal(40, e.height);
          w_.dxfString(1, DxfText(e.text));
          w_.dxfString(7, kNoteStyle);
          if (!r12_) w_.dxfString(100, "AcDbText");
          break;
      }
    }
    w_.sectionEnd();
  }

  // A polyline of Release 12: POLYLINE (vertices follow, closed or not), a VERTEX a point with
  // the bulge of its segment, SEQEND.
  void Polyline12(const CadEntity& e) {
    Entity("POLYLINE", e, "");
    w_.dxfInt(66, 1);
    w_.coord(10, 0, 0);
    w_.dxfInt(70, e.closed ? 1 : 0);
    for (const CadVertex& v : e.vertices) {
      Entity("VERTEX", e, "");
      w_.coord(10, v.x, v.y);
      if (v.bulge != 0) w_.dxfReal(42, v.bulge);
    }
    Entity("SEQEND", e, "");
  }

  void Dictionary(unsigned handle, unsigned owner,
                  const std::vector<std::pair<const char*, unsigned>>& entries) {
    Object("DICTIONARY", handle, owner);
    w_.dxfString(100, "AcDbDictionary");
    w_.dxfInt(281, 1);  // entries are kept when their owner is copied
    for (const auto& [name, entry] : entries) {
      w_.dxfString(3, name);
      w_.dxfHex(350, static_cast<int>(entry));
    }
  }

  void Layout(unsigned handle, const char* name, int flags, int tab, unsigned record) {
    w_.dxfString(0, "LAYOUT");
    w_.dxfHex(5, static_cast<int>(handle));
    Reactors(h_.layouts);
    w_.dxfHex(330, static_cast<int>(h_.layouts));
    w_.dxfString(100, "AcDbPlotSettings");
    w_.dxfString(1, "");
    w_.dxfString(2, "none_device");
    w_.dxfString(4, "");
    w_.dxfString(6, "");
    for (const int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141}) w_.dxfReal(code, 0);
    w_.dxfReal(142, 1.0);  // the plot's scale, 1:1
    w_.dxfReal(143, 1.0);
    w_.dxfInt(70, flags);
    w_.dxfInt(72, 1);  // millimetres
    w_.dxfInt(73, 0);
    w_.dxfInt(74, 5);
    w_.dxfString(7, "");
    w_.dxfInt(75, 16);
    w_.dxfReal(147, 1.0);
    w_.dxfReal(148, 0.0);
    w_.dxfReal(149, 0.0);
    w_.dxfString(100, "AcDbLayout");
    w_.dxfString(1, name);
    w_.dxfInt(70, 1);
    w_.dxfInt(71, tab);
    w_.dxfReal(10, 0.0);  // limits
    w_.dxfReal(20, 0.0);
    w_.dxfReal(11, 420.0);
    w_.dxfReal(21, 297.0);
    w_.coord(12, 0, 0);  // insertion base
    w_.coord(14, extent_.minX, extent_.minY);
    w_.coord(15, extent_.maxX, extent_.maxY);
    w_.dxfReal(146, 0.0);  // elevation
    w_.coord(13, 0, 0);    // the UCS: origin, x and y axes
    w_.coord(16, 1, 0);
    w_.coord(17, 0, 1);
    w_.dxfInt(76, 0);
    w_.dxfHex(330, static_cast<int>(record));
  }

  void Objects() {
    w_.sectionObjects();
    Dictionary(h_.root, 0,
               {{"ACAD_GROUP", h_.groups},
                {"ACAD_LAYOUT", h_.layouts},
                {"ACAD_MLINESTYLE", h_.mlineStyles},
                {"ACAD_PLOTSETTINGS", h_.plotSettings},
                {"ACAD_PLOTSTYLENAME", h_.plotStyles}});
    Dictionary(h_.groups, h_.root, {});
    Dictionary(h_.layouts, h_.root, {{"Model", h_.modelLayout}, {"Layout1", h_.paperLayout}});
    Dictionary(h_.mlineStyles, h_.root, {{"Standard", h_.mlineStyle}});
    Dictionary(h_.plotSettings, h_.root, {});

    // The plot style names, with Normal the default: the layers name it.
    Object("ACDBDICTIONARYWDFLT", h_.plotStyles, h_.root);
    w_.dxfString(100, "AcDbDictionary");
    w_.dxfInt(281, 1);
    w_.dxfString(3, "Normal");
    w_.dxfHex(350, static_cast<int>(h_.normalPlotStyle));
    w_.dxfString(100, "AcDbDictionaryWithDefault");
    w_.dxfHex(340, static_cast<int>(h_.normalPlotStyle));
    Object("ACDBPLACEHOLDER", h_.normalPlotStyle, h_.plotStyles);

    w_.dxfString(0, "MLINESTYLE");
    w_.dxfHex(5, static_cast<int>(h_.mlineStyle));
    Reactors(h_.mlineStyles);
    w_.dxfHex(330, static_cast<int>(h_.mlineStyles));
    w_.dxfString(100, "AcDbMlineStyle");
    w_.dxfString(2, "Standard");
    w_.dxfInt(70, 0);
    w_.dxfString(3, "");
    w_.dxfInt(62, 256);
    w_.dxfReal(51, 90.0);
    w_.dxfReal(52, 90.0);
    w_.dxfInt(71, 2);
    for (const double offset : {0.5, -0.5}) {
      w_.dxfReal(49, offset);
      w_.dxfInt(62, 256);
      w_.dxfString(6, "BYLAYER");
    }

    Layout(h_.modelLayout, "Model", 1712, 0, h_.modelRecord);
    Layout(h_.paperLayout, "Layout1", 688, 1, h_.paperRecord);
    w_.sectionEnd();
  }

  const CadDrawing& drawing_;
  bool r12_;
  CadBounds extent_;
  Handles h_;
  StringWriter w_;
};

}  // namespace

std::string DxfOf(const CadDrawing& drawing, DxfVersion version) {
  return Document(drawing, version).Write();
}

std::string DxfOf(const CadDrawing& drawing) {
  return Document(drawing, DxfVersion::R2000).Write();
}

}  // namespace liner
