// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the window's manual page from its template: the template's line
//   .\" COMMANDS
// becomes the list of the window's commands, one entry per row of the command table in its
// order: the key (or the menu), the English name with the menu's caption beside it, and what the
// command does. So the page lists every command the window has, with the keys it really takes.
// A row added to the table without its English words here does not compile: the switch below
// has no default, and the compiler names the command.
//   man-page TEMPLATE OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/Commands.h"

namespace {

// The English half of one entry; the keys, the menu and the Japanese caption come from the
// command's row in kCommands.
struct InEnglish {
  std::string name;
  // Goes to the page as it stands, not through Quoted, so that its \*[ja "..."] strings stay live.
  // Commands starts an output line with it and adds the final period: the text must not begin with
  // a period or an apostrophe, which troff would read as a request, and needs no period of its
  // own.
  std::string does;
};

// Each command's English name and what it does, in troff: a Japanese text stands in \*[ja "..."],
// which the page shows only where the output device has its glyphs.
InEnglish English(liner::Command command) {
  using liner::Command;
  // The literals double each backslash, so \\*[ja here is \*[ja on the page. Nothing in this
  // program defines the string ja; the page has to get it from elsewhere, such as the template.
  switch (command) {
    case Command::Open:
      return {"Open...",
              "open a design file (.liner); a design with changes not yet saved, or one typed "
              "that no file holds, asks first whether to save it (so do a recent file and a "
              "file dropped on the window)"};
    case Command::Save:
      return {"Save",
              "save the design to its file; the first time, a file dialog asks for the name "
              "(liner-E-2026-12-20.liner from the type and the date)"};
    case Command::SaveAs: return {"Save As...", "save the design under another name"};
    case Command::Recent:
      // The count is taken from the constant, so the page follows when the limit changes; Compare
      // does the same with kMaxVariants.
      return {"Recent Files", "the last " + std::to_string(liner::kRecentDesigns) +
                                  " design files opened or saved, newest first; one that is "
                                  "gone is said so and dropped from the list"};
    case Command::CopyDesign:
      return {"Copy Design",
              "copy the design for a spreadsheet: one line per value (caption, TAB, value, TAB, "
              "unit: the type, the six inputs, the six results) and an HTML table whose numbers "
              "carry their values"};
    case Command::Print:
      return {"Print...",
              "print the report page: the title column, the profile at true scale over 10 mm "
              "graph paper with a 100 mm scale bar, the flat blank and the title block"};
    case Command::PageSetup:
      return {"Page Setup...", "choose the paper the page is printed on (A4 landscape by default)"};
    case Command::ExportDrawing:
      return {"Export Drawing...",
              "export: the file's extension chooses the format, the drawing for CAD as .dxf or "
              ".svg, or the report page as .pdf; beside the name the dialog takes the flat "
              "blank's width in mm\\*[ja \"板幅\"] (empty: none) and its bend lines\\*[ja "
              "\"曲げ線\"] (full, ticks at the edges, none), which go into the design, and "
              "the report page's date\\*[ja \"日付\"] (YYYY-MM-DD, shown without a time, "
              "for this page and those printed after it; empty: now)"};
    case Command::BendSettings:
      return {"Bend Settings...",
              "the bend's K-factor: its neutral line lies K * t from the inner face (0 < K <= 1, "
              "0.5 by default, t/2), typed, or taken for each design from a bend table (CSV) by "
              "its thickness and R/t; a K other than 0.5 is named in the window's title and in "
              "the developed length's tooltip, and kept as the default of new designs"};
    case Command::ProcessSettings:
      return {"Material and Press Brake...",
              "the plate's material (a grade of the shipped material table or of the shop's "
              "own) and, optionally, the die opening V and the press's capacity: the window then "
              "estimates what the press brake needs, the tool radius by the elastic-plastic rule "
              "of springback, each bend's angle at the tool and its over-bend, the die's natural "
              "radius and the shortest flange, and the force, and prints them with their "
              "warnings as the report's second page\\*[ja \"加工指示書\"]; kept with the "
              "design file"};
    case Command::ChainPcd:
      // By the formula in this text, p = 12.7 mm and N = 20 give 12.7 / sin(9 degrees) = 81.184 mm
      // after rounding.
      return {"PCD from Chain...",
              "the PCD from the chain's pitch p (mm, picked from a list of common ISO 606, ANSI "
              "and ISO 1977 chains or typed) and the number of teeth N: p / sin(180/N degrees), "
              "rounded to 0.001 mm and typed into the PCD field; also in the PCD field's own "
              "menu"};
    case Command::CopyResult:
      return {"Copy Result",
              "a submenu of the six results, each with its value: copy that one as its label "
              "shows it, as text and as one HTML cell for a spreadsheet"};
    case Command::Compare:
      return {"Compare...",
              "pin the design as a variant (up to " + std::to_string(liner::kMaxVariants) +
                  ", named by its file or Variant N\\*[ja \"案 N\"]) and show the variants side "
                  "by side in a window of their own: a column per variant, a row each for the "
                  "type, the six inputs, K and its source, the chain and the six results, each "
                  "result's difference "
                  "from the first (the baseline) beside it in mm, the cells that differ from "
                  "the baseline marked; a variant can be made the baseline, renamed, removed "
                  "or opened back into the window, and the table copied for a spreadsheet or "
                  "saved as CSV. The variants are kept in the settings, not in the design files"};
    case Command::Sweep:
      return {"Sweep...",
              "one input (a field, K, or the teeth of a chain) from LO to HI in N steps, the "
              "others as the design has them: a chart of the results chosen against it, the "
              "design's own value marked, steps that overflow or carry a warning set apart, "
              "and the table of every step, each as the window would show it; as liner-calc's "
              "--sweep"};
    // This factor and the one for Zoom Out are plain text, not built from a constant as the counts
    // above are, so a change to the zoom steps has to be repeated here by hand. The two are not
    // inverses: one step in and one out give 1.25 * 0.75 = 0.9375 of the starting scale.
    case Command::ZoomIn:
      return {"Zoom In", "zoom the drawing in by 1.25, as the Zoom In button\\*[ja \"拡大\"] does"};
    case Command::ZoomOut:
      return {"Zoom Out",
              "zoom the drawing out by 0.75, as the Zoom Out button\\*[ja \"縮小\"] does"};
    case Command::Help: return {"Help", "a short help of the menus, the commands and the keys"};
    case Command::About:
      return {"About",
              "the program's name and version, its licence (GPL-3.0-or-later) and the libraries "
              "it uses with their versions"};
    case Command::Quit:
      return {"Quit",
              "end the program as the Quit button\\*[ja \"終了\"] does; a design with changes "
              "not yet saved asks first whether to save them"};
  }
  // Reached only when the value matches no case above; both strings are then empty.
  return {};
}

// A menu's English name.
const char* MenuName(liner::Menu menu) {
  using liner::Menu;
  switch (menu) {
    case Menu::File: return "File";
    case Menu::Edit: return "Edit";
    case Menu::Design: return "Design";
    case Menu::View: return "View";
    case Menu::Help: return "Help";
  }
  // An empty string rather than null, because Commands builds a std::string from the result and
  // that must not be given a null pointer.
  return "";
}

// A text as troff reads it in a macro's quoted argument.
std::string Quoted(std::string_view text) {
  // A bare double quote would end the macro argument early and a bare backslash would start an
  // escape, so both are replaced by troff's names for them. A hyphen becomes \- so that it is set
  // as the minus sign found on the keyboard, not as a typographic hyphen. For example, Ctrl+-
  // comes out as "Ctrl+\-", with the outer quotes included.
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '"')
      out += "\\(dq";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  return out + "\"";
}

// Builds the whole list as one string, each entry being a .TP paragraph: the line after .TP is the
// tag, and what follows is the indented body. The order of the appends below is therefore the
// layout of the page.
std::string Commands() {
  std::string out;
  for (const auto& row : liner::kCommands) {
    const InEnglish english = English(row.command);
    out += ".TP\n";
    // An empty key text marks a command reached through the menu alone. The test reads the first
    // character, so keys must point to a string, never be null.
    out += *row.keys ? ".B " + Quoted(row.keys) + "\n" : std::string(".I \"(menu)\"\n");
    // The caption goes through Quoted because it is an argument of the ja string, where a space or
    // a quote of its own would otherwise split it; the English name is added unescaped.
    out += std::string(MenuName(row.menu)) + ": " + english.name + "\\*[ja " + Quoted(row.caption) +
           "]\n";
    // Without this break troff would fill the description into the same line as the name.
    out += ".br\n";
    out += english.does + ".\n";
  }
  return out;
}

}  // namespace

// Returns 2 for a wrong number of arguments and 1 for a file or template problem. The page is
// assembled in memory and the output is opened only at the end, so an unreadable template or one
// without its marker leaves an existing output file untouched.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: man-page TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "man-page: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream page;
  bool placed = false;
  for (std::string line; std::getline(in, line);) {
    // The whole line has to match: with a trailing blank or carriage return it is copied like any
    // other line. The marker itself does not reach the page, and a second one would insert the
    // list again.
    if (line == ".\\\" COMMANDS") {
      page << Commands();
      placed = true;
    } else {
      // getline drops the line end, so it is put back here; a last line that had none gains one.
      page << line << "\n";
    }
  }
  // A template that lost its marker stops the run, rather than giving a page that silently lists
  // no commands.
  if (!placed) {
    std::cerr << "man-page: " << argv[1] << " has no line .\\\" COMMANDS\n";
    return 1;
  }
  // Binary mode keeps each line end a single newline on every platform. Opening also empties a
  // file already there.
  std::ofstream out(argv[2], std::ios::binary);
  out << page.str();
  // Closing flushes the buffer, so a late write error such as a full disk shows in the stream's
  // state only after this; the test below also catches a file that could not be opened.
  out.close();
  if (!out) {
    std::cerr << "man-page: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
