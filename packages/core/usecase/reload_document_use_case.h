#pragma once
// Reads a document again after its file changed on disk while the editor held no unsaved edits.

#include "core/contract/human_document_port.h"

namespace varnel::core {

class ReloadDocumentUseCase {
public:
    // The writer must outlive the use case.
    explicit ReloadDocumentUseCase(HumanDocumentPort& writer) : writer_(&writer) {}
    QCoro::Task<DocumentReadResult> call(QString path) const { return writer_->read(std::move(path)); }

private:
    HumanDocumentPort* writer_;
};

} // namespace varnel::core
