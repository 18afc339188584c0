#pragma once
// The text captured from one web-editor page model, with the protocol a programmatic edit follows so
// the page and the document end up with the same text or neither changes: commit, then settle on
// success or compensate on failure, release at the end.

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::editor {

class VarnelMonacoEditSnapshot {
public:
    virtual ~VarnelMonacoEditSnapshot() = default;

    virtual QString text() const = 0;
    // Whether the capturing surface still owns the model.
    virtual bool isCurrent() const = 0;
    // The page's version after the edit, or none when `current` fails or the page moved on.
    virtual QCoro::Task<std::optional<qint64>> commit(QString text, std::function<bool()> current) = 0;
    virtual void settle(const QString& text, qint64 version) = 0;
    virtual QCoro::Task<void> compensate(QString text, std::optional<qint64> version) = 0;
    virtual void release() = 0;
};

} // namespace varnel::editor
