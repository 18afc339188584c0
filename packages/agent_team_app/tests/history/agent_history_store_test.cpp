/*
 * Tests the event store on a temporary folder, and the format rules of a single event without one.
 * The fixture runs each store task to its end, and also writes event files and blobs beneath the
 * store's root itself, to set up histories that recording alone would not produce. Recording and
 * reading come first, then parsing, paths and the canonical form, and last the restore of
 * checkpoints into new folders.
 */
#include "agent_team_app/history/agent_history_store.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/domain/content_hash.h"
#include "workspace/history/blob_store.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::agent_team_app;
using varnel::testing::runTask;

namespace {

class AgentHistoryStoreTest : public ::testing::Test {
protected:
    QString events() const { return dir.path() + QStringLiteral("/events"); }

    // Records an event with fixed details, kind and label, so only the run, the task and the files
    // vary. AnExistingFileMustHoldTheSameDocument builds its expected event from these same
    // values, so a change here must be made there too.
    AgentHistoryEvent record(AgentHistoryStore& store, const QString& runId, const QString& taskId,
                             std::optional<QMap<QString, QString>> files = std::nullopt)
    {
        AgentHistoryStore::Record entry{.details = Json{{"title", "제목"}, {"status", "running"}},
                                        .files = std::move(files),
                                        .kind = QStringLiteral("started"),
                                        .label = QStringLiteral("작업 시작"),
                                        .runId = runId,
                                        .taskId = taskId};
        return runTask(store.record(std::move(entry)));
    }
    // Turns a FormatError into its message and a success into a text that no expectation matches.
    // Exceptions of other types pass through and fail the test.
    QString messageOf(QCoro::Task<QList<AgentHistoryEvent>> task)
    {
        try {
            runTask(std::move(task));
        } catch (const FormatError& error) {
            return error.message();
        }
        return QStringLiteral("no failure");
    }
    void writeEvent(const QString& name, const QByteArray& text) { posix::writeFileSynced(events() + QLatin1Char('/') + name, text); }
    // Stores the bytes under the same root the store is given, so restoreCopy can find them, and
    // returns the hash in the form an event's files map holds.
    QString blob(const QByteArray& bytes)
    {
        workspace::BlobStore blobs{workspace::VarnelLayout(dir.path())};
        return runTask(blobs.write(bytes)).encoded();
    }

    QTemporaryDir dir;
};

TEST_F(AgentHistoryStoreTest, ChainsEventsPerTask)
{
    AgentHistoryStore store(dir.path());
    EXPECT_TRUE(runTask(store.read()).isEmpty());
    const AgentHistoryEvent first = record(store, QStringLiteral("run-1"), QStringLiteral("task-1"));
    // The event of task-2 sits between two events of task-1, so a parent chosen as simply the
    // latest event would show up as the wrong one in second.
    const AgentHistoryEvent other = record(store, QStringLiteral("run-1"), QStringLiteral("task-2"));
    const AgentHistoryEvent second = record(store, QStringLiteral("run-1"), QStringLiteral("task-1"));
    const AgentHistoryEvent third = record(store, QStringLiteral("run-1"), QStringLiteral("task-1"));

    EXPECT_TRUE(first.parents.isEmpty());
    EXPECT_TRUE(other.parents.isEmpty());
    EXPECT_EQ(second.parents, QList<QString>{first.id});
    EXPECT_EQ(third.parents, QList<QString>{second.id});
    // The form of a random UUID, version 4: the third group starts with 4 and the fourth with 8,
    // 9, a or b.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")).match(first.id).hasMatch());

    // Generations: the two first events, then the second, then the third.
    const QList<AgentHistoryEvent> all = runTask(store.read());
    // An ASSERT, because the lines below index into the list and must not run on a shorter one.
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[2], second);
    EXPECT_EQ(all[3], third);
    // Both events are without parents, so the test leaves their order open and compares them as a
    // set.
    EXPECT_EQ(QSet<QString>({all[0].id, all[1].id}), QSet<QString>({first.id, other.id}));

    // Stored in canonical form, keys sorted.
    const QByteArray text = posix::readFile(events() + QLatin1Char('/') + first.id + QStringLiteral(".json"));
    EXPECT_TRUE(text.startsWith(R"({"details":{"status":"running","title":"제목"},"id":")")) << text.constData();
    EXPECT_TRUE(text.endsWith(R"(,"version":1})"));
    runTask(store.pending());
}

TEST_F(AgentHistoryStoreTest, AnExistingFileMustHoldTheSameDocument)
{
    varnel::testing::FakeTime time;
    const QString id = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    // The parents and files keep their defaults, since the store finds no earlier event and
    // record() passes no files. The clock and the id are fixed below, which makes the whole
    // document predictable.
    AgentHistoryEvent expected;
    expected.id = id;
    expected.runId = QStringLiteral("run-1");
    expected.taskId = QStringLiteral("task-1");
    expected.kind = QStringLiteral("started");
    expected.label = QStringLiteral("작업 시작");
    expected.timestamp = time.now();
    expected.details = Json{{"title", "제목"}, {"status", "running"}};
    const QString path = events() + QLatin1Char('/') + id + QStringLiteral(".json");

    // The same document with other key order and spacing, or a changed one, published by another
    // writer after the store read the history (the id is drawn after that read).
    Json shuffled = Json::object();
    const Json document = expected.toJson();
    for (auto it = document.rbegin(); it != document.rend(); ++it)
        shuffled[it.key()] = it.value();
    // The indentation makes the bytes differ from the canonical form although the values agree, so
    // a comparison of bytes would wrongly see a conflict.
    QByteArray stored = QByteArray::fromStdString(shuffled.dump(2));
    // Stands in for the other writer: the store asks for an id, and the file of that id appears at
    // that moment. It captures stored by reference, so the second record below meets the changed
    // document.
    const auto publishFirst = [&] {
        QDir().mkpath(events());
        posix::writeFileSynced(path, stored);
        return id;
    };
    AgentHistoryStore store(dir.path(), AgentHistoryStore::Options{.clock = &time, .newId = publishFirst});
    EXPECT_EQ(record(store, expected.runId, expected.taskId), expected);
    // The file already there is kept as it was, not rewritten in canonical form.
    EXPECT_EQ(posix::readFile(path), stored);

    // With the file left in place, the second record would read it as history and take it as its
    // parent. Removing it leaves the label as the one difference.
    QFile::remove(path);
    shuffled["label"] = "다른 이름";
    stored = QByteArray::fromStdString(shuffled.dump());
    try {
        record(store, expected.runId, expected.taskId);
        FAIL() << "recorded over a different document";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("동일 ID의 이력이 서로 다릅니다: ") + id);
    }
    // The refused record must not have replaced the other writer's document.
    EXPECT_EQ(posix::readFile(path), stored);
}

TEST_F(AgentHistoryStoreTest, ReadIgnoresTemporaryFilesAndFoldersAndChecksIdsAndParents)
{
    AgentHistoryStore store(dir.path());
    const AgentHistoryEvent first = record(store, QStringLiteral("run-1"), QStringLiteral("task-1"));
    const AgentHistoryEvent second = record(store, QStringLiteral("run-1"), QStringLiteral("task-1"));
    // This text would fail to parse, so the read succeeds only if the file is passed over by its
    // name.
    writeEvent(QStringLiteral("x.json.tmp"), "{broken");
    QDir().mkpath(events() + QStringLiteral("/folder.json"));
    EXPECT_EQ(runTask(store.read()).size(), 2);

    const QString firstPath = events() + QLatin1Char('/') + first.id + QStringLiteral(".json");
    // A valid document under a foreign name: the file name without .json must equal the id inside.
    writeEvent(QStringLiteral("a.json"), posix::readFile(firstPath));
    EXPECT_EQ(messageOf(store.read()), QStringLiteral("이력 ID 불일치"));
    // Removed again, or its id mismatch could hide the missing parent tested next.
    QFile::remove(events() + QStringLiteral("/a.json"));

    // The second event names the first as its parent, so it now points at an event that no longer
    // exists.
    QFile::remove(firstPath);
    EXPECT_EQ(messageOf(store.read()), QStringLiteral("부모 이력이 없거나 순환 관계입니다."));
    // A broken history makes recording fail too.
    EXPECT_THROW(record(store, QStringLiteral("run-1"), QStringLiteral("task-1")), FormatError);
    (void)second;
}

TEST_F(AgentHistoryStoreTest, ReadRefusesAParentOfAnotherTask)
{
    AgentHistoryStore store(dir.path());
    const AgentHistoryEvent first = record(store, QStringLiteral("run-1"), QStringLiteral("task-1"));
    const AgentHistoryEvent other = record(store, QStringLiteral("run-1"), QStringLiteral("task-2"));
    // Starts from a valid event of task-2 and points it at an event of task-1. It gets its own id
    // and a file of that name, so the id check passes and only the relation is wrong.
    AgentHistoryEvent forged = other;
    forged.id = QStringLiteral("11111111-2222-4333-8444-555555555555");
    forged.parents = {first.id};
    writeEvent(forged.id + QStringLiteral(".json"), canonical(forged.toJson()));
    EXPECT_EQ(messageOf(store.read()), QStringLiteral("다른 작업의 부모 이력입니다."));
}

TEST(AgentHistoryEvent, ParsingChecksInOrder)
{
    // The hash is written in upper case and the time ends in a zero, so parsing must accept the
    // one and formatting must keep all six digits of the other.
    const Json valid = Json::parse(R"({"details":{},"files":{"a/b.txt":"sha256:)" + std::string(64, 'A') +
                                   R"("},"id":"0f8fad5b-d9cb-469f-a165-70867728950e","kind":"checkpoint","label":"사용자 체크포인트",)"
                                   R"("parents":[],"runId":"r","taskId":"t","timestamp":"2026-01-02T03:04:05.120450Z","version":1})");
    const AgentHistoryEvent event = AgentHistoryEvent::fromJson(valid);
    EXPECT_EQ(formatIsoUtc(event.timestamp), QStringLiteral("2026-01-02T03:04:05.120450Z"));
    EXPECT_EQ(AgentHistoryEvent::fromJson(event.toJson()), event);

    struct Case {
        const char* key;
        Json value; // null here removes the key
        QString text;
    };
    // Some cases are wrong twice to fix the order of the checks. For a/.GIT/x the hash after
    // "sha256:" is missing as well, yet the error must name the path.
    const QList<Case> cases = {
        {"version", 2, QStringLiteral("FormatException: 지원하지 않는 이력 버전")},
        {"id", "", QStringLiteral("FormatException: 잘못된 이력: id")},
        {"id", "0F8FAD5B-D9CB-469F-A165-70867728950E", QStringLiteral("FormatException: 잘못된 이벤트 ID")},
        {"parents", Json::array({1}), QStringLiteral("FormatException: 잘못된 이력 관계")},
        {"details", Json::array(), QStringLiteral("FormatException: 잘못된 이력 관계")},
        {"files", Json{{"a/.GIT/x", "sha256:"}}, QStringLiteral("FormatException: 복원할 수 없는 경로: a/.GIT/x")},
        {"files", Json{{"b/file.", "sha256:"}}, QStringLiteral("FormatException: 복원할 수 없는 경로: b/file.")},
        {"files", Json{{"a", "md5:00"}}, QStringLiteral("Invalid argument (files): `sha256:` 접두사가 필요하다: \"md5:00\"")},
        {"files", Json{{"a", "sha256:00"}}, QStringLiteral("Invalid argument (hex): SHA-256 16진 64자여야 한다: \"00\"")},
        {"runId", nullptr, QStringLiteral("FormatException: 잘못된 이력: runId")},
        {"taskId", "", QStringLiteral("FormatException: 잘못된 이력: taskId")},
        {"kind", 3, QStringLiteral("FormatException: 잘못된 이력: kind")},
        {"label", "", QStringLiteral("FormatException: 잘못된 이력: label")},
        {"timestamp", "어제", QStringLiteral("FormatException: 잘못된 이력 시각: 어제")},
    };
    for (const Case& c : cases) {
        // Each case changes a fresh copy of the valid document, so no fault carries over to the
        // next.
        Json broken = valid;
        // Later checks would also fail for this id: the earlier one must win.
        if (QString::fromLatin1(c.key) == QLatin1String("version"))
            broken["id"] = "";
        if (c.value.is_null())
            broken.erase(c.key);
        else
            broken[c.key] = c.value;
        try {
            AgentHistoryEvent::fromJson(broken);
            // ADD_FAILURE rather than FAIL, which would leave the test and skip the remaining
            // cases.
            ADD_FAILURE() << c.key;
        } catch (const VarnelError& error) {
            // text() puts the kind of error before the message, as in "FormatException: ", while
            // message(), used by messageOf, gives the message alone.
            EXPECT_EQ(error.text(), c.text) << c.key;
        }
    }
}

TEST(AgentHistoryEvent, PathRule)
{
    // Refused are empty segments (a//b, /a, a/), the segments . and .., backslashes, a drive
    // colon, names ending in a dot or a space, and .git or .varnel as a whole segment in upper or
    // lower case.
    for (const char* refused : {"", "a//b", "/a", "a/", "./a", "a/../b", "a\\b", "c:/x", "a/.GIT/x", ".varnel/x", ".Varnel", "b/file.",
                                "c/x ", ".git"}) {
        EXPECT_THROW(validateHistoryPath(QString::fromUtf8(refused)), FormatError) << refused;
    }
    // Added as a QChar, because a C string in the list above would end at the null character.
    EXPECT_THROW(validateHistoryPath(QStringLiteral("a") + QChar(u'\0')), FormatError);
    // Near misses of the refused names: .gitignore, x.git and ..a contain a forbidden name or dots
    // but are not equal to one.
    for (const char* allowed : {"a", ".gitignore", "a/.github/x.yml", "한글/파일.txt", "x.git/y", "..a"})
        EXPECT_NO_THROW(validateHistoryPath(QString::fromUtf8(allowed))) << allowed;
}

TEST(AgentHistoryEvent, CanonicalSortsKeysByCodeUnitsAtEveryDepth)
{
    // The order of UTF-8 bytes would give the opposite result, since U+FF61 starts with EF and
    // U+1F600 with F0. The object inside the array shows that sorting also reaches through arrays.
    const Json value = Json::parse(R"({"b":[{"z":1,"a":2}],"a":{"\uff61":1,"\ud83d\ude00":2,"A":3}})");
    // U+1F600 is a surrogate pair (D83D …), which sorts before U+FF61 by code units.
    EXPECT_EQ(canonical(value), QByteArray(R"({"a":{"A":3,"😀":2,"｡":1},"b":[{"a":2,"z":1}]})"));
}

TEST_F(AgentHistoryStoreTest, RestoresCheckpointsIntoNewFolders)
{
    AgentHistoryStore store(dir.path());
    // Covers a file at the top, one in a subfolder with a non-ASCII name, and an empty one, which
    // must still be created.
    const QMap<QString, QString> files{{QStringLiteral("a.txt"), blob("first")},
                                       {QStringLiteral("src/한글.dart"), blob("두 번째")},
                                       {QStringLiteral("src/empty"), blob("")}};
    const AgentHistoryEvent event = record(store, QStringLiteral("run-1"), QStringLiteral("task-1"), files);
    const QString one = runTask(store.restoreCopy(event));
    // The same event is restored twice, and the second copy must get its own folder instead of
    // writing into the first.
    const QString two = runTask(store.restoreCopy(event));
    EXPECT_NE(one, two);
    for (const QString& folder : {one, two}) {
        EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QStringLiteral("checkpoint-")));
        EXPECT_EQ(QFileInfo(folder).path(), dir.path() + QStringLiteral("/restored"));
        EXPECT_EQ(posix::readFile(folder + QStringLiteral("/a.txt")), QByteArray("first"));
        EXPECT_EQ(posix::readFile(folder + QStringLiteral("/src/한글.dart")), QByteArray("두 번째"));
        EXPECT_EQ(posix::readFile(folder + QStringLiteral("/src/empty")), QByteArray());
    }
}

TEST_F(AgentHistoryStoreTest, RestoreFailuresLeaveNoFolder)
{
    AgentHistoryStore store(dir.path());
    // Takes the event by value, so the one in the test stays usable after the move and can be
    // changed for the next case.
    const auto failureOf = [&](AgentHistoryEvent event) {
        try {
            runTask(store.restoreCopy(std::move(event)));
        } catch (const VarnelError& error) {
            return error.text();
        }
        return QStringLiteral("no failure");
    };
    AgentHistoryEvent event = record(store, QStringLiteral("run-1"), QStringLiteral("task-1"));
    EXPECT_EQ(failureOf(event), QStringLiteral("Bad state: 파일 체크포인트가 없는 이력입니다."));

    const QString missing = QStringLiteral("sha256:") + core::contentHashOf("never stored");
    // Only the event in memory is changed, not its stored file, so restoreCopy must work from the
    // event it is given. One blob exists and the other does not.
    event.files = QMap<QString, QString>{{QStringLiteral("a"), blob("a")}, {QStringLiteral("b"), missing}};
    EXPECT_TRUE(failureOf(event).startsWith(QStringLiteral("FileSystemException: blob 이 없다: ") + missing));

    QMap<QString, QString> many;
    // The bound is inclusive, which makes one file more than the limit: with a limit of 3 the keys
    // would be 0 to 3, four files.
    for (int i = 0; i <= AgentHistoryStore::maxFiles; ++i)
        many.insert(QString::number(i), blob("x"));
    event.files = many;
    EXPECT_EQ(failureOf(event), QStringLiteral("Bad state: 체크포인트 파일 수 제한 초과"));

    // The first file fills the limit exactly and the second adds one byte. Neither is too large
    // alone, so the limit has to apply to their sum.
    event.files = QMap<QString, QString>{{QStringLiteral("a"), blob(QByteArray(AgentHistoryStore::maxBytes, 'a'))},
                                         {QStringLiteral("b"), blob("b")}};
    EXPECT_EQ(failureOf(event), QStringLiteral("Bad state: 체크포인트 용량 제한 초과"));

    // This event was never parsed from JSON, so the restore must check the paths itself.
    event.files = QMap<QString, QString>{{QStringLiteral("c/x "), blob("x")}};
    EXPECT_EQ(failureOf(event), QStringLiteral("FormatException: 복원할 수 없는 경로: c/x "));

    // "a" as a file and as a folder: the folder is made and then removed again.
    event.files = QMap<QString, QString>{{QStringLiteral("a"), blob("a")}, {QStringLiteral("a/b"), blob("b")}};
    EXPECT_TRUE(failureOf(event).startsWith(QStringLiteral("FileSystemException: ")));
    // Looked at once, after all the failures above, so a folder left behind by any of them would
    // be seen here.
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/restored")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    runTask(store.pending());
}

} // namespace
