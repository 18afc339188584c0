/*
 * Checks the life of a write journal on disk: write, scan, read back and remove, and then the ways
 * in which a file can be unusable. Tests store journals through the store itself, or put hand-made
 * bytes into the same folder to imitate damage. Reading one file raises a FormatError with a
 * message, while a scan goes on past the same file and lists its name as corrupt beside the good
 * journals. Only a folder that cannot be listed makes the scan itself fail.
 */
#include "base/failures.h"
#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/journal/write_journal_store.h"
#include "workspace/tests/history/record_fixture.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace varnel::workspace;
using varnel::FormatError;
using varnel::Json;
using varnel::testing::expectFailure;
using varnel::testing::runTask;
using varnel::workspace::testing::makeRecord;

namespace {

class WriteJournalStoreTest : public varnel::testing::WorkspaceTest {
protected:
    VarnelLayout layout{workspace.root()};
    WriteJournalStore store{layout};

    // Two records are enough to show how paths are gathered: paths() gives b.txt, then a.txt from
    // the last argument of the first record, then c.txt. The microsecond count is
    // 2025-03-01T09:30:05.120450Z, whose last digits would be lost if times were kept only to the
    // millisecond.
    static WriteJournal journal(const QString& opId)
    {
        return WriteJournal(opId, "t1", 0, varnel::timestampFromEpochMicros(1740821405120450),
                            {makeRecord("t1", 0, "b.txt", "x", "x", QStringLiteral("a.txt")), makeRecord("t1", 1, "c.txt", std::nullopt, "y")});
    }
    // Goes around the store, so a test can save text the store would not write, or use a name that
    // disagrees with the op_id.
    void put(const QString& name, const QByteArray& bytes) const
    {
        varnel::posix::createDirectories(layout.writeJournalDir());
        varnel::posix::writeFileSynced(layout.writeJournalDir() + QLatin1Char('/') + name, bytes);
    }
    void putJson(const QString& name, const Json& json) const { put(name, varnel::dumpJson(json)); }
    QString readFailure(const QString& name) const
    {
        return expectFailure<FormatError>(WriteJournalStore::read(layout.writeJournalDir() + QLatin1Char('/') + name)).message();
    }
};

} // namespace

TEST_F(WriteJournalStoreTest, WritesCompactJsonInKeyOrderAndReadsItBack)
{
    const WriteJournal written = journal("w-1");
    runTask(store.write(written));
    const QByteArray text = varnel::posix::readFile(store.fileOf("w-1"));
    // Compares the raw text because key order and compactness are part of the format, and
    // comparing parsed JSON might not notice a change in either. The text is cut off inside the
    // first record, as the rest depends on the record fixture.
    EXPECT_TRUE(text.startsWith(R"({"v":1,"op_id":"w-1","task_id":"t1","attempt":0,"created_at":"2025-03-01T09:30:05.120450Z","records":[{"snapshot_id":"t1-0",)"))
        << text.toStdString();
    EXPECT_FALSE(text.contains('\n'));

    const WriteJournalScan scan = runTask(store.pending());
    // Stops the test when the scan found nothing, since calling first() on an empty list is not
    // allowed.
    ASSERT_EQ(scan.journals.size(), 1);
    const WriteJournal& read = scan.journals.first();
    EXPECT_EQ(read.toJson(), written.toJson());
    EXPECT_EQ(read.paths(), (QList<QString>{"b.txt", "a.txt", "c.txt"}));
    EXPECT_EQ(read.toString(), QStringLiteral("WriteJournal(w-1, task=t1, attempt=0, 2항목)"));

    runTask(store.remove("w-1"));
    // The second removal finds no file and must still succeed, so a caller may repeat it.
    runTask(store.remove("w-1"));
    EXPECT_TRUE(runTask(store.pending()).isEmpty());
}

TEST_F(WriteJournalStoreTest, UnsafeOpIdIsAnArgumentError)
{
    // The id becomes part of a file name, and this one would climb out of the folder. The caller
    // passed it, so the error is an argument error naming opId, not a format error as for an id
    // found in a file.
    EXPECT_EQ(expectFailure<varnel::InvalidArgumentError>(store.write(journal("../w"))).name(), QStringLiteral("opId"));
}

TEST_F(WriteJournalStoreTest, ScanKeepsJournalFilesInNameOrderAndReportsTheRestAsCorrupt)
{
    EXPECT_TRUE(runTask(store.pending()).isEmpty());
    // Written in reverse order, so that the order w-a, w-b in the result has to come from the
    // names.
    runTask(store.write(journal("w-b")));
    runTask(store.write(journal("w-a")));
    // A valid journal whose op_id is y, stored as x.json. The mismatch alone makes it corrupt.
    Json misnamed = journal("y").toJson();
    putJson("x.json", misnamed);
    // Neither this name nor the next ends in .json, so both are ignored rather than reported as
    // corrupt. The second has the shape of a temporary file left by an interrupted write.
    put("notes.txt", "hello");
    put(".w-c.json.varnel-tmp-1a-2b", "{");
    // The folder and the link have names ending in .json but are not regular files, and the scan
    // leaves both out of either list. If it followed the link it would read op_id w-a under the
    // name link.json and report a mismatch.
    varnel::posix::createDirectories(layout.writeJournalDir() + "/folder.json");
    QFile::link(store.fileOf("w-a"), layout.writeJournalDir() + "/link.json");

    const WriteJournalScan scan = runTask(store.pending());
    ASSERT_EQ(scan.journals.size(), 2);
    EXPECT_EQ(scan.journals[0].opId(), QStringLiteral("w-a"));
    EXPECT_EQ(scan.journals[1].opId(), QStringLiteral("w-b"));
    EXPECT_EQ(scan.corrupt, QList<QString>{"x.json"});
    EXPECT_EQ(readFailure("x.json"), QStringLiteral("파일 이름(x.json)과 op_id(y)가 다르다"));
}

TEST_F(WriteJournalStoreTest, EachBrokenRuleHasItsMessage)
{
    const Json good = journal("w-1").toJson();
    auto with = [&](const char* key, Json value) {
        Json out = good;
        out[key] = std::move(value);
        return out;
    };
    // A missing version is refused just like a wrong one, and the message shows it as null.
    Json withoutVersion = good;
    withoutVersion.erase("v");
    Json unusablePath = good;
    unusablePath["records"][1]["path"] = "../outside.txt";
    Json unsafeTask = good;
    unsafeTask["records"][0]["task_id"] = "a/b";
    struct Case {
        Json json;
        QString message;
    };
    // Values are not converted: the string "0" is no attempt number. An empty record list is
    // refused as well, so a journal that reads successfully has at least one item. The id a/b is
    // reported for its separator, before the comparison with the file name w-1.json.
    const QList<Case> cases = {
        {Json::array(), QStringLiteral("저널 최상위가 객체가 아니다")},
        {with("v", 2), QStringLiteral("쓰기 저널 스키마 버전이 다르다: 2")},
        {withoutVersion, QStringLiteral("쓰기 저널 스키마 버전이 다르다: null")},
        {with("op_id", 5), QStringLiteral("필드 `op_id` 의 형식이 다르다: int (기대 String)")},
        {with("op_id", "a/b"), QStringLiteral("op_id — 경로 구분자를 담을 수 없다")},
        {with("records", "none"), QStringLiteral("필드 `records` 의 형식이 다르다: String (기대 List)")},
        {with("records", Json::array({1})), QStringLiteral("저널 항목이 객체가 아니다: 1")},
        {with("records", Json::array()), QStringLiteral("저널에 항목이 없다")},
        {with("attempt", "0"), QStringLiteral("필드 `attempt` 의 형식이 다르다: String (기대 int)")},
        {with("created_at", "soon"), QStringLiteral("필드 `created_at` 가 시각이 아니다")},
        {unusablePath, QStringLiteral("../outside.txt — `.`·`..` 구간을 담을 수 없다 — 정규화가 아니라 거부다")},
        {unsafeTask, QStringLiteral("task_id — 경로 구분자를 담을 수 없다")},
    };
    for (const Case& c : cases) {
        putJson("w-1.json", c.json);
        EXPECT_EQ(readFailure("w-1.json"), c.message);
    }
    // An object cut off after its first field. Only the start of the message is compared, because
    // the rest is the parser's own text.
    put("w-1.json", QByteArray("{\"v\":1,"));
    EXPECT_TRUE(readFailure("w-1.json").startsWith(QStringLiteral("JSON 이 아니다: ")));
    // The object is complete here, but the byte 0xff cannot occur in UTF-8, so the text is refused
    // as not being JSON.
    put("w-1.json", QByteArray("{\"v\":1,\"op_id\":\"w-\xff\"}"));
    EXPECT_TRUE(readFailure("w-1.json").startsWith(QStringLiteral("JSON 이 아니다: ")));
}

// Values the JSON library cannot hold, and numbers or times past what the journal's types hold, are
// format errors like any other broken rule, so the scan sets the file aside and goes on.
TEST_F(WriteJournalStoreTest, ValuesPastTheirRangeAreFormatErrorsAndTheScanGoesOn)
{
    // The good journal's text with one value replaced by raw JSON text.
    auto withRaw = [&](const std::function<void(Json&)>& mark, const QByteArray& raw) {
        // A Json value cannot hold 1e400, so the text is patched after dumping. The marker is
        // stored as a string, and the replacement takes its quotes away too, which turns
        // "attempt":"@raw" into "attempt":1e400.
        Json json = journal("w-b").toJson();
        mark(json);
        return varnel::dumpJson(json).replace("\"@raw\"", raw);
    };
    const auto attempt = [](Json& j) { j["attempt"] = "@raw"; };
    const auto version = [](Json& j) { j["v"] = "@raw"; };
    const auto createdAt = [](Json& j) { j["created_at"] = "@raw"; };
    const auto seq = [](Json& j) { j["records"][1]["seq"] = "@raw"; };
    const auto ts = [](Json& j) { j["records"][0]["ts"] = "@raw"; };
    const auto path = [](Json& j) { j["records"][0]["path"] = "@raw"; };
    // The two long integers sit just past signed 64-bit limits: 18446744073709551615 is the
    // largest unsigned value, and 9223372036854775808 is one more than the largest signed one. The
    // text with two replacements holds a bad time and a bad number at once.
    const QList<QByteArray> texts = {
        withRaw(attempt, "1e400"),
        withRaw(attempt, "-1e400"),
        withRaw(version, "1e400"),
        withRaw(seq, "1E999"),
        withRaw(attempt, "18446744073709551615"),
        withRaw(seq, "9223372036854775808"),
        withRaw(attempt, "1.5"),
        withRaw(path, "[\"a.txt\"]"),
        withRaw(createdAt, "\"999925-02-01T00:00:00Z\""),
        withRaw(ts, "\"999925-02-01T00:00:00.000\""),
        withRaw(ts, "\"100000-01-01T00:00:00Z\"").replace("\"seq\":0", "\"seq\":1e400"),
        withRaw(path, QByteArray(varnel::maxJsonNesting + 1, '[') + QByteArray(varnel::maxJsonNesting + 1, ']')),
    };
    for (const QByteArray& text : texts) {
        put("w-b.json", text);
        readFailure("w-b.json");

        // Both neighbours are written again in each round, so writing over an existing journal has
        // to work. They sort before and after w-b, which shows that the scan continues past the
        // bad file.
        runTask(store.write(journal("w-a")));
        runTask(store.write(journal("w-c")));
        const WriteJournalScan scan = runTask(store.pending());
        ASSERT_EQ(scan.journals.size(), 2) << text.toStdString();
        EXPECT_EQ(scan.journals[0].opId(), QStringLiteral("w-a"));
        EXPECT_EQ(scan.journals[1].opId(), QStringLiteral("w-c"));
        EXPECT_EQ(scan.corrupt, QList<QString>{"w-b.json"});
    }
}

TEST_F(WriteJournalStoreTest, ListingFailureEndsTheScan)
{
    // Only the parent folder is made, so that a regular file can take the place of the writes
    // folder. Listing it then fails, and the scan must report that instead of looking as if no
    // journals were pending.
    varnel::posix::createDirectories(layout.journalDir());
    varnel::posix::writeFileSynced(layout.writeJournalDir(), "a file where the folder belongs");
    expectFailure<varnel::FileSystemError>(store.pending());
}
