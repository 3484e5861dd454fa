// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/widgets/ToolkitTranslations.h"

#include <QCoreApplication>
#include <array>
#include <cstring>

namespace liner {

// Both installers give the running application a QTranslator, one loaded from Qt's Japanese
// catalogue, the other answering from a table compiled in here. QCoreApplication keeps a plain
// pointer only, so the returned unique_ptr is the sole owner and must be held for as long as the
// texts are wanted. A failed load or install returns null, and the translator made for it is
// destroyed on the way out.
std::unique_ptr<QTranslator> InstallToolkitTranslations(const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_ja"), folder)) return nullptr;
  if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
  return translator;
}

namespace {

struct ToolkitText {
  const char* context;
  const char* source;
  const char* japanese;
};

constexpr std::array<ToolkitText, 3> kMissingTexts{{
    {"QAbstractFileIconProvider", "Folder", "フォルダー"},
    {"QAbstractFileIconProvider", "Drive", "ドライブ"},
    {"QAbstractFileIconProvider", "Unknown", "不明"},
}};

class MissingTexts : public QTranslator {
 public:
  // The base class looks for loaded catalogue data, which this class has none of, and
  // installTranslator reports failure for an empty translator.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    (void)disambiguation;
    (void)n;
    if (!context || !sourceText) return {};
    for (const ToolkitText& text : kMissingTexts) {
      if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.source) == 0)
        return QString::fromUtf8(text.japanese);
    }
    // A null QString sends Qt on to the translators installed earlier; a non-null one would end
    // the search.
    return {};
  }
};

}  // namespace

std::unique_ptr<QTranslator> InstallMissingToolkitTexts() {
  auto translator = std::make_unique<MissingTexts>();
  if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
  return translator;
}

}  // namespace liner
