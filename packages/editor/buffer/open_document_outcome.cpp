/*
 * Turns a request for a path into one of four outcomes. A document that is already open is
 * answered from the registry; otherwise the coroutine waits for the read, then registers the text
 * or passes on an image path or a failure message. The caller's interest is checked before the
 * lookup and again after the wait.
 */
#include "editor/buffer/open_document_outcome.h"

#include <QPointer>
#include <ostream>

namespace varnel::editor {

QString toString(const OpenDocumentOutcome& outcome)
{
    if (const auto* opened = std::get_if<DocumentOpened>(&outcome))
        return QStringLiteral("DocumentOpened(%1)").arg(opened->document ? opened->document->pathKey() : QString());
    if (const auto* image = std::get_if<DocumentImageOpened>(&outcome))
        return QStringLiteral("DocumentImageOpened(%1)").arg(image->absolutePath);
    if (const auto* failed = std::get_if<DocumentOpenFailed>(&outcome))
        return QStringLiteral("DocumentOpenFailed(%1)").arg(failed->message);
    return QStringLiteral("DocumentOpenCancelled()");
}

void PrintTo(const OpenDocumentOutcome& outcome, std::ostream* out)
{
    *out << toString(outcome).toStdString();
}

QCoro::Task<OpenDocumentOutcome> openDocumentInto(OpenDocumentRequest request)
{
    if (!request.isCurrent())
        co_return documentOpenCancelled;
    // Answering from the registry leaves the open document as it is, with its edits, and skips the
    // read.
    if (std::shared_ptr<EditorDocument> open = request.registry->find(request.pathKey))
        co_return DocumentOpened{open};
    // The registry may go with its workspace while the file is read.
    const QPointer<DocumentBufferRegistry> registry = request.registry;
    const QString pathKey = request.pathKey;
    core::DocumentReadResult read;
    read = co_await request.openDocument->call(pathKey);
    // Other code can run during the wait, so both conditions are tested before the registry is
    // touched.
    if (!request.isCurrent() || !registry)
        co_return documentOpenCancelled;
    if (const auto* image = std::get_if<core::DocumentImageRead>(&read))
        co_return DocumentImageOpened{image->absolutePath};
    if (const auto* failed = std::get_if<core::DocumentReadFailed>(&read))
        co_return DocumentOpenFailed{failed->message};
    const auto& text = std::get<core::DocumentRead>(read);
    // If the key was opened during the read, open gives back that document and drops this text.
    co_return DocumentOpened{registry->open(text.contentHash, request.displayName, request.languageId, pathKey, text.text)};
}

} // namespace varnel::editor
