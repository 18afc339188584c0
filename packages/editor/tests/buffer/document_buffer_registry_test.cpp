/*
 * Checks how the registry opens, finds and releases documents and when it notifies. The tests
 * share a fixture that supplies the registry and helpers to open, type and settle. Edits count as
 * dirty after settling, so the tests settle before they expect a refusal. Several tests hold on to
 * a document's shared pointer after its release, to see what became of it.
 */
#include "editor/buffer/document_buffer_registry.h"

#include "core/entity/dirty_document_discarded_error.h"
#include "editor/tests/buffer/editor_document_fixture.h"

#include "editor/tests/signal_counter.h"

namespace varnel::editor {
namespace {

using Registry = EditorDocumentTest;

TEST_F(Registry, OpensInOrderAndGivesAnOpenKeyItsDocumentWithoutNotifying)
{
    SignalCounter changes(&registry, &DocumentBufferRegistry::changed);
    const auto a = openText(QStringLiteral("a.dart"), QStringLiteral("a"));
    const auto b = openText(QStringLiteral("lib/b.dart"), QStringLiteral("b"));
    EXPECT_EQ(changes.size(), 2);

    // All arguments but the path key differ from the first opening, which shows that the key alone
    // decides: the document, its text and the signal count stay as they were.
    const auto again = registry.open(QStringLiteral("other"), QStringLiteral("x"), QStringLiteral("json"),
                                     QStringLiteral("a.dart"), QStringLiteral("other text"));
    EXPECT_EQ(again, a);
    EXPECT_EQ(a->text(), QStringLiteral("a"));
    EXPECT_EQ(changes.size(), 2);

    EXPECT_EQ(registry.openPathKeys(), (QList<QString>{QStringLiteral("a.dart"), QStringLiteral("lib/b.dart")}));
    EXPECT_EQ(registry.buffers(), (QList<core::DocumentBuffer>{a->buffer(), b->buffer()}));
    EXPECT_EQ(registry.find(QStringLiteral("lib/b.dart")), b);
    EXPECT_TRUE(registry.isOpen(QStringLiteral("a.dart")));
    EXPECT_FALSE(registry.isOpen(QStringLiteral("c.dart")));
    EXPECT_EQ(registry.find(QStringLiteral("c.dart")), nullptr);
}

// Covers the three ways a release can go: refused with an error, carried out with the edits
// dropped, and ignored because the key is no longer open.
TEST_F(Registry, ReleaseKeepsADirtyDocumentUnlessItsEditsMayGo)
{
    const auto document = openText(QStringLiteral("a.dart"), QStringLiteral("a"));
    type(*document, QStringLiteral("b"));
    // Not settled yet: the registry counts only settled edits.
    EXPECT_TRUE(registry.dirtyPathKeys().isEmpty());
    settle();
    EXPECT_EQ(registry.dirtyPathKeys(), QList<QString>{QStringLiteral("a.dart")});
    SignalCounter changes(&registry, &DocumentBufferRegistry::changed);

    try {
        registry.release(QStringLiteral("a.dart"), false);
        // Reached when release does not throw, so a missing refusal fails the test.
        ADD_FAILURE() << "no refusal";
    } catch (const core::DirtyDocumentDiscardedError& error) {
        EXPECT_EQ(error.path(), QStringLiteral("a.dart"));
    }
    // The refusal must leave no trace: still open, not disposed, no signal.
    EXPECT_TRUE(registry.isOpen(QStringLiteral("a.dart")));
    EXPECT_FALSE(document->isDisposed());
    EXPECT_EQ(changes.size(), 0);

    registry.release(QStringLiteral("a.dart"), true);
    EXPECT_FALSE(registry.isOpen(QStringLiteral("a.dart")));
    EXPECT_TRUE(document->isDisposed());
    EXPECT_EQ(changes.size(), 1);
    // The key is gone, so even a release that may not drop edits passes without an error or a
    // signal.
    registry.release(QStringLiteral("a.dart"), false);
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(Registry, NotifiesForEveryDocumentNotificationAndNotForOnesItReleased)
{
    const auto document = openText(QStringLiteral("a.dart"), QStringLiteral("a"));
    SignalCounter changes(&registry, &DocumentBufferRegistry::changed);
    document->markExternalChange(core::DocumentExternalChange::deleted);
    EXPECT_EQ(changes.size(), 1);

    // Marking the file as deleted did not make the document dirty, so this release is accepted. It
    // brings the count to 2.
    registry.release(QStringLiteral("a.dart"), false);
    // The document object still exists through the local pointer, but the registry no longer
    // passes its changes on, so the count stays at 2.
    document->markExternalChange(core::DocumentExternalChange::none);
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(Registry, ReleaseAllDropsDirtyDocumentsSilentlyAndNotifiesOnce)
{
    const auto a = openText(QStringLiteral("a.dart"), QStringLiteral("a"));
    const auto b = openText(QStringLiteral("b.dart"), QStringLiteral("b"));
    // Both documents are made dirty, so a release that kept unsaved edits would show up here.
    type(*a, QStringLiteral("!"));
    type(*b, QStringLiteral("!"));
    settle();
    SignalCounter changes(&registry, &DocumentBufferRegistry::changed);

    registry.releaseAll();
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(registry.openPathKeys().isEmpty());
    EXPECT_TRUE(a->isDisposed());
    EXPECT_TRUE(b->isDisposed());

    registry.dispose();
    // Counted after dispose, so the test leaves open whether dispose itself signals; what it
    // checks is that a later opening does not.
    const int afterDispose = changes.size();
    openText(QStringLiteral("c.dart"), QStringLiteral("c"));
    EXPECT_EQ(changes.size(), afterDispose);
}

TEST(DocumentBufferRegistryLifetime, ADocumentHeldPastItsRegistryIsDisposed)
{
    // Declared outside the block so that the document outlives the registry, which ends at the
    // closing brace.
    std::shared_ptr<EditorDocument> held;
    {
        DocumentBufferRegistry registry;
        held = registry.open(QStringLiteral("h"), QStringLiteral("a"), QStringLiteral("dart"), QStringLiteral("a"),
                             QStringLiteral("x"));
    }
    EXPECT_TRUE(held->isDisposed());
}

} // namespace
} // namespace varnel::editor
