#include "agent_team_app/resources/resource_process.h"
#include "agent_team_app/resources/resource_reader.h"

#include <gtest/gtest.h>

using namespace varnel::agent_team_app;

TEST(ResourceProcessTest, ParseTimeReadsTheTableFormsAndRefusesTheRest)
{
    const QList<std::pair<QString, std::optional<double>>> cases = {
        {QStringLiteral("1-02:03:04"), 93784},
        {QStringLiteral("05:06.50"), 306.5},
        {QStringLiteral("12:34"), 754},
        {QStringLiteral("00:00:00"), 0},
        {QStringLiteral("1:2:3:4"), std::nullopt},
        {QStringLiteral("a:b"), std::nullopt},
        {QStringLiteral("-1:00"), std::nullopt},
        {QStringLiteral("1-2-03:04"), std::nullopt},
        {QStringLiteral("12"), std::nullopt},
        {QStringLiteral("x-01:00"), std::nullopt},
        {QStringLiteral("01:inf"), std::nullopt},
        {QStringLiteral("01:nan"), std::nullopt},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(ResourceProcess::parseTime(text), seconds) << text.toStdString();
}

TEST(ResourceProcessTest, ParseReadsProcpsAndMacFormTablesAlike)
{
    // procps prints the start date with the weekday first; the other form pads the day. Both have
    // five start tokens; commands keep their blanks; a bad CPU time and a stray line are skipped.
    const QString procps = QStringLiteral(
        "    1     0 17864 00:00:29 Wed Dec 16 12:35:53 2026 init\n"
        "  812     1  2048 1-02:03:04 Wed Dec 16 12:36:01 2026 Web Content Helper\n"
        "  813     1  2048 bad Wed Dec 16 12:36:01 2026 skipped\n"
        "not a process line\n");
    const QString mac = QStringLiteral(
        "  501   1   10240   0:01.25 Wed  2 Dec 09:04:11 2026     /Applications/Some App.app/Contents/MacOS/Some App\n");
    const QList<ResourceProcess> first = ResourceProcess::parse(procps);
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0], (ResourceProcess{1, 0, 17864 * 1024, 29, QStringLiteral("Wed Dec 16 12:35:53 2026"), QStringLiteral("init")}));
    EXPECT_EQ(first[1], (ResourceProcess{812, 1, 2048 * 1024, 93784, QStringLiteral("Wed Dec 16 12:36:01 2026"),
                                         QStringLiteral("Web Content Helper")}));
    const QList<ResourceProcess> second = ResourceProcess::parse(mac);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0], (ResourceProcess{501, 1, 10240 * 1024, 1.25, QStringLiteral("Wed 2 Dec 09:04:11 2026"),
                                          QStringLiteral("/Applications/Some App.app/Contents/MacOS/Some App")}));
}

TEST(ResourceProcessTest, ProcStatLinesKeepNamesWithBlanksAndParentheses)
{
    // Fields after the name: state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt
    // utime stime cutime cstime priority nice threads itrealvalue starttime vsize rss ...
    const QString line = QStringLiteral("4242 (a) (b c) S 17 4242 4242 0 -1 4194304 100 0 0 0 150 50 0 0 20 0 1 0 987654 1000000 25 0 0");
    const std::optional<ResourceProcess> process = parseProcStat(line, 100, 4096);
    ASSERT_TRUE(process);
    EXPECT_EQ(*process, (ResourceProcess{4242, 17, 25 * 4096, 2.0, QStringLiteral("987654"), QStringLiteral("a) (b c")}));
    EXPECT_FALSE(parseProcStat(QStringLiteral("4242 (gone"), 100, 4096));
    EXPECT_FALSE(parseProcStat(QStringLiteral("4242 (short) S 1 2 3"), 100, 4096));
}
