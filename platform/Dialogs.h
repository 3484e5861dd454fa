#pragma once
// The dialog and keyboard services the window calls: InputBox, SendKeys and Beep. They are
// interfaces so that tests can script the answers, read the queued keys and count the beeps;
// platform/qt provides the real ones.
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

// The system alert sound, injectable so that tests can count it.
using Beep = std::function<void()>;

}  // namespace liner
