#pragma once
// Raised when an open document with unsaved edits would be thrown away without the caller having
// said that its edits may go; the document stays open.

#include "base/failures.h"

namespace varnel::core {

class DirtyDocumentDiscardedError : public VarnelError {
public:
    explicit DirtyDocumentDiscardedError(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }
    QString text() const override;

private:
    QString path_;
};

} // namespace varnel::core
