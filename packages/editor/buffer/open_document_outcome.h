#pragma once
// Opening a workspace file into the registry: the one road from a read through the human-edit writer
// to a registered document, an image to preview, a failure message to show, or a cancellation when
// the caller's request was overtaken before or after the read (then nothing is registered).

#include "core/usecase/open_document_use_case.h"
#include "editor/buffer/document_buffer_registry.h"

#include <QCoroTask>
#include <functional>
#include <memory>
#include <variant>

namespace varnel::editor {

struct DocumentOpened {
    // Registered now or already open.
    std::shared_ptr<EditorDocument> document;
    bool operator==(const DocumentOpened&) const = default;
};

struct DocumentImageOpened {
    QString absolutePath;
    bool operator==(const DocumentImageOpened&) const = default;
};

struct DocumentOpenFailed {
    // The writer's message, unchanged.
    QString message;
    bool operator==(const DocumentOpenFailed&) const = default;
};

struct DocumentOpenCancelled {
    bool operator==(const DocumentOpenCancelled&) const = default;
};
inline constexpr DocumentOpenCancelled documentOpenCancelled{};

using OpenDocumentOutcome = std::variant<DocumentOpened, DocumentImageOpened, DocumentOpenFailed, DocumentOpenCancelled>;

// "DocumentOpened(<path key>)", "DocumentImageOpened(<path>)", "DocumentOpenFailed(<message>)",
// "DocumentOpenCancelled()"
QString toString(const OpenDocumentOutcome& outcome);
void PrintTo(const OpenDocumentOutcome& outcome, std::ostream* out);

struct OpenDocumentRequest {
    QString displayName;
    // Whether the caller still wants this document; asked before and after the read.
    std::function<bool()> isCurrent;
    QString languageId;
    // Both must outlive the request's task.
    const core::OpenDocumentUseCase* openDocument = nullptr;
    QString pathKey;
    DocumentBufferRegistry* registry = nullptr;
};

QCoro::Task<OpenDocumentOutcome> openDocumentInto(OpenDocumentRequest request);

} // namespace varnel::editor
