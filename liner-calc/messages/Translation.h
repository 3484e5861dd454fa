// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// liner-calc's messages in the user's language, through gettext (glibc's libintl) and the
// catalogue "liner-calc": each message's English text is its id, and where the locale's
// language has a translation it is shown instead. A message's numbers, names and quoted
// input are put into its text by %1 ... %9, so that a translation may put them in its own
// order. Without a catalogue for the language (C, English) the English text stays, byte for
// byte. What the program writes to standard output (results, CSV, JSON) is never translated.
#include <libintl.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace liner::cli {

inline constexpr const char* kTextDomain = "liner-calc";

// The locale's messages and characters (not its numbers: LC_NUMERIC stays "C"), and the
// catalogue's folder: beside the program in the build folder, else the installed locale
// folder relative to the program. The system's error texts (strerror) follow the same locale.
void StartTranslation();

// The translation of `english`, or `english` itself.
inline const char* Tr(const char* english) { return dgettext(kTextDomain, english); }

// `format` with each %N (1 to 9) replaced by the Nth of `args`; "%%" is one "%".
std::string Fill(std::string_view format, std::initializer_list<std::string_view> args);

// A text for the catalogue whose translation is looked up where it is shown (Reason in
// Message.h): the reasons the render module and the file services give.
constexpr const char* Marked(const char* english) { return english; }

// Fill of the translation of `format`.
inline std::string Localized(const char* format,
                             std::initializer_list<std::string_view> args = {}) {
  return Fill(Tr(format), args);
}

// A message both in English (a table row's error cell, which is output) and as the user reads
// it (standard error).
struct Said {
  std::string english, shown;
};
inline Said Both(const char* format, std::initializer_list<std::string_view> args = {}) {
  return {Fill(format, args), Fill(Tr(format), args)};
}

// Whether the messages are Japanese (the catalogue in use is the Japanese one): then the
// design file's problems are said in the window's own Japanese and results by their captions.
bool MessagesInJapanese();

// A problem or warning of a pure layer that has its text in both languages (its EnglishText
// and JapaneseText, found by argument-dependent lookup).
template <class Problem>
Said BothOf(const Problem& problem) {
  return {EnglishText(problem),
          MessagesInJapanese() ? JapaneseText(problem) : EnglishText(problem)};
}

}  // namespace liner::cli
