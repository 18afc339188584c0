/*
 * Runs the opening of a document against files in a temporary workspace and checks each kind of
 * outcome: a document, an image, a failure or a cancelled request. The helper runs the task to its
 * end, so a test gets the outcome as a plain return value. Only a text file that was read for a
 * request that is still current ends up in the registry.
 */
#include "editor/buffer/open_document_outcome.h"

#include "base/testing/run_task.h"
#include "core/domain/content_hash.h"
#include "core/testing/temp_workspace.h"
#include "workspace/human_edit/human_edit_writer.h"

#include <QDir>
#include "editor/tests/signal_counter.h"

namespace varnel::editor {
namespace {

class OpenDocumentInto : public varnel::testing::WorkspaceTest {
protected:
    // Without a second argument the request stays current throughout; tests of overtaken requests
    // pass their own answer.
    OpenDocumentOutcome openPath(const QString& pathKey, std::function<bool()> isCurrent = [] { return true; })
    {
        return varnel::testing::runTask(openDocumentInto({.displayName = pathKey.section(u'/', -1),
                                                          .isCurrent = std::move(isCurrent),
                                                          .languageId = QStringLiteral("dart"),
                                                          .openDocument = &useCase,
                                                          .pathKey = pathKey,
                                                          .registry = &registry}));
    }

    // Members are built in the order they are declared, and the use case is constructed from the
    // writer, so the writer has to stay above it.
    workspace::HumanEditWriter writer{workspace.root()};
    core::OpenDocumentUseCase useCase{writer};
    DocumentBufferRegistry registry;
};

TEST_F(OpenDocumentInto, RegistersATextFileWithTheHashOfItsBytes)
{
    const QByteArray bytes = "main() {}\r\n";
    workspace.write(QStringLiteral("lib/main.dart"), bytes);

    const OpenDocumentOutcome outcome = openPath(QStringLiteral("lib/main.dart"));
    const auto* opened = std::get_if<DocumentOpened>(&outcome);
    ASSERT_NE(opened, nullptr) << toString(outcome).toStdString();
    EXPECT_EQ(opened->document, registry.find(QStringLiteral("lib/main.dart")));
    // The disk hash covers the raw bytes with their "\r\n", while the document's text has "\n".
    // Hashing the text instead would give a different value for this file.
    EXPECT_EQ(opened->document->buffer().diskHash, core::contentHashOf(bytes));
    EXPECT_EQ(opened->document->buffer().label, QStringLiteral("main.dart"));
    EXPECT_EQ(opened->document->text(), QStringLiteral("main() {}\n"));

    // Already open: the same document, without reading again.
    workspace.write(QStringLiteral("lib/main.dart"), "changed");
    EXPECT_EQ(openPath(QStringLiteral("lib/main.dart")), outcome);
}

TEST_F(OpenDocumentInto, ReportsImagesAndFailuresWithoutRegistering)
{
    workspace.write(QStringLiteral("logo.png"), "\x89PNG");
    // The byte 0xff cannot occur in UTF-8, so this file fails as text despite its name.
    workspace.write(QStringLiteral("bin.txt"), "\xff\xfe bad");

    // An image outcome carries the full path under the writer's root instead of the path key, and
    // no document is created for it.
    EXPECT_EQ(openPath(QStringLiteral("logo.png")),
              OpenDocumentOutcome(DocumentImageOpened{QDir(writer.root()).filePath(QStringLiteral("logo.png"))}));
    EXPECT_EQ(openPath(QStringLiteral("gone.dart")), OpenDocumentOutcome(DocumentOpenFailed{QStringLiteral("gone.dart 가 없습니다")}));
    const OpenDocumentOutcome binary = openPath(QStringLiteral("bin.txt"));
    ASSERT_TRUE(std::holds_alternative<DocumentOpenFailed>(binary)) << toString(binary).toStdString();
    // Only the start of the message is fixed here; what follows the colon is left open.
    EXPECT_TRUE(std::get<DocumentOpenFailed>(binary).message.startsWith(QStringLiteral("텍스트로 읽을 수 없습니다: ")))
        << toString(binary).toStdString();
    EXPECT_TRUE(registry.openPathKeys().isEmpty());
}

TEST_F(OpenDocumentInto, ARequestOvertakenBeforeOrDuringTheReadRegistersNothing)
{
    workspace.write(QStringLiteral("a.dart"), "a");
    SignalCounter changes(&registry, &DocumentBufferRegistry::changed);

    // The request is already overtaken at the first question.
    EXPECT_EQ(openPath(QStringLiteral("a.dart"), [] { return false; }), OpenDocumentOutcome(documentOpenCancelled));
    int asked = 0;
    // Current when asked before the read, overtaken when asked after it.
    EXPECT_EQ(openPath(QStringLiteral("a.dart"), [&asked] { return ++asked == 1; }), OpenDocumentOutcome(documentOpenCancelled));
    // Exactly two questions, one on each side of the read: the first was answered with true, the
    // second with false. Asking more or less often would make the case above test something else.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(changes.size(), 0);
    EXPECT_TRUE(registry.openPathKeys().isEmpty());
}

} // namespace
} // namespace varnel::editor
