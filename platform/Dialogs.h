#pragma once
// The dialog and keyboard services the window calls: InputBox, SendKeys, ExportDialog and Beep.
// They are interfaces so that tests can script the answers, read the queued keys and count the
// beeps; platform/qt provides the real ones.
#include <functional>
#include <string>
#include <string_view>

namespace liner {

class InputBox {
 public:
  virtual ~InputBox() = default;
  // A modal dialog with `prompt`, `title` (empty: the application's title "Varkel"), OK and
  // Cancel, and an edit field holding `defaultText` selected, so that typing replaces it. Its
  // top-left corner is at (xTwips, yTwips) on the screen. Returns the text on OK, "" on Cancel.
  virtual std::string Ask(std::string_view prompt, std::string_view title,
                          std::string_view defaultText, int xTwips, int yTwips) = 0;
};

class SendKeys {
 public:
  virtual ~SendKeys() = default;
  // Queues keystrokes for the focused control; they are delivered after the caller returns.
  // Understands "{tab}", "+{tab}" (Shift+Tab), "{left N}" and texts joining them.
  virtual void Send(std::string_view keys) = 0;
};

// The export's file dialog and its message, injectable so that tests can choose the file and
// read what the user is told.
class ExportDialog {
 public:
  virtual ~ExportDialog() = default;
  // A modal save dialog offering DXF (*.dxf) and SVG (*.svg) files, proposing `suggestedName`;
  // a name typed without an extension takes the chosen type's. Returns the path chosen, ""
  // on Cancel. Asking before an existing file is replaced is the dialog's part.
  virtual std::string AskPath(std::string_view suggestedName) = 0;
  // Tells the user `message` (why the export did not or not wholly succeed), modally.
  virtual void ShowError(std::string_view message) = 0;
};

// The system alert sound, injectable so that tests can count it.
using Beep = std::function<void()>;

}  // namespace liner
