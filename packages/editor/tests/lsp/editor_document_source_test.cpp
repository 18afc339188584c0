/*
 * Checks which snapshots and close notices EditorDocumentSource sends as documents in a registry
 * are opened, edited, saved, reloaded and released. The fixture records both signals in lists, so
 * a test acts on a document, calls settle() and compares the recorded versions, texts and URIs.
 * Typed text counts as a change once it has settled, which is why the place of settle() between
 * steps decides the expected versions. Documents are named to the registry and versionOf() by path
 * key, while snapshots and close notices carry the mapped URI.
 */
#include "editor/lsp/editor_document_source.h"

#include "editor/tests/buffer/editor_document_fixture.h"

#include "editor/tests/signal_counter.h"

namespace varnel::editor {
namespace {

class EditorDocumentSourceTest : public EditorDocumentTest {
protected:
    // The connections are made in the constructor body, when the lists exist and before a test
    // opens a document, so the push for version 1 is recorded too.
    EditorDocumentSourceTest()
    {
        QObject::connect(&source, &EditorDocumentSource::changes, &source,
                         [this](const core::TextDocumentSnapshot& snapshot) { pushes.append(snapshot); });
        QObject::connect(&source, &EditorDocumentSource::closedDocuments, &source,
                         [this](const QString& uri) { closes.append(uri); });
    }

    // The versions pushed so far, in order.
    QList<qint64> pushedVersions() const
    {
        QList<qint64> versions;
        for (const core::TextDocumentSnapshot& snapshot : pushes)
            versions.append(snapshot.version);
        return versions;
    }
    // Needs at least one recorded push, since last() on an empty list is invalid.
    core::TextDocumentSnapshot lastPush() const { return pushes.last(); }

    EditorDocumentSource source{registry, [](const QString& pathKey) { return QStringLiteral("file:///ws/") + pathKey; }};
    QList<core::TextDocumentSnapshot> pushes;
    QList<QString> closes;
};

TEST_F(EditorDocumentSourceTest, PushesOpeningAndEverySettledChangeWithTheNextVersion)
{
    const auto document = openText(QStringLiteral("lib/a.dart"), QStringLiteral("a"));
    EXPECT_EQ(lastPush(), (core::TextDocumentSnapshot{QStringLiteral("file:///ws/lib/a.dart"), 1, QStringLiteral("a"),
                                                      QStringLiteral("dart")}));
    // Settling after each letter makes three separate changes: opening is version 1, then b, c and
    // d give 2, 3 and 4. One settle() after the loop would not test this.
    for (const char* typed : {"b", "c", "d"}) {
        type(*document, QLatin1String(typed));
        settle();
    }
    EXPECT_EQ(pushedVersions(), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(lastPush().text, QStringLiteral("abcd"));
    EXPECT_EQ(source.versionOf(QStringLiteral("lib/a.dart")), 4);
    // A path that was never opened has no version, which differs from a version of 0.
    EXPECT_EQ(source.versionOf(QStringLiteral("other.dart")), std::nullopt);
    EXPECT_EQ(source.openDocuments(), (QList<core::TextDocumentSnapshot>{
                                          {QStringLiteral("file:///ws/lib/a.dart"), 4, QStringLiteral("abcd"), QStringLiteral("dart")}}));
}

TEST_F(EditorDocumentSourceTest, AnEditUndoneBeforeSettlingPushesNothingButOneUndoneAfterPushesTwice)
{
    const auto document = openText(QStringLiteral("a.dart"), QStringLiteral("a"));
    type(*document, QStringLiteral("b"));
    // The undo comes before settle(), so the text is back to the pushed "a" when the change
    // settles and version 1 stays the last.
    document->controller().undo();
    settle();
    EXPECT_EQ(pushedVersions(), QList<qint64>{1});

    type(*document, QStringLiteral("b"));
    settle();
    // Here "ab" has already gone out as version 2, so the undo is a change of its own. It goes out
    // as version 3 with the old text; the version does not fall back to 1.
    document->controller().undo();
    settle();
    EXPECT_EQ(pushedVersions(), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(lastPush().text, QStringLiteral("a"));
}

TEST_F(EditorDocumentSourceTest, SavingPushesOnlyTextThatHadNotSettled)
{
    const auto document = openText(QStringLiteral("a.dart"), QStringLiteral("a"));
    type(*document, QStringLiteral("b"));
    settle();
    // "ab" was pushed when it settled, so marking that same text as saved adds no version.
    document->markSavedAs(contentHashOfText(QStringLiteral("ab")), QStringLiteral("ab"));
    EXPECT_EQ(pushedVersions(), (QList<qint64>{1, 2}));

    type(*document, QStringLiteral("c"));
    // The save comes while "c" is still unsettled. The save and the settle() after it must
    // together give one push, version 3, not one each.
    document->markSavedAs(contentHashOfText(QStringLiteral("abc")), QStringLiteral("abc"));
    settle();
    EXPECT_EQ(pushedVersions(), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(lastPush().text, QStringLiteral("abc"));

    // An outside mark leaves the text's hash alone; a reload of other content is pushed once.
    document->markExternalChange(core::DocumentExternalChange::modified);
    document->replaceWithDiskContent(contentHashOfText(QStringLiteral("disk")), QStringLiteral("disk"));
    settle();
    EXPECT_EQ(pushedVersions(), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(lastPush().text, QStringLiteral("disk"));
}

TEST_F(EditorDocumentSourceTest, ClosingEmitsTheUriAndReopeningStartsAgainAtOne)
{
    openText(QStringLiteral("a.dart"), QStringLiteral("a"));
    const auto b = openText(QStringLiteral("b.dart"), QStringLiteral("b"));
    type(*b, QStringLiteral("!"));
    settle();
    // The released document had reached version 2, so the later restart at 1 shows that its count
    // is dropped on closing. a.dart stays open and sends no close notice here.
    registry.release(QStringLiteral("b.dart"), true);
    EXPECT_EQ(closes.size(), 1);
    EXPECT_EQ(closes.last(), QStringLiteral("file:///ws/b.dart"));
    EXPECT_EQ(source.versionOf(QStringLiteral("b.dart")), std::nullopt);

    openText(QStringLiteral("b.dart"), QStringLiteral("b"));
    EXPECT_EQ(lastPush().version, 1);
    EXPECT_EQ(source.openDocuments().size(), 2);

    // One close was recorded for the first b.dart; a.dart and the reopened b.dart add two more,
    // making 3.
    registry.releaseAll();
    EXPECT_EQ(closes.size(), 3);
}

TEST_F(EditorDocumentSourceTest, FollowsDocumentsOpenBeforeItAndNothingAfterDispose)
{
    // This document is opened before the late source exists, so its version 1 must come from the
    // source taking in what the registry already holds.
    const auto early = registry.open(QStringLiteral("h"), QStringLiteral("early"), QStringLiteral("json"),
                                     QStringLiteral("early.json"), QStringLiteral("{}"));
    EditorDocumentSource late(registry, [](const QString& pathKey) { return pathKey; });
    EXPECT_EQ(late.versionOf(QStringLiteral("early.json")), 1);
    // The counters are attached after construction, so they start at zero whatever the source sent
    // while taking in the early document.
    SignalCounter latePushes(&late, &EditorDocumentSource::changes);
    SignalCounter lateCloses(&late, &EditorDocumentSource::closedDocuments);

    // An edit, an opening and a release follow, one for each kind of event the source reports. The
    // fixture's own source still listens to the same registry, so the counters watch the late
    // source alone.
    late.dispose();
    type(*early, QStringLiteral(" "));
    settle();
    openText(QStringLiteral("a.dart"), QStringLiteral("a"));
    registry.release(QStringLiteral("early.json"), true);
    EXPECT_EQ(latePushes.size(), 0);
    EXPECT_EQ(lateCloses.size(), 0);
}

} // namespace
} // namespace varnel::editor
