/*
 * Writes rollback journal files into the journal folder of a temporary workspace and checks what
 * the store makes of them. A test puts JSON or raw bytes under a chosen file name, then either
 * reads that one file directly, where a broken rule surfaces as a FormatError, or scans the folder
 * through pending(), where a broken file is passed over. The fixture's helpers and its store share
 * one layout, so what a helper writes is what the next scan finds. The last test carries scanned
 * journals on into the exclusion registry, through a normalizer that folds case.
 */
#include "base/failures.h"
#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/gate/rollback_exclusion.h"
#include "workspace/journal/rollback_journal_store.h"

#include <gtest/gtest.h>

using namespace varnel::workspace;
using varnel::core::ContentHash;
using varnel::FormatError;
using varnel::Json;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

namespace {

// The digest part must be 64 characters long: a short one such as sha256:12 is refused further
// down.
const std::string hashA = "sha256:" + std::string(64, 'a');
const std::string hashB = "sha256:" + std::string(64, 'b');

// The last three parameters are Json rather than strings so that a test can pass null, or a value
// of the wrong type such as 7.
Json item(const std::string& path, Json expected, Json target, Json staging)
{
    return Json{{"path", path}, {"expected", expected}, {"target", target}, {"staging", staging}};
}

// One test compares toJson() with this object, so the reader has to give created_at back with its
// +09:00 offset and three-digit fraction rather than converted to UTC.
Json journalJson(const std::string& opId, Json items)
{
    return Json{{"v", 1}, {"op_id", opId}, {"task_id", "t1"}, {"query", "되돌리기"}, {"created_at", "2025-03-01T09:30:05.120+09:00"},
                {"items", std::move(items)}};
}

class RollbackJournalTest : public varnel::testing::WorkspaceTest {
protected:
    VarnelLayout layout{workspace.root()};
    RollbackJournalStore store{layout};

    // Takes raw bytes so that a test can store text that is not valid JSON. The folder is created
    // first because nothing else in the fixture does so.
    void put(const QString& name, const QByteArray& bytes) const
    {
        varnel::posix::createDirectories(layout.journalDir());
        varnel::posix::writeFileSynced(layout.journalDir() + QLatin1Char('/') + name, bytes);
    }
    void putJson(const QString& name, const Json& json) const { put(name, varnel::dumpJson(json)); }
    QString readFailure(const QString& name) const
    {
        return expectFailure<FormatError>(RollbackJournalStore::read(layout.journalDir() + QLatin1Char('/') + name)).message();
    }
    // Scans afresh on each call, so files put between two calls show up in the second. The order
    // is the scan's own, which lets tests check it.
    QList<QString> opIds() const
    {
        QList<QString> out;
        for (const RollbackJournal& journal : runTask(store.pending()).journals)
            out.append(journal.opId());
        return out;
    }
};

} // namespace

TEST_F(RollbackJournalTest, ReadsItemsAndDerivesPaths)
{
    // a.txt is listed twice on purpose. The journal keeps all three items, while paths() gives
    // each path once, in order of first appearance, with a staging path right after its item's own
    // path: a.txt, s/a.txt, b.txt. A null staging adds nothing.
    const Json json = journalJson("op1", {item("a.txt", hashA, hashB, "s/a.txt"), item("b.txt", nullptr, nullptr, nullptr),
                                          item("a.txt", hashB, nullptr, nullptr)});
    putJson("op1.json", json);
    const RollbackJournal journal = runTask(RollbackJournalStore::read(layout.journalDir() + "/op1.json"));
    EXPECT_EQ(journal.paths(), (QList<QString>{"a.txt", "s/a.txt", "b.txt"}));
    EXPECT_EQ(journal.query(), QStringLiteral("되돌리기"));
    EXPECT_EQ(journal.toString(), QStringLiteral("RollbackJournal(op1, task=t1, 3항목)"));
    EXPECT_EQ(journal.items()[0].toString(), QStringLiteral("RollbackJournalItem(a.txt: %1 → %2)").arg(QString::fromStdString(hashA), QString::fromStdString(hashB)));
    EXPECT_EQ(journal.items()[1].toString(), QStringLiteral("RollbackJournalItem(b.txt: 부재 → 부재)"));
    EXPECT_EQ(journal.toJson(), json);
}

TEST_F(RollbackJournalTest, EachBrokenRuleHasItsMessage)
{
    const Json good = journalJson("op1", {item("a.txt", hashA, hashB, "s/a.txt")});
    // Copies the valid journal and replaces one key, so a case breaks a single rule and its
    // message cannot come from another.
    auto with = [&](const char* key, Json value) {
        Json out = good;
        out[key] = std::move(value);
        return out;
    };
    auto withItem = [&](Json one) { return with("items", Json::array({std::move(one)})); };
    struct Case {
        Json json;
        QString message;
    };
    // The file read is op1.json, yet the op_id case with two dots expects the message about the
    // segment. An unusable op_id is therefore reported before the comparison with the file name.
    // The two target and staging cases cover both ways in which only one of the pair is set.
    const QList<Case> cases = {
        {Json("text"), QStringLiteral("저널 최상위가 객체가 아니다")},
        {with("v", "1"), QStringLiteral("롤백 저널 스키마 버전이 다르다: 1")},
        {with("items", nullptr), QStringLiteral("필드 `items` 의 형식이 다르다: Null (기대 List)")},
        {with("op_id", ".."), QStringLiteral("op_id — `.`·`..` 일 수 없다")},
        {with("query", 3), QStringLiteral("필드 `query` 의 형식이 다르다: int (기대 String)")},
        {with("created_at", "2025-13-01"), QStringLiteral("필드 `created_at` 가 시각이 아니다")},
        {with("items", Json::array({"a.txt"})), QStringLiteral("저널 항목이 객체가 아니다: a.txt")},
        {withItem(item("a.txt", "sha256:12", nullptr, nullptr)), QStringLiteral("저널 필드 `expected` 의 해시 형식이 다르다: sha256:12")},
        {withItem(item("a.txt", nullptr, 7, "s")), QStringLiteral("저널 필드 `target` 의 해시 형식이 다르다: 7")},
        {withItem(item("a.txt", nullptr, hashB, nullptr)), QStringLiteral("target 과 staging 은 함께 있거나 함께 없다")},
        {withItem(item("a.txt", nullptr, nullptr, "s")), QStringLiteral("target 과 staging 은 함께 있거나 함께 없다")},
        {withItem(item("/abs/x", nullptr, nullptr, nullptr)),
         QStringLiteral("/abs/x — 워크스페이스 상대 경로여야 한다 — 절대 경로는 받지 않는다")},
        {withItem(item("a.txt", nullptr, hashB, "s//a")), QStringLiteral("s//a — 빈 경로 구간을 담을 수 없다(`//` 또는 끝의 `/`)")},
        {withItem(item(".varnel/x", nullptr, nullptr, nullptr)),
         QStringLiteral(".varnel/x — <workspace>/.varnel/** 는 저널 항목이 될 수 없다")},
        {withItem(item("a.txt", nullptr, hashB, ".varnel\\stage")),
         QStringLiteral(".varnel\\stage — <workspace>/.varnel/** 는 저널 항목이 될 수 없다")},
    };
    // Each round overwrites the same file, whose name agrees with the op_id of the valid journal.
    for (const Case& c : cases) {
        putJson("op1.json", c.json);
        EXPECT_EQ(readFailure("op1.json"), c.message);
    }
    // The content is valid here, and only the name disagrees with the op_id inside.
    putJson("op2.json", good);
    EXPECT_EQ(readFailure("op2.json"), QStringLiteral("파일 이름(op2.json)과 op_id(op1)가 다르다"));
}

TEST_F(RollbackJournalTest, ScanSkipsUnreadableFilesTheWritesFolderAndOtherNames)
{
    // Nothing has been put yet, and the scan must answer with an empty list rather than fail.
    EXPECT_TRUE(opIds().isEmpty());
    // op2 is written before op1, so the expected order below can only come from the file names,
    // not from the order of writing.
    putJson("op2.json", journalJson("op2", {item("b.txt", hashA, nullptr, nullptr)}));
    putJson("op1.json", journalJson("op1", {item("a.txt", hashA, nullptr, nullptr)}));
    // This one has a target without a staging path, which breaks a rule, so the scan leaves it
    // out.
    putJson("op3.json", journalJson("op3", {item("a.txt", nullptr, hashB, nullptr)}));
    put("README", "not a journal");
    // The folder for write journals lies inside the journal folder, so the scan meets it as an
    // entry and has to pass over it.
    varnel::posix::createDirectories(layout.writeJournalDir());
    EXPECT_EQ(opIds(), (QList<QString>{"op1", "op2"}));
}

// Values the JSON library cannot hold, and times past what an instant holds, are format errors, so
// the scan skips the file and goes on.
TEST_F(RollbackJournalTest, ValuesPastTheirRangeAreFormatErrorsAndTheScanGoesOn)
{
    const QByteArray good = varnel::dumpJson(journalJson("op2", {item("b.txt", hashA, nullptr, nullptr)}));
    auto replaced = [&](const char* from, const QByteArray& to) {
        // Without this check, a pattern that no longer matches the dumped text would leave the
        // journal valid, and the case would test nothing.
        EXPECT_TRUE(good.contains(from));
        return QByteArray(good).replace(from, to);
    };
    // 1e400 is beyond the largest double, about 1.8e308. The key named extra shows that such a
    // number spoils the file even outside the journal's own fields. The last text nests arrays one
    // level deeper than maxJsonNesting, not counting the levels already around it.
    const QList<QByteArray> texts = {
        replaced("\"v\":1", "\"v\":1e400"),
        replaced("\"v\":1", "\"v\":-1E400"),
        replaced("\"2025-03-01T09:30:05.120+09:00\"", "\"999925-02-01T00:00:00Z\""),
        replaced("\"2025-03-01T09:30:05.120+09:00\"", "\"-999999-01-01\""),
        replaced("\"query\":", "\"extra\":[1e999],\"query\":"),
        replaced("\"b.txt\"", QByteArray(varnel::maxJsonNesting + 1, '[') + QByteArray(varnel::maxJsonNesting + 1, ']')),
    };
    // op1 and op3 sort on either side of op2, so a scan that stopped at the bad file would lose
    // op3.
    putJson("op1.json", journalJson("op1", {item("a.txt", hashA, nullptr, nullptr)}));
    putJson("op3.json", journalJson("op3", {item("c.txt", hashA, nullptr, nullptr)}));
    for (const QByteArray& text : texts) {
        put("op2.json", text);
        // The message is not compared. The call is here to require that the failure is a
        // FormatError.
        readFailure("op2.json");
        EXPECT_EQ(opIds(), (QList<QString>{"op1", "op3"})) << text.toStdString();
    }
}

// The gate reserves each pending journal's paths in scan order and ignores a refusal.
TEST_F(RollbackJournalTest, LaterJournalSharingAPathReservesNothing)
{
    putJson("op1.json", journalJson("op1", {item("a.txt", hashA, hashB, "s/a.txt"), item("b.txt", hashA, nullptr, nullptr)}));
    // With case folding, A.txt becomes a.txt, which op1 already holds. c.txt comes first and is
    // free, so it would stay reserved if a refused journal kept part of its paths.
    putJson("op2.json", journalJson("op2", {item("c.txt", hashA, nullptr, nullptr), item("A.txt", hashA, nullptr, nullptr)}));
    const PathKeyNormalizer normalizer(true);
    RollbackExclusionRegistry registry;
    QList<std::optional<QString>> answers;
    for (const RollbackJournal& journal : runTask(store.pending()).journals) {
        QList<QString> keys;
        for (const QString& path : journal.paths())
            keys.append(normalizer.normalize(path));
        // An empty answer means the paths were reserved. Otherwise the answer names the operation
        // in the way, here op1.
        answers.append(registry.tryBegin(journal.opId(), keys));
    }
    EXPECT_EQ(answers, (QList<std::optional<QString>>{std::nullopt, QStringLiteral("op1")}));
    for (const char* key : {"a.txt", "s/a.txt", "b.txt"})
        EXPECT_EQ(registry.excludingOp(key), QStringLiteral("op1")) << key;
    // The refusal is all or nothing: c.txt conflicted with no one and still has no owner.
    EXPECT_EQ(registry.excludingOp("c.txt"), std::nullopt);
}
