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
  // The platform's window title gains the display name unless the title ends with it: the
  // window's title is the display name itself, so it reads "Varkel" alone.
  QGuiApplication::setApplicationDisplayName(QString::fromUtf8(kDisplayName));
  QGuiApplication::setDesktopFileName(QString::fromUtf8(kApplicationId));
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    const QString id = QString::fromUtf8(kApplicationId);
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(id, QIcon(QStringLiteral(":/icons/%1.svg").arg(id))));
  }
}

}  // namespace liner
