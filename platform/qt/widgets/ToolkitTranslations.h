// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts in Japanese, whatever the user's locale: the dialog buttons ("OK",
// "キャンセル") and the text fields' context menu, from Debian's qt6-translations-l10n.
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <memory>

namespace liner {

// Installs qtbase_ja.qm from `folder` (Qt's translations folder unless told) into the running
// application; it stays installed while the translator lives. Where the file is missing or
// unreadable, nothing is installed and nothing is said: Qt's English texts stay.
std::unique_ptr<QTranslator> InstallToolkitTranslations(
    const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

// Installs the Japanese of the toolkit's texts that qtbase_ja.qm lacks: the file dialog's type
// column for a folder ("Folder" → "フォルダー"), a drive and an unknown entry, which Qt 6 asks of
// the context QAbstractFileIconProvider (Qt 5's QFileIconProvider had them). Installed after
// InstallToolkitTranslations, it is asked first; it answers only these.
std::unique_ptr<QTranslator> InstallMissingToolkitTexts();

}  // namespace liner
