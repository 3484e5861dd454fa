// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/ToolkitTranslations.h"

#include <QCoreApplication>

namespace liner {

// Loads the translation before registering it, so a failed load never touches the application.
std::unique_ptr<QTranslator> InstallToolkitTranslations(const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_ja"), folder)) return nullptr;
  // Qt takes no ownership here; the caller's pointer keeps it alive.
  if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
  return translator;
}

}  // namespace liner
