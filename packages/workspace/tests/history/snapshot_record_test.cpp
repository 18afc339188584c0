/*
 * Checks that a history record survives the trip to a JSON line and back, and that broken lines
 * are refused with an exact message. The write tests build records with makeRecord, while the read
 * tests start from one valid object and change single keys. A thrown FormatError is turned into
 * text, so a failed read can be compared like any other value.
 */
#include "base/failures.h"
#include "workspace/history/snapshot_record.h"
#include "workspace/tests/history/record_fixture.h"

#include <gtest/gtest.h>

using namespace varnel::workspace;
using varnel::core::EditSnapshotKind;
using varnel::FormatError;
using varnel::Json;
using varnel::workspace::testing::makeRecord;

namespace {

const QString hashA = QStringLiteral("sha256:") + QString(64, QLatin1Char('a'));
const QString hashB = QStringLiteral("sha256:") + QString(64, QLatin1Char('b'));

// Describes a create: base is null and result holds hashA. Each call parses a fresh object, so a
// test can overwrite keys without affecting the next one.
Json validLine()
{
    return Json::parse(QStringLiteral(R"({"snapshot_id":"t1-0","task_id":"t1","seq":0,"attempt":0,"path":"a.txt",)"
                                      R"("base":null,"result":"%1","ts":"2025-03-01T09:30:05.120450"})")
                           .arg(hashA)
                           .toStdString());
}

// Returns `<read>` when no FormatError is thrown, so a line accepted by mistake shows up as a
// plain text mismatch. Other exception types pass through.
QString readFailure(const Json& object, const QString& where = QStringLiteral("f.jsonl:3"))
{
    try {
        SnapshotRecord::fromJson(object, where);
    } catch (const FormatError& e) {
        return e.message();
    }
    return QStringLiteral("<read>");
}

} // namespace

TEST(SnapshotRecord, LineKeepsKeyOrderAndWritesPrevOnlyWhenSet)
{
    // Base and result share the content "x" because a rename must not change it. That is why one
    // arg() call can fill both `%1` markers below.
    SnapshotRecord rename = makeRecord(QStringLiteral("t1"), 3, QStringLiteral("a/한.txt"), "x", "x", QStringLiteral("a/x.txt"));
    // Comparing bytes rather than parsed JSON pins the key order, the unescaped Korean path and
    // the closing newline.
    EXPECT_EQ(rename.toJsonLine(),
              QStringLiteral(R"({"snapshot_id":"t1-3","task_id":"t1","seq":3,"attempt":0,"path":"a/한.txt","base":"%1",)"
                             R"("result":"%1","prev":"a/x.txt","ts":"2025-03-01T09:30:05.120"})")
                      .arg(rename.base->encoded())
                      .toUtf8()
                  + "\n");
    const SnapshotRecord create = makeRecord(QStringLiteral("t1"), 0, QStringLiteral("b.txt"), std::nullopt, "y");
    EXPECT_FALSE(create.toJson().contains("prev"));
    // An absent base is still written, as null; only prev is left out of the object.
    EXPECT_TRUE(create.toJson()["base"].is_null());
}

TEST(SnapshotRecord, ReadsBackWhatItWrites)
{
    const SnapshotRecord record = SnapshotRecord::fromJson(validLine());
    EXPECT_EQ(record.snapshotId, QStringLiteral("t1-0"));
    EXPECT_FALSE(record.base);
    EXPECT_EQ(record.result->encoded(), hashA);
    // All six fraction digits must survive, including the trailing zero, or the line written back
    // would differ from the one read.
    EXPECT_EQ(record.ts.text(), QStringLiteral("2025-03-01T09:30:05.120450"));
    EXPECT_EQ(record.toJson(), validLine());
}

TEST(SnapshotRecord, KindFollowsTheFields)
{
    EXPECT_EQ(makeRecord("t", 0, "a", std::nullopt, "x").kind(), EditSnapshotKind::create);
    EXPECT_EQ(makeRecord("t", 0, "a", "x", "y").kind(), EditSnapshotKind::modify);
    EXPECT_EQ(makeRecord("t", 0, "a", "x", std::nullopt).kind(), EditSnapshotKind::delete_);
    EXPECT_EQ(makeRecord("t", 0, "a", "x", "x", QStringLiteral("b")).kind(), EditSnapshotKind::rename);
}

TEST(SnapshotRecord, TextFormAndIdentity)
{
    const SnapshotRecord rename = makeRecord("t1", 2, "b.txt", "x", "x", QStringLiteral("a.txt"));
    EXPECT_EQ(rename.toString(), QStringLiteral("SnapshotRecord(t1-2, b.txt, seq=2, attempt=0, prev=a.txt)"));
    EXPECT_EQ(makeRecord("t1", 2, "b.txt", "x", "y").toString(), QStringLiteral("SnapshotRecord(t1-2, b.txt, seq=2, attempt=0)"));
    // Path, base, result and prev all differ here, yet the records are equal: they share task t1
    // and seq 2.
    EXPECT_EQ(rename, makeRecord("t1", 2, "other.txt", std::nullopt, "z"));
}

TEST(SnapshotRecord, ReadFailuresNameThePlaceAndTheRule)
{
    struct Case {
        const char* key;
        Json value;
        QString message;
    };
    // Each case breaks the valid create line in one key. With prev "a.txt" two rules fail at once,
    // same path and base differing from result, and the expected message shows that the path rule
    // is checked first.
    const QList<Case> cases = {
        {"ts", "어제", QStringLiteral("필드 `ts` 가 시각이 아니다")},
        {"ts", nullptr, QStringLiteral("필드 `ts` 의 형식이 다르다: Null (기대 String)")},
        {"seq", 1.5, QStringLiteral("필드 `seq` 의 형식이 다르다: double (기대 int)")},
        {"path", 7, QStringLiteral("필드 `path` 의 형식이 다르다: int (기대 String)")},
        {"base", "sha256:xyz", QStringLiteral("필드 `base` 의 해시 형식이 다르다: sha256:xyz")},
        {"result", hashA.toUpper().toStdString(), QStringLiteral("필드 `result` 의 해시 형식이 다르다: ") + hashA.toUpper()},
        {"snapshot_id", "", QStringLiteral("snapshot_id 가 비어 있다")},
        {"path", "", QStringLiteral("path 가 비어 있다")},
        {"seq", -1, QStringLiteral("seq 가 음수다: -1")},
        {"attempt", -2, QStringLiteral("attempt 가 음수다: -2")},
        {"result", nullptr, QStringLiteral("불변식 6 — 부재→부재 스냅샷은 존재하지 않는다")},
        {"prev", "", QStringLiteral("prev 가 비어 있다")},
        {"prev", "a.txt", QStringLiteral("불변식 6 — prev 가 path 와 같다")},
        {"prev", "old.txt", QStringLiteral("불변식 6 — 이름변경의 base 와 result 가 다르다")},
    };
    for (const Case& c : cases) {
        Json line = validLine();
        line[c.key] = c.value;
        EXPECT_EQ(readFailure(line), QStringLiteral("f.jsonl:3 — ") + c.message) << c.key;
    }

    // The counterpart to the last case: with base and result both set to hashB, the same prev is
    // accepted.
    Json renameOfNothing = validLine();
    renameOfNothing["prev"] = "old.txt";
    renameOfNothing["base"] = hashB.toStdString();
    renameOfNothing["result"] = hashB.toStdString();
    EXPECT_TRUE(SnapshotRecord::fromJson(renameOfNothing).prev);
    EXPECT_EQ(readFailure(validLine(), {}), QStringLiteral("<read>"));
    Json withoutWhere = validLine();
    withoutWhere["seq"] = -1;
    // With an empty place the message starts directly with the rule, without the dash separator.
    EXPECT_EQ(readFailure(withoutWhere, {}), QStringLiteral("seq 가 음수다: -1"));
}
