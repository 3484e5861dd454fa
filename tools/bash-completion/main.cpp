// SPDX-License-Identifier: GPL-3.0-or-later
// Writes liner-calc's bash completion from its option table, so that it offers every option the
// program takes and no other:
//   bash-completion OUTPUT
// After an option that takes a FILE it offers file names, after a DIR folder names, after one
// whose value is a list of words ("E|H", "full|ticks|none") those words, after one with values
// of its own those ("radius=", with no blank after it; a LIST's items after its last comma),
// and after any other value (a TEXT, a number) nothing; an option given as --name=value is taken
// apart first. Any other word is a file (--csv's tables). The functions it calls are those of
// Debian's bash-completion package (_init_completion, _filedir).
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "liner-calc/CommandLine.h"

namespace {

using liner::cli::OptionName;

// "--a|--b|--c" of the options that take a value and pass `test`; "" for none.
template <class Test>
std::string Pattern(const std::vector<OptionName>& options, Test test) {
  std::string pattern;
  for (const OptionName& option : options)
    if (option.takesValue && test(option))
      pattern += (pattern.empty() ? "--" : "|--") + std::string(option.name);
  return pattern;
}

// A case of the script: after one of `pattern`, `body`, then the completion is done.
std::string Case(const std::string& pattern, std::string_view body) {
  if (pattern.empty()) return {};
  return "        " + pattern + ")\n            " + std::string(body) +
         "\n            return\n            ;;\n";
}

bool IsWordList(std::string_view meta) { return meta.find('|') != std::string_view::npos; }

std::string Script() {
  const std::vector<OptionName> options = liner::cli::OptionNames();
  std::string script =
      "# SPDX-License-Identifier: GPL-3.0-or-later\n"
      "# bash completion for liner-calc, written by the build from its option table\n"
      "# (tools/bash-completion).\n"
      "\n"
      "_liner_calc()\n"
      "{\n"
      "    local cur prev words cword split\n"
      "    _init_completion -s || return\n"
      "\n"
      "    case $prev in\n";
  script +=
      Case(Pattern(options, [](const OptionName& o) { return o.meta == "FILE"; }), "_filedir");
  script +=
      Case(Pattern(options, [](const OptionName& o) { return o.meta == "DIR"; }), "_filedir -d");
  for (const OptionName& option : options) {
    if (!option.takesValue || !IsWordList(option.meta)) continue;
    std::string words(option.meta);
    for (char& c : words)
      if (c == '|') c = ' ';
    script += Case("--" + std::string(option.name),
                   "COMPREPLY=($(compgen -W '" + words + "' -- \"$cur\"))");
  }
  for (const OptionName& option : options) {
    if (!option.takesValue || option.values.empty()) continue;
    const std::string words(option.values);
    if (option.meta == "LIST") {
      // The item after the list's last comma, the items before it kept.
      script += Case("--" + std::string(option.name),
                     "local items=\"\"\n"
                     "            [[ $cur == *,* ]] && items=${cur%,*},\n"
                     "            COMPREPLY=($(compgen -P \"$items\" -W '" +
                         words + "' -- \"${cur##*,}\"))");
      continue;
    }
    const bool open = words.find("= ") != std::string::npos || words.ends_with('=');
    script += Case("--" + std::string(option.name),
                   "COMPREPLY=($(compgen -W '" + words + "' -- \"$cur\"))" +
                       (open ? std::string("\n            compopt -o nospace") : std::string()));
  }
  // A value that is no file, no word of a list and none of its own: nothing to offer.
  script += Case(Pattern(options,
                         [](const OptionName& o) {
                           return o.meta != "FILE" && o.meta != "DIR" && !IsWordList(o.meta) &&
                                  o.values.empty();
                         }),
                 ":");
  std::string names;
  for (const OptionName& option : options) {
    names += (names.empty() ? "--" : " --") + std::string(option.name);
    if (option.shortName) names += std::string(" -") + option.shortName;
  }
  script +=
      "    esac\n"
      "\n"
      "    $split && return\n"
      "\n"
      "    if [[ $cur == -* ]]; then\n"
      "        COMPREPLY=($(compgen -W '" +
      names +
      "' -- \"$cur\"))\n"
      "        return\n"
      "    fi\n"
      "\n"
      "    _filedir\n"
      "} &&\n"
      "    complete -F _liner_calc liner-calc\n";
  return script;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: bash-completion OUTPUT\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << Script();
  out.close();
  if (!out) {
    std::cerr << "bash-completion: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
