// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Identity.h"

#include <QGuiApplication>
#include <QIcon>

#include "app/CommandLine.h"

namespace liner {

const char* Version() { return LINER_VERSION; }

void SetApplicationIdentity() {
  QCoreApplication::setApplicationName(QString::fromUtf8(kProgramName));
  QCoreApplication::setApplicationVersion(QString::fromUtf8(Version()));
  QCoreApplication::setOrganizationName(QStringLiteral("Steelworks"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("steelworks.jp"));
  // No application display name: the platform would add it to every title that is not the
  // name itself, and the type dialog's title must read "タイプ選択" alone. The window's title,
  // "Varkel", is what the task bar shows.
  QGuiApplication::setDesktopFileName(QString::fromUtf8(kApplicationId));
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    const QString id = QString::fromUtf8(kApplicationId);
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(id, QIcon(QStringLiteral(":/icons/%1.svg").arg(id))));
  }
}

}  // namespace liner
