#pragma once
// Opens a workspace file for an editor: its text, an image to preview, or a refusal to show.

#include "core/contract/human_document_port.h"

namespace varnel::core {

class OpenDocumentUseCase {
public:
    // The writer must outlive the use case.
    explicit OpenDocumentUseCase(HumanDocumentPort& writer) : writer_(&writer) {}
    QCoro::Task<DocumentReadResult> call(QString path) const { return writer_->read(std::move(path)); }

private:
    HumanDocumentPort* writer_;
};

} // namespace varnel::core
