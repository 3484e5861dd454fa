// SPDX-License-Identifier: GPL-3.0-or-later
// liner-calc-render.so: the PNG (Image.cpp) and the PDF report page, on Qt Gui.
#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <cstdio>
#include <optional>

#include "liner-calc/messages/Translation.h"
#include "liner-calc/output/Render.h"
#include "liner-calc/render/Image.h"
#include "platform/qt/PagePainter.h"
#include "platform/qt/PicturePainter.h"

namespace liner::cli {
namespace {

bool Png(const Design& design, const CycleState& finalState, std::string& png, std::string& error) {
  return PngOf(design, finalState, png, error);
}

void (*qtMessageSink)(const std::string&) = nullptr;

void Start(void (*onQtMessage)(const std::string& message)) {
  qtMessageSink = onQtMessage;
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
    if (qtMessageSink) qtMessageSink(message.toStdString());
  });
}

// The report's texts need Qt's fonts, so a PDF needs the application object; it runs on the
// offscreen platform, as the program shows nothing and needs no display.
std::optional<QGuiApplication> app;

void EnsureApplication() {
  if (app || QGuiApplication::instance()) return;
  static int argc = 1;
  static char name[] = "liner-calc";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  app.emplace(argc, argv);
}

bool Pdf(const DesignRecord& design, const ReportExtras& extras, std::string& pdf,
         std::string& error) {
  EnsureApplication();
  const std::string date =
      extras.date
          ? DateText(*extras.date)
          : QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
  const auto document = PdfDocument(
      kA4Landscape, ReportTitle(design, extras), ProgramText(extras),
      [&](PageCanvas& canvas) { DrawReport(canvas, design, date, extras); }, error,
      extras.date ? std::optional(extras.date->seconds) : std::nullopt);
  if (!document) return false;
  pdf.assign(document->constData(), static_cast<std::size_t>(document->size()));
  return true;
}

// The chart's texts need Qt's fonts too.
bool ChartPng(const Picture& picture, std::string& png, std::string& error) {
  EnsureApplication();
  const QImage image = PictureImage(picture);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    error = Marked("the image could not be encoded");
    return false;
  }
  png.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return true;
}

void Finish() { app.reset(); }

const RenderModule kModule{&Start, &Png, &Pdf, &ChartPng, &Finish};

}  // namespace
}  // namespace liner::cli

extern "C" __attribute__((visibility("default"))) const liner::cli::RenderModule*
liner_calc_render_module() {
  return &liner::cli::kModule;
}
