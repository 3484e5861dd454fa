// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+P to a PDF file (the print dialog's "Print to File"): the page is made in memory and
// written as every file is, so a file that cannot be written leaves what was there as it was,
// and the window says why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>

#include "FormFixture.h"
#include "app/output/Printing.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PdfFile.h"
#include "tests/support/PrivateMount.h"
#include "tests/support/WorkedExample.h"

namespace liner::testing {
namespace {

// The real print service, its dialog answered with a file to print to.
class PrintToFile : public QtPrintService {
 public:
  std::string file;

 protected:
  bool Ask(QPrinter& printer) override {
    printer.setOutputFileName(QFile::decodeName(QByteArray::fromStdString(file)));
    return true;
  }
};

// Fills the file system of `folder` to the last byte.
void Fill(const std::string& folder) {
  const int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  for (char byte = 'f'; ::write(fd, &byte, 1) == 1;) {
  }
  ::close(fd);
}

struct PrintCase {
  const char* name;
  bool needsRoot;  // a full tmpfs or a device node of its own, in a private mount namespace
  // Makes what is at `path` in `folder` before the print; returns the file size limit to print
  // under (0: none).
  rlim_t (*make)(const std::string& folder, const std::string& path);
  const char* reason;  // nullptr: printed
  void (*check)(const std::string& path);
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

void OldFileKept(const std::string& path) { EXPECT_EQ(FileBytes(path), "the old report"); }

const PrintCase kPrintCases[] = {
    {"ReplacesTheOldFileWhole", false,
     [](const std::string&, const std::string& path) -> rlim_t {
       PutFile(path, "the old report");
       return 0;
     },
     nullptr,
     [](const std::string& path) {
       const std::string pdf = FileBytes(path);
       EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
       EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
     }},
    {"FileSizeLimit", false,
     [](const std::string&, const std::string& path) -> rlim_t {
       PutFile(path, "the old report");
       return 4096;
     },
     "File too large", &OldFileKept},
    {"FullFolder", true,
     [](const std::string& folder, const std::string& path) -> rlim_t {
       PutFile(path, "the old report");
       Fill(folder);
       return 0;
     },
     "No space left on device", &OldFileKept},
    {"FullDevice", true,
     [](const std::string&, const std::string& path) -> rlim_t {
       MakeFullDevice(path);
       return 0;
     },
     "No space left on device",
     [](const std::string& path) {
       struct stat st {};
       ASSERT_EQ(::lstat(path.c_str(), &st), 0);
       EXPECT_TRUE(S_ISCHR(st.st_mode)) << "written in place, not replaced";
     }},
    {"MissingFolder", false,
     [](const std::string& folder, const std::string& path) -> rlim_t {
       EXPECT_TRUE(QDir().rmdir(QString::fromStdString(folder)));
       (void)path;
       return 0;
     },
     "No such file or directory", [](const std::string&) {}},
};

class PrintToFileTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintToFileTest, WritesThePageOrSaysWhy) {
  const PrintCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string inside = PrivateMountScratch();
  if (c.needsRoot && inside.empty())
    return RunCurrentTestInPrivateMount(dir.path().toStdString(),
                                        "a tmpfs or a device node of its own");
  const std::string folder = (inside.empty() ? dir.path().toStdString() : inside) + "/reports";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
  if (!inside.empty()) MountScratch(folder, 1 << 20);
  const std::string path = folder + "/liner-E.pdf";
  const rlim_t limit = c.make(folder, path);

  FormFixture f;
  f.Load(kWorkedAnswers);
  PrintToFile service;
  service.file = path;
  f.printer.forward = &service;
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  if (limit > 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_P, Qt::ControlModifier);
  ::setrlimit(RLIMIT_FSIZE, &saved);

  if (c.reason) {
    ASSERT_EQ(f.messageBox.shown.size(), 1u);
    EXPECT_EQ(f.messageBox.shown[0].kind, MessageBox::Kind::Warning);
    EXPECT_EQ(f.messageBox.shown[0].title, "印刷");
    EXPECT_EQ(f.messageBox.shown[0].text, "印刷できません: " + path + ": " + c.reason);
  } else {
    EXPECT_TRUE(f.messageBox.shown.empty());
  }
  c.check(path);
  for (const QString& name :
       QDir(QString::fromStdString(folder)).entryList(QDir::Hidden | QDir::NoDotAndDotDot))
    EXPECT_FALSE(name.startsWith(".liner-")) << "a temporary file is left: " << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintToFileTest, ::testing::ValuesIn(kPrintCases),
                         [](const ::testing::TestParamInfo<PrintCase>& info) {
                           return std::string(info.param.name);
                         });

// With SOURCE_DATE_EPOCH the page printed to a file is dated at its moment: printed again a
// minute later, it is the same bytes.
TEST(PrintToFileDate, SourceDateEpochGivesTheSameFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  FormFixture f(EpochDate("1797751800"));
  f.Load(kWorkedAnswers);
  PrintToFile service;
  f.printer.forward = &service;
  std::vector<std::string> printed;
  for (const char* name : {"one.pdf", "two.pdf"}) {
    service.file = dir.filePath(QString::fromLatin1(name)).toStdString();
    QTest::keyClick(f.Box("txt偏芯量"), Qt::Key_P, Qt::ControlModifier);
    printed.push_back(FileBytes(service.file));
    f.now = f.now.addSecs(61);
  }
  EXPECT_TRUE(f.messageBox.shown.empty());
  EXPECT_EQ(PdfDates(printed[0]), "CreationDate D:20261220073000Z\n");
  EXPECT_TRUE(printed[0] == printed[1]);
  EXPECT_NE(PdfText(dir.filePath(QStringLiteral("one.pdf"))).find("2026-12-20 07:30"),
            std::string::npos);
}

// The real print dialog, printing to a file, offers the document's name with ".pdf" (the
// toolkit does so on X11; elsewhere it offers the folder): the window names the document after
// its design file before the dialog opens.
TEST(PrintDialog, OffersTheDocumentsNameForAFile) {
  QtPrintService service;
  QString offered, named;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    named = dialog->printer()->docName();
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
      offered = name->text();
    dialog->close();
  });
  std::string error;
  EXPECT_EQ(service.Print(
                "plate", [](PageCanvas&) {}, std::nullopt, error),
            PrintService::Outcome::Cancelled);
  EXPECT_EQ(named, "plate");
  if (QGuiApplication::platformName() == u"xcb") {
    EXPECT_TRUE(offered.endsWith(QStringLiteral("/plate.pdf"))) << offered.toStdString();
  }
}

}  // namespace
}  // namespace liner::testing
