// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests read of a PDF file: the text of its pages (Debian's pdftotext, poppler-utils),
// its creation date, and whether its cross-reference table points at its objects.
#include <gtest/gtest.h>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace liner {

// The text of the pages of the PDF file `pdf`; with `layout`, in the page's columns, so that a
// label and its value stand on one line ("日付        2026-12-20").
inline std::string PdfText(const QString& pdf, bool layout = false) {
  QProcess process;
  QStringList args{pdf, QStringLiteral("-")};
  if (layout) args.prepend(QStringLiteral("-layout"));
  process.start(QStringLiteral("pdftotext"), args);
  EXPECT_TRUE(process.waitForStarted()) << "pdftotext (poppler-utils) is missing";
  EXPECT_TRUE(process.waitForFinished(-1));
  return process.readAllStandardOutput().toStdString();
}

// Every date of the document, one a line as "NAME TEXT": those of its information
// ("CreationDate D:20261220073000Z", "ModDate ...") and of XMP metadata ("xmp:CreateDate ...").
inline std::string PdfDates(std::string_view pdf) {
  const struct {
    std::string_view name, start;
    char end;
  } kinds[] = {{"CreationDate", "/CreationDate (", ')'},
               {"ModDate", "/ModDate (", ')'},
               {"xmp:CreateDate", "<xmp:CreateDate>", '<'},
               {"xmp:ModifyDate", "<xmp:ModifyDate>", '<'},
               {"xmp:MetadataDate", "<xmp:MetadataDate>", '<'}};
  std::string dates;
  for (const auto& kind : kinds) {
    for (std::size_t at = pdf.find(kind.start); at != std::string_view::npos;
         at = pdf.find(kind.start, at + 1)) {
      const std::size_t from = at + kind.start.size();
      dates.append(kind.name).append(" ").append(pdf.substr(from, pdf.find(kind.end, from) - from));
      dates += '\n';
    }
  }
  return dates;
}

// The document information's entry `name` as the PDF writer writes it: its text in UTF-16 with
// its byte order mark, "/Title (" FE FF 00 70 00 6C ... ")".
inline std::string PdfInfo(std::string_view name, const QString& text) {
  std::string entry = "/" + std::string(name) + " (\xfe\xff";
  for (const QChar c : text) {
    entry += static_cast<char>(c.unicode() >> 8);
    entry += static_cast<char>(c.unicode() & 0xff);
  }
  return entry + ")";
}

// Whether each object the cross-reference table lists in use starts where the table says
// ("N 0 obj"), and the table where startxref says.
inline bool CrossReferencesHold(std::string_view pdf) {
  const std::size_t table = pdf.rfind("\nxref\n");
  const std::size_t start = pdf.rfind("\nstartxref\n");
  if (table == std::string_view::npos || start == std::string_view::npos) return false;
  if (std::stoul(std::string(pdf.substr(start + 11, 20))) != table + 1) return false;
  const std::size_t countAt = pdf.find(' ', table + 6);
  const std::size_t entries = pdf.find('\n', countAt) + 1;
  const unsigned long count = std::stoul(std::string(pdf.substr(countAt + 1, 12)));
  for (unsigned long i = 0; i < count; ++i) {
    const std::string_view entry = pdf.substr(entries + i * 20, 20);
    if (entry.size() < 20) return false;
    if (entry[17] != 'n') continue;
    const std::size_t offset = std::stoul(std::string(entry.substr(0, 10)));
    if (pdf.substr(offset).rfind(std::to_string(i) + " 0 obj", 0) != 0) return false;
  }
  return true;
}

}  // namespace liner
