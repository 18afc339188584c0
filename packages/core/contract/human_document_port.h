#pragma once
// The part of the workspace's human-edit writer that the document use cases need: reading a file for
// an editor and saving an editor's bytes over the content it last read. Refusals are result values.

#include "core/entity/document_read_result.h"
#include "core/entity/human_write_result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

namespace varnel::core {

class HumanDocumentPort {
public:
    virtual ~HumanDocumentPort() = default;

    virtual QCoro::Task<DocumentReadResult> read(QString path) = 0;
    // `expectedDiskHash`: bare hex hash of the content the caller believes is on disk; without it the
    // file is written whatever it holds.
    virtual QCoro::Task<HumanWriteResult> write(QString path, QByteArray bytes,
                                                std::optional<QString> expectedDiskHash = std::nullopt) = 0;
};

} // namespace varnel::core
