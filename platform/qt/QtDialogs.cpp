#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <charconv>

#include "platform/Surface.h"
#include "platform/qt/QtText.h"

namespace liner {

std::string QtInputBox::Ask(std::string_view prompt, std::string_view title,
                            std::string_view defaultText, int xTwips, int yTwips) {
  QInputDialog dialog(parent_);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(title.empty() ? QStringLiteral("Varkel") : FromUtf8(title));
  dialog.setLabelText(FromUtf8(prompt));
  dialog.setTextValue(FromUtf8(defaultText));
  dialog.setObjectName(QStringLiteral("InputBox"));
  // Screen twips to logical pixels; the dialog's frame has its top-left corner there.
  dialog.move(static_cast<int>(xTwips / kTwipsPerPixel), static_cast<int>(yTwips / kTwipsPerPixel));
  // The default answer is selected, so that typing replaces it.
  QTimer::singleShot(0, &dialog, [&dialog] {
    if (auto* edit = dialog.findChild<QLineEdit*>()) edit->selectAll();
  });
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().toStdString();
}

namespace {
constexpr const char* kExportTitle = "図面の書き出し";
}

std::string QtExportDialog::AskPath(std::string_view suggestedName) {
  QFileDialog dialog(parent_, FromUtf8(kExportTitle), QString(), QString());
  dialog.setObjectName(QStringLiteral("ExportDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const QStringList filters{QStringLiteral("DXF (*.dxf)"), QStringLiteral("SVG (*.svg)")};
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(QStringLiteral("dxf"));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    dialog.setDefaultSuffix(filter == filters[1] ? QStringLiteral("svg") : QStringLiteral("dxf"));
  });
  dialog.selectFile(FromUtf8(suggestedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

void QtExportDialog::ShowError(std::string_view message) {
  QMessageBox::warning(parent_, FromUtf8(kExportTitle), FromUtf8(message));
}

std::vector<KeyStroke> ParseKeys(std::string_view keys) {
  std::vector<KeyStroke> out;
  Qt::KeyboardModifiers pending;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const char c = keys[i];
    if (c == '+') {
      pending |= Qt::ShiftModifier;
      continue;
    }
    int key = 0;
    int count = 1;
    if (c == '{') {
      const auto close = keys.find('}', i + 1);
      if (close == std::string_view::npos) break;
      std::string_view body = keys.substr(i + 1, close - i - 1);
      i = close;
      if (const auto blank = body.find(' '); blank != std::string_view::npos) {
        const auto digits = body.substr(blank + 1);
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        if (ec != std::errc() || ptr != digits.data() + digits.size() || count < 0 || count > 1000)
          count = 0;
        body = body.substr(0, blank);
      }
      const QString name = FromUtf8(body).toLower();
      if (name == u"tab")
        key = Qt::Key_Tab;
      else if (name == u"left")
        key = Qt::Key_Left;
      else if (name == u"right")
        key = Qt::Key_Right;
      else if (name == u"up")
        key = Qt::Key_Up;
      else if (name == u"down")
        key = Qt::Key_Down;
      else if (name == u"enter")
        key = Qt::Key_Return;
    } else if (c == '~') {
      key = Qt::Key_Return;
    } else {
      key = QChar::fromLatin1(c).toUpper().unicode();
    }
    if (key != 0) {
      // Qt delivers Shift+Tab as Backtab.
      const int k =
          (key == Qt::Key_Tab && (pending & Qt::ShiftModifier)) ? int(Qt::Key_Backtab) : key;
      for (int n = 0; n < count; ++n) out.push_back({k, pending});
    }
    pending = {};
  }
  return out;
}

void QtSendKeys::Send(std::string_view keys) {
  for (const KeyStroke& stroke : ParseKeys(keys)) {
    QTimer::singleShot(0, qApp, [stroke] {
      QWidget* target = QApplication::focusWidget();
      if (!target) return;
      QPointer<QWidget> guard(target);
      QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers);
      QApplication::sendEvent(target, &press);
      if (!guard) return;
      QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers);
      QApplication::sendEvent(target, &release);
    });
  }
}

void SystemBeep() { QApplication::beep(); }

}  // namespace liner
