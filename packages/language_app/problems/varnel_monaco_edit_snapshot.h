#pragma once
// The text captured from one web-editor view's model, with the two-phase protocol a quick fix uses
// to write into that view: commit, then settle on success or compensate on failure, release at the
// end. Views that cannot confirm the outcome raise VarnelMonacoTransactionUnresolved.

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::language_app {

class VarnelMonacoEditSnapshot {
public:
    virtual ~VarnelMonacoEditSnapshot() = default;

    virtual QString text() const = 0;
    // Whether the capturing view still owns the model.
    virtual bool isCurrent() const = 0;
    // The view's new model version, or none when `test` fails or the view lost the model.
    virtual QCoro::Task<std::optional<qint64>> commit(QString text, std::function<bool()> test) = 0;
    virtual void settle(const QString& text, qint64 version) = 0;
    // Undoes a commit; `version` is none when the commit gave none or failed.
    virtual QCoro::Task<void> compensate(QString text, std::optional<qint64> version) = 0;
    virtual void release() = 0;
};

} // namespace varnel::language_app
