// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog and keyboard services the window calls: InputBox, SendKeys, Beep, and for the
// designs and results that leave the window, SaveFileDialog (the file dialogs), MessageBox and
// PrintService.
// They are interfaces so that tests can script the answers, read the queued keys and count the
// beeps; platform/qt (and the window program, for the printer) provides the real ones.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PageCanvas.h"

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
// The system alert sound, injectable so that tests can count it.
using Beep = std::function<void()>;

// What the export's file dialog asks beside the file's name, in a row of its own: a labelled
// text field that takes digits and at most one point (`maxLength` characters), checked as it
// is typed, and a labelled choice among `choices`. The caller fills in the labels, the choices and
// the values to show; an accepted dialog leaves the values chosen in `text` and `choice`.
struct ExportFields {
  std::string textLabel;
  std::string text;
  std::size_t maxLength = 9;
  // Why the dialog may not be accepted with `text` as it stands ("" when it may): the dialog
  // checks the text as it is typed, says the reason beside the field and refuses to save.
  std::function<std::string(const std::string& text)> textProblem;
  std::string choiceLabel;
  std::vector<std::string> choices;
  std::size_t choice = 0;  // an index into `choices`
  // Where `dateLabel` is not empty, a labelled field after the choice for a day, "YYYY-MM-DD"
  // (digits and "-", "" for none), left in `date`, checked as it is typed as `text` is.
  std::string dateLabel;
  std::string date;
  std::function<std::string(const std::string& date)> dateProblem;
};

// The file dialogs: where to save a file, which file to open. Paths are bytes as the file
// system takes them; `folder` is where the dialog starts ("" for the working folder).
class SaveFileDialog {
 public:
  virtual ~SaveFileDialog() = default;
  // A modal dialog that asks where to save a file, in `folder`, offering `suggestedName` and
  // files matching `filter` ("PDF (*.pdf)"). Returns the chosen path, "" when cancelled.
  virtual std::string AskSavePath(std::string_view title, std::string_view folder,
                                  std::string_view suggestedName, std::string_view filter) = 0;
  // The same with the row of `fields` beside the file's name; `fields` changes only when a path
  // is returned. A dialog that has no such row asks for the path alone.
  virtual std::string AskExportPath(std::string_view title, std::string_view folder,
                                    std::string_view suggestedName, std::string_view filter,
                                    ExportFields& fields) {
    (void)fields;
    return AskSavePath(title, folder, suggestedName, filter);
  }
  // A modal dialog that asks for a file to open, starting in `folder`, showing files matching
  // `filter`. Returns the chosen path, "" when cancelled.
  virtual std::string AskOpenPath(std::string_view title, std::string_view folder,
                                  std::string_view filter) = 0;
};

class MessageBox {
 public:
  enum class Kind { Information, Warning };
  // The answers of the question before changes are lost.
  enum class Answer { Save, Discard, Cancel };
  virtual ~MessageBox() = default;
  // A modal message with an OK button.
  virtual void Show(Kind kind, std::string_view title, std::string_view text) = 0;
  // The program's About dialog: its icon and `text`, rich text, with an OK button.
  virtual void ShowAbout(std::string_view title, std::string_view text) = 0;
  // The standard question with the buttons Save, Discard and Cancel (in the toolkit's
  // translation); Escape or closing the question is Cancel.
  virtual Answer AskToSave(std::string_view title, std::string_view text) = 0;
};

class PrintService {
 public:
  enum class Outcome { Printed, Cancelled, Failed };
  virtual ~PrintService() = default;
  // The print dialog; when the user accepts it, one page drawn by `page` on the chosen printer.
  // A page printed to a PDF file is created now, or at `created` (seconds since 1970-01-01
  // 00:00 UTC) where it is given. Failed (the printer could not be started) comes with the
  // reason in `error`.
  virtual Outcome Print(std::string_view documentName, const std::function<void(PageCanvas&)>& page,
                        std::optional<std::int64_t> created, std::string& error) = 0;
  // The page setup dialog for the pages printed after it (A4 landscape until changed).
  virtual void PageSetup() = 0;
};

}  // namespace liner
