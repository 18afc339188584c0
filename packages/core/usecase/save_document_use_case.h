#pragma once
// Saves an editor's text as bytes, refusing when the file is no longer the content the editor read
// (`expectedDiskHash`), so that an outside change is never overwritten unseen.

#include "core/contract/human_document_port.h"

namespace varnel::core {

class SaveDocumentUseCase {
public:
    // The writer must outlive the use case.
    explicit SaveDocumentUseCase(HumanDocumentPort& writer) : writer_(&writer) {}
    QCoro::Task<HumanWriteResult> call(QString path, QByteArray bytes,
                                       std::optional<QString> expectedDiskHash = std::nullopt) const
    {
        return writer_->write(std::move(path), std::move(bytes), std::move(expectedDiskHash));
    }

private:
    HumanDocumentPort* writer_;
};

} // namespace varnel::core
