/*
 * Checks the value types behind an open document: DocumentBuffer, which derives its dirty state
 * from two hashes, TextDocumentSnapshot, which is told apart by its version, and the error raised
 * for discarding unsaved edits. The buffer tests start from one helper and vary it through
 * copyWith or direct assignment, then look at equality, hashing and text forms.
 */
#include "core/entity/dirty_document_discarded_error.h"
#include "core/entity/document_buffer.h"
#include "core/entity/text_document_snapshot.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

namespace {

// Without an argument the content hash stays absent, which stands for a text not hashed since it
// was read and counts as clean.
DocumentBuffer opened(std::optional<QString> contentHash = std::nullopt)
{
    return DocumentBuffer{.path = QStringLiteral("lib/main.dart"),
                          .label = QStringLiteral("main.dart"),
                          .diskHash = QStringLiteral("aa"),
                          .contentHash = std::move(contentHash),
                          .languageId = QStringLiteral("dart")};
}

} // namespace

TEST(DocumentBuffer, IsDirtyOnlyWhenTheTextHashDiffersFromTheDiskHash)
{
    EXPECT_FALSE(opened().isDirty()); // never computed since the read
    EXPECT_FALSE(opened(QStringLiteral("aa")).isDirty()); // edited and edited back
    EXPECT_TRUE(opened(QStringLiteral("bb")).isDirty());
    // Dirtiness is computed from the hashes, so moving the disk hash to the text's hash, as a save
    // does, is enough to clear it.
    EXPECT_FALSE(opened(QStringLiteral("bb")).copyWith({.diskHash = QStringLiteral("bb")}).isDirty());
}

TEST(DocumentBuffer, CopyWithReplacesOnlyTheGivenFields)
{
    const DocumentBuffer buffer = opened(QStringLiteral("bb"));
    EXPECT_EQ(buffer.copyWith(), buffer);
    // An empty set of changes must behave like no argument: absent fields mean keep, not clear.
    EXPECT_EQ(buffer.copyWith({}), buffer);

    const DocumentBuffer changed = buffer.copyWith({.externalChange = DocumentExternalChange::deleted});
    EXPECT_EQ(changed.externalChange, DocumentExternalChange::deleted);
    EXPECT_EQ(changed.contentHash, buffer.contentHash);
    EXPECT_EQ(changed.diskHash, buffer.diskHash);
    EXPECT_NE(changed, buffer);

    // Designated initializers must follow declaration order, and the argument type of copyWith
    // puts contentHash before diskHash, the reverse of DocumentBuffer itself.
    const DocumentBuffer saved = buffer.copyWith({.contentHash = QStringLiteral("cc"), .diskHash = QStringLiteral("cc")});
    EXPECT_EQ(saved.contentHash, QStringLiteral("cc"));
    EXPECT_EQ(saved.diskHash, QStringLiteral("cc"));
    EXPECT_EQ(saved.label, buffer.label);
    EXPECT_EQ(saved.languageId, buffer.languageId);
}

TEST(DocumentBuffer, EqualityAndHashCoverAllSixFields)
{
    const DocumentBuffer base = opened(QStringLiteral("bb"));
    DocumentBuffer noLabel = base;
    // The label is optional, and an absent one must differ from any present one.
    noLabel.label.reset();
    DocumentBuffer otherLanguage = base;
    otherLanguage.languageId = QStringLiteral("yaml");
    DocumentBuffer otherPath = base;
    otherPath.path = QStringLiteral("lib/other.dart");
    for (const DocumentBuffer& other : {noLabel, otherLanguage, otherPath, opened()})
        EXPECT_NE(other, base);
    // The second element equals base and collapses into it, leaving base and noLabel.
    const QSet<DocumentBuffer> set{base, opened(QStringLiteral("bb")), noLabel};
    EXPECT_EQ(set.size(), 2);
}

TEST(DocumentBuffer, TextForms)
{
    EXPECT_EQ(opened(QStringLiteral("bb")).copyWith({.externalChange = DocumentExternalChange::renamed}).toString(),
              QStringLiteral("DocumentBuffer(lib/main.dart, dirty: true, external: renamed)"));
    EXPECT_EQ(opened().toString(), QStringLiteral("DocumentBuffer(lib/main.dart, dirty: false, external: none)"));
    EXPECT_EQ(toString(DocumentExternalChange::modified), QStringLiteral("DocumentExternalChange.modified"));
    EXPECT_EQ(parseEnum<DocumentExternalChange>(u"deleted"), DocumentExternalChange::deleted);
}

TEST(TextDocumentSnapshot, VersionsTellSnapshotsApart)
{
    const TextDocumentSnapshot first{QStringLiteral("file:///w/a.dart"), 1, QStringLiteral("void main() {}"), QStringLiteral("dart")};
    TextDocumentSnapshot second = first;
    // The text stays the same, so only the version can make the two differ.
    second.version = 2;
    EXPECT_NE(first, second);
    second.version = 1;
    EXPECT_EQ(first, second);
    EXPECT_EQ(qHash(first), qHash(second));
    EXPECT_EQ(first.toString(), QStringLiteral("TextDocumentSnapshot(uri: file:///w/a.dart, version: 1, languageId: dart)"));
}

TEST(DirtyDocumentDiscardedError, NamesThePathInItsText)
{
    const DirtyDocumentDiscardedError error(QStringLiteral("lib/a.dart"));
    EXPECT_EQ(error.path(), QStringLiteral("lib/a.dart"));
    EXPECT_EQ(error.text(), QString::fromUtf8("DirtyDocumentDiscardedError: lib/a.dart 는 저장되지 않은 편집을 갖고 있다. "
                                              "처분(저장 · 폐기)을 고르기 전에는 버릴 수 없다 — Seed §3 불변식 (2)"));
    // what() must hold the same message as UTF-8 bytes; the temporary byte array lives until the
    // comparison is done.
    EXPECT_STREQ(error.what(), error.text().toUtf8().constData());
}
