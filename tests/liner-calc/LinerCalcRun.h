// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the built liner-calc as a user does (LINER_CALC_PATH) and keeps what it said; reads the
// files it wrote.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/FileBytes.h"

namespace liner::testing {

struct Result {
  int exitCode = -1;  // -1 when the program crashed
  std::string out, err;
};

// The locale liner-calc's English messages are compared under, whatever the user's.
inline constexpr const char* kEnglishLocale = "C.UTF-8";

// The environment of a run under `locale` (LC_ALL; no LANGUAGE list).
inline QProcessEnvironment LocaleEnvironment(const char* locale) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
  env.remove(QStringLiteral("LANGUAGE"));
  return env;
}

// liner-calc with `args` in the environment `env`, `input` on its standard input, in `workDir`
// when given.
inline Result LinerCalcIn(const QProcessEnvironment& env, const QStringList& args,
                          const QByteArray& input = {}, const QString& workDir = {}) {
  QProcess process;
  process.setProcessEnvironment(env);
  if (!workDir.isEmpty()) process.setWorkingDirectory(workDir);
  process.start(QStringLiteral(LINER_CALC_PATH), args);
  EXPECT_TRUE(process.waitForStarted()) << LINER_CALC_PATH;
  process.write(input);
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(-1));
  Result run;
  if (process.exitStatus() == QProcess::NormalExit) run.exitCode = process.exitCode();
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

// liner-calc with `args`, `input` on its standard input, in `workDir` when given, under
// `locale`.
inline Result LinerCalc(const QStringList& args, const QByteArray& input = {},
                        const QString& workDir = {}, const char* locale = kEnglishLocale) {
  return LinerCalcIn(LocaleEnvironment(locale), args, input, workDir);
}

// How LinerCalcRaw starts liner-calc: under a file size limit (a shell's "ulimit -f"), with
// `input` on its standard input, as another user (for a test run as root), under a locale
// (LC_ALL; none: the test's own environment).
struct RawRun {
  std::optional<rlim_t> fileSizeLimit;
  std::string input;
  std::optional<uid_t> user;
  const char* locale = nullptr;
};

// liner-calc started with arguments as raw bytes (QProcess would decode them) in the folder
// `root`/work, with its standard output and error in files beside that folder.
inline Result LinerCalcRaw(const std::vector<std::string>& args, const std::string& root,
                           const RawRun& how = {}) {
  const std::string workDir = root + "/work";
  ::mkdir(workDir.c_str(), 0700);
  std::vector<std::string> all{LINER_CALC_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable)
    if (!how.locale || (!std::string_view(*variable).starts_with("LC_ALL=") &&
                        !std::string_view(*variable).starts_with("LANGUAGE=")))
      environment.emplace_back(*variable);
  if (how.locale) environment.push_back(std::string("LC_ALL=") + how.locale);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const std::string in = root + "/stdin", out = root + "/stdout", err = root + "/stderr";
  std::ofstream(in, std::ios::binary) << how.input;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    if (how.fileSizeLimit) {
      const rlimit limit{*how.fileSizeLimit, *how.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    const int i = ::open(in.c_str(), O_RDONLY);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (i < 0 || o < 0 || e < 0) ::_exit(127);
    if (how.user && (::setresgid(*how.user, *how.user, *how.user) != 0 ||
                     ::setresuid(*how.user, *how.user, *how.user) != 0))
      ::_exit(127);
    if (::chdir(workDir.c_str()) != 0) ::_exit(127);
    ::dup2(i, 0), ::dup2(o, 1), ::dup2(e, 2);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  Result run;
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = FileBytes(out);
  run.err = FileBytes(err);
  return run;
}

// The names in `folder` as its bytes, every kind, hidden ones too, sorted.
inline std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline QStringList Args(std::initializer_list<const char*> args) {
  QStringList list;
  for (const char* arg : args) list << QString::fromUtf8(arg);
  return list;
}

// --csv's usage error (its first line) where an option of one design is given: the options it
// takes, every one of them.
inline const std::string kCsvTakesOnly =
    "liner-calc: --csv reads the designs from standard input and takes only --k-factor, "
    "--bend-table, --material, --material-table, --die-opening, --press-capacity, --zoom, --grid, "
    "--blank-width, --bend-lines, --quantity, --sprockets, "
    "--spares, --price-kg, --price-cut-m, --price-bend, --tolerance, --blank-tolerance, "
    "--tolerance-table, --cut-only, --dxf-version, --format, --names, --strict, --quiet, "
    "--fatal-warnings, --jobs, --dxf-dir, --design-dir, --manifest, --dxf-name, --force and "
    "--verbose";

// Writes `bytes` to the file `name` in `dir` and gives its path.
inline std::string WriteInto(const QString& dir, const char* name, const std::string& bytes) {
  const QString path = dir + QLatin1Char('/') + QString::fromUtf8(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return path.toStdString();
}

// The worked example's four typed inputs; the thickness and the PCD keep their design texts.
inline const QStringList kWorkedInputs =
    Args({"--eccentricity", "5", "--radius", "30", "--angle", "60", "--straight", "50"});

// A test with a folder of its own that liner-calc runs in, and the files in it.
class InFolder : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString Path(const QString& name) const { return dir.filePath(name); }
  std::string Read(const QString& name) const {
    QFile file(Path(name));
    if (!file.open(QIODevice::ReadOnly)) return "<none>";
    return file.readAll().toStdString();
  }
  void Write(const QString& name, const std::string& bytes) const {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  Result Run(const QStringList& args, const QByteArray& input = {}) const {
    return LinerCalc(args, input, dir.path());
  }
  QTemporaryDir dir;
};

// Their six results in TSV, as the program prints them.
inline const std::string kWorkedTsv =
    "幅\t101.961\n"
    "中立軸\t172.256\n"
    "底径\t1152.000\n"
    "本体外径\t1282.998\n"
    "最大外径\t1290.636\n"
    "底丈寸法\t65.499\n";

}  // namespace liner::testing
