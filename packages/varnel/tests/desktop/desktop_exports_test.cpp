/*
 * Runs the desktop exports with scripted save dialogs and reads back the bytes they wrote. An
 * export asks for a location first, then obtains its text, then writes it as UTF-8 through a
 * temporary file that takes the target's place. Cancelling, or having no text, is an ordinary
 * answer and leaves the folder untouched, whereas a failed write throws. The account export
 * answers with a file URL and the other two with true or false.
 */
#include "varnel/desktop/desktop_exports.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "customer_app/model/customer_usage.h"
#include "shell_app/testing/scripted_file_dialogs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using shell_app::FileTypeGroup;
using varnel::testing::runTask;

class DesktopExportsTest : public varnel::testing::WorkspaceTest {
protected:
    // The folder exists from the start, so an empty listing means that nothing was written and not
    // that the folder is missing.
    void SetUp() override { QDir().mkpath(workspace.path("out")); }

    // Every name in the export folder, temporary files included.
    QStringList written() const { return QDir(workspace.path("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    // With no saveAnswer set, the scripted dialog behaves as cancelled; a test that expects a file
    // has to set one first.
    shell_app::testing::ScriptedFileDialogs dialogs;
    const FileTypeGroup json{QStringLiteral("JSON"), {QStringLiteral("json")}};
    const FileTypeGroup csv{QStringLiteral("CSV"), {QStringLiteral("csv")}};
};

TEST_F(DesktopExportsTest, TheAccountExportAnswersTheFileUriOfItsUtf8Bytes)
{
    dialogs.saveAnswer = workspace.path("out/mine.json");
    const QString text = QStringLiteral(R"({"formatVersion":1,"account":{"name":"관리자"}})");
    EXPECT_EQ(runTask(saveExport(dialogs, text)), QUrl::fromLocalFile(workspace.path("out/mine.json")));
    EXPECT_EQ(workspace.read("out/mine.json"), text.toUtf8());
    ASSERT_EQ(dialogs.saveRequests.size(), 1);
    EXPECT_EQ(dialogs.saveRequests[0].suggestedName, u"varnel-account.json");
    EXPECT_EQ(dialogs.saveRequests[0].typeGroup, json);
    // The sole entry is the export itself, so the temporary file used for writing has not been
    // left behind.
    EXPECT_EQ(written(), QStringList{QStringLiteral("mine.json")});
}

TEST_F(DesktopExportsTest, TheAccountExportKeepsTheJsonEndingOfATypedName)
{
    dialogs.saveAnswer = workspace.path("out/data.desktop");
    QDir().mkpath(workspace.path("out"));
    // The ending is appended, not swapped: data.desktop becomes data.desktop.json. The answered
    // URL must name the file really written, not the name that was typed.
    EXPECT_EQ(runTask(saveExport(dialogs, QStringLiteral("{}"))), QUrl::fromLocalFile(workspace.path("out/data.desktop.json")));
    EXPECT_TRUE(QFile::exists(workspace.path("out/data.desktop.json")));
    EXPECT_FALSE(QFile::exists(workspace.path("out/data.desktop")));
}

TEST_F(DesktopExportsTest, ExportsReplaceAnExistingFileWhole)
{
    // The old text has 47 bytes and the new one 8, since the Korean letter takes three bytes in
    // UTF-8. Writing over the old file without cutting it would leave its tail behind.
    workspace.write("out/usage.csv", "an older and much longer file than the new one\n");
    dialogs.saveAnswer = workspace.path("out/usage.csv");
    EXPECT_TRUE(runTask(saveDesktopUsageCsv(dialogs, QStringLiteral("usage-2026-12.csv"), [] { return std::optional<QString>(QStringLiteral("day,원\n")); })));
    EXPECT_EQ(workspace.read("out/usage.csv"), QStringLiteral("day,원\n").toUtf8());
    ASSERT_EQ(dialogs.saveRequests.size(), 1);
    EXPECT_EQ(dialogs.saveRequests[0].suggestedName, u"usage-2026-12.csv");
    EXPECT_EQ(dialogs.saveRequests[0].typeGroup, csv);
}

TEST_F(DesktopExportsTest, TheUsageReportsCsvStartsWithTheUtf8ByteOrderMark)
{
    customer_app::CustomerCompanyUsageReport report;
    report.actors = {customer_app::CustomerUsageActor{QStringLiteral("관리자"), {}, 0}};
    dialogs.saveAnswer = workspace.path("out/usage.csv");
    EXPECT_TRUE(runTask(saveDesktopUsageCsv(dialogs, QStringLiteral("usage.csv"), [&report] { return std::optional(report.toCsv()); })));
    const QByteArray bytes = workspace.read("out/usage.csv");
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF\"Varnel AI 사용량\",")) << bytes.left(40).toHex().toStdString();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // The byte order mark already comes from toCsv. Equality with its plain UTF-8 form shows that
    // saving adds no second mark and leaves the line endings alone.
    EXPECT_EQ(bytes, report.toCsv().toUtf8());
}

TEST_F(DesktopExportsTest, ACancelledDialogNeverComputesTheTextAndWritesNothing)
{
    // Both text producers count their calls, so a zero at the end proves that the dialog is
    // answered before any text is worked out.
    int computed = 0;
    EXPECT_EQ(runTask(saveExport(dialogs, QStringLiteral("{}"))), std::nullopt);
    EXPECT_FALSE(runTask(saveDesktopUsageCsv(dialogs, QStringLiteral("usage.csv"), [&] {
        ++computed;
        return std::optional<QString>(QStringLiteral("a,b\n"));
    })));
    EXPECT_FALSE(runTask(saveDesktopOperationalLogJson(dialogs, QStringLiteral("logs.json"), [&]() -> QCoro::Task<std::optional<QString>> {
        ++computed;
        co_return QStringLiteral("[]");
    })));
    EXPECT_EQ(computed, 0);
    // Three requests show that each export did open its dialog, so the missing files are due to
    // cancelling and not to an earlier exit.
    EXPECT_EQ(dialogs.saveRequests.size(), 3);
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(DesktopExportsTest, NoTextAfterAChosenLocationAnswersFalseAndCreatesNoFile)
{
    dialogs.saveAnswer = workspace.path("out/logs.json");
    // The answer is false just as for a cancelled dialog; a caller cannot tell the two apart from
    // the result.
    EXPECT_FALSE(runTask(saveDesktopOperationalLogJson(dialogs, QStringLiteral("logs.json"), []() -> QCoro::Task<std::optional<QString>> {
        co_return std::nullopt;
    })));
    EXPECT_FALSE(runTask(saveDesktopUsageCsv(dialogs, QStringLiteral("usage.csv"), [] { return std::optional<QString>(); })));
    EXPECT_EQ(dialogs.saveRequests.size(), 2);
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(DesktopExportsTest, TheOperationalLogAwaitsItsTextAndWritesItAsJson)
{
    dialogs.saveAnswer = workspace.path("out/logs.json");
    // This producer is a coroutine, unlike the plain function of the CSV export, so the text may
    // arrive later and has to be awaited before writing.
    EXPECT_TRUE(runTask(saveDesktopOperationalLogJson(dialogs, QStringLiteral("logs.json"), []() -> QCoro::Task<std::optional<QString>> {
        co_return QStringLiteral(R"([{"level":"error"}])");
    })));
    EXPECT_EQ(workspace.read("out/logs.json"), QByteArray(R"([{"level":"error"}])"));
    EXPECT_EQ(dialogs.saveRequests[0].typeGroup, json);
}

TEST_F(DesktopExportsTest, AFailedWritePassesOnAndLeavesNoFile)
{
    // /proc takes no new files, not even from root, for whom a read-only permission means nothing.
    dialogs.saveAnswer = QStringLiteral("/proc/varnel-account.json");
    EXPECT_THROW(runTask(saveExport(dialogs, QStringLiteral("{}"))), FileSystemError);
    EXPECT_THROW(runTask(saveDesktopUsageCsv(dialogs, QStringLiteral("usage.csv"), [] { return std::optional<QString>(QStringLiteral("a\n")); })),
                 FileSystemError);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/varnel-account.json")));

    // A folder in the way: the text is written beside it first and cannot take its place, and the
    // temporary file goes again.
    QDir().mkpath(workspace.path("out/taken.json"));
    dialogs.saveAnswer = workspace.path("out/taken.json");
    EXPECT_THROW(runTask(saveExport(dialogs, QStringLiteral("{}"))), FileSystemError);
    // The listing includes hidden names, so a leftover temporary file would show up here. The one
    // entry is the folder that was in the way.
    EXPECT_EQ(written(), QStringList{QStringLiteral("taken.json")});
}

} // namespace
} // namespace varnel::app
