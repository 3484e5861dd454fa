// SPDX-License-Identifier: GPL-3.0-or-later
// The report page's date: now, as a user prints it, or fixed by --date or SOURCE_DATE_EPOCH, so
// that two runs at different times, in different time zones, give the same bytes.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "LinerCalcRun.h"
#include "tests/support/PdfFile.h"

namespace liner::testing {
namespace {

// 2026-12-20 07:30:00 UTC.
constexpr const char* kEpoch = "1797751800";

class ReportDate : public ::testing::Test {
 protected:
  // A PDF of the worked example, with `args`, in the environment `env`: its bytes ("" where
  // the run failed).
  std::string Pdf(const QProcessEnvironment& env, const QStringList& args = {}) {
    const QString path = dir_.filePath(QString::number(++runs_) + QStringLiteral(".pdf"));
    const Result run = LinerCalcIn(env, kWorkedInputs + args + QStringList{"--pdf", path});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    last_ = path;
    return FileBytes(path.toStdString());
  }

  // The environment of a run: English messages, no SOURCE_DATE_EPOCH unless `epoch` is given,
  // and the time zone `zone`.
  static QProcessEnvironment Environment(const char* epoch, const char* zone = "UTC") {
    QProcessEnvironment env = LocaleEnvironment(kEnglishLocale);
    env.remove(QStringLiteral("SOURCE_DATE_EPOCH"));
    if (epoch) env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QString::fromLatin1(epoch));
    env.insert(QStringLiteral("TZ"), QString::fromLatin1(zone));
    return env;
  }

  // Waits until the clock's second has turned, so that the next run is at another moment.
  static void NextSecond() {
    const std::time_t now = std::time(nullptr);
    while (std::time(nullptr) == now) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  // The page's 日付 line, as pdftotext lays it out, of the last PDF made.
  std::string DateLine() const {
    const std::string text = PdfText(last_, /*layout=*/true);
    const std::size_t at = text.find("日付");
    if (at == std::string::npos) return {};
    const std::size_t from = text.find_first_not_of(' ', at + std::string("日付").size());
    return text.substr(from, text.find('\n', from) - from);
  }

  QTemporaryDir dir_;
  QString last_;
  int runs_ = 0;
};

TEST_F(ReportDate, SourceDateEpochGivesTheSameBytesAtAnyTimeInAnyZone) {
  const std::string first = Pdf(Environment(kEpoch, "UTC"));
  EXPECT_EQ(DateLine(), "2026-12-20 07:30");
  NextSecond();
  const std::string second = Pdf(Environment(kEpoch, "Asia/Tokyo"));
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == second) << "the two runs differ";
  EXPECT_EQ(PdfDates(second), "CreationDate D:20261220073000Z\n");
  EXPECT_TRUE(CrossReferencesHold(second));
  EXPECT_EQ(DateLine(), "2026-12-20 07:30") << "in UTC, whatever the zone";
}

TEST_F(ReportDate, DateGivesThatDayWithoutATime) {
  const std::string first = Pdf(Environment(nullptr), Args({"--date", "2026-12-20"}));
  EXPECT_EQ(DateLine(), "2026-12-20");
  NextSecond();
  const std::string second =
      Pdf(Environment(nullptr, "America/New_York"), Args({"--date", "2026-12-20"}));
  EXPECT_TRUE(first == second) << "the two runs differ";
  EXPECT_EQ(PdfDates(second), "CreationDate D:20261220000000Z\n");
  EXPECT_TRUE(CrossReferencesHold(second));
  EXPECT_EQ(DateLine(), "2026-12-20");
}

TEST_F(ReportDate, DateWinsOverTheEpoch) {
  const std::string pdf = Pdf(Environment("0"), Args({"--date=2024-02-29"}));
  EXPECT_EQ(PdfDates(pdf), "CreationDate D:20240229000000Z\n");
  EXPECT_EQ(DateLine(), "2024-02-29");
  // The epoch at its ends: the first second and the last of year 9999.
  EXPECT_EQ(PdfDates(Pdf(Environment("0"))), "CreationDate D:19700101000000Z\n");
  EXPECT_EQ(DateLine(), "1970-01-01 00:00");
  EXPECT_EQ(PdfDates(Pdf(Environment("253402300799"))), "CreationDate D:99991231235959Z\n");
  EXPECT_EQ(DateLine(), "9999-12-31 23:59");
}

// Without either the date is now, and so two runs a second apart differ in it alone; an empty
// SOURCE_DATE_EPOCH is none.
TEST_F(ReportDate, WithoutEitherTheDateIsNow) {
  const std::time_t before = std::time(nullptr);
  const std::string first = Pdf(Environment(""));
  NextSecond();
  const std::string second = Pdf(Environment(nullptr));
  const std::time_t after = std::time(nullptr);
  EXPECT_FALSE(first == second);
  // Within one minute the page is the same and only the PDF's dates differ, at the same width;
  // across a minute the page's compressed text may take another length.
  if (before / 60 == after / 60) {
    EXPECT_EQ(first.size(), second.size());
  }
  const std::string dates = PdfDates(second);
  ASSERT_EQ(dates.rfind("CreationDate D:", 0), 0u) << dates;
  char earliest[32], latest[32];
  std::strftime(earliest, sizeof earliest, "%Y%m%d%H%M%S", std::gmtime(&before));
  std::strftime(latest, sizeof latest, "%Y%m%d%H%M%S", std::gmtime(&after));
  const std::string stamp = dates.substr(15, 14);
  EXPECT_GE(stamp, std::string(earliest));
  EXPECT_LE(stamp, std::string(latest));
  // The page's date to the minute, now: between the minutes the two runs began and ended.
  std::strftime(earliest, sizeof earliest, "%Y-%m-%d %H:%M", std::gmtime(&before));
  std::strftime(latest, sizeof latest, "%Y-%m-%d %H:%M", std::gmtime(&after));
  EXPECT_GE(DateLine(), std::string(earliest));
  EXPECT_LE(DateLine(), std::string(latest));
}

// A SOURCE_DATE_EPOCH that is no whole number of seconds stops a run that makes a PDF; a run
// that makes none does not read it.
TEST_F(ReportDate, AnEpochThatIsNoNumberIsOneMessage) {
  for (const char* epoch : {"1797751800.5", "-1", "17977518OO", " 1797751800", "253402300800"}) {
    const Result run =
        LinerCalcIn(Environment(epoch), kWorkedInputs + Args({"--pdf", "x.pdf"}), {}, dir_.path());
    EXPECT_EQ(run.exitCode, 1) << epoch;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "liner-calc: SOURCE_DATE_EPOCH must be a whole number of seconds since 1970-01-01 "
              "00:00 UTC, not \"" +
                  std::string(epoch) + "\"\n");
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("x.pdf"))));
  }
  const Result plain = LinerCalcIn(Environment("never"), kWorkedInputs);
  EXPECT_EQ(plain.exitCode, 0);
  EXPECT_EQ(plain.err, "");
}

}  // namespace
}  // namespace liner::testing
