#pragma once
// Carries a file's undo history from the web editor that shows it to the one a split is about to
// make. The web editor keeps no history this side can read yet, so the default has nothing to carry
// and completes at once; a split still waits for it, so a handoff that does carry keeps its order.

#include <QCoroTask>
#include <QString>

namespace varnel::app {

class MonacoHistoryHandoff {
public:
    virtual ~MonacoHistoryHandoff() = default;
    virtual QCoro::Task<void> capture(QString pathKey, qint64 groupId)
    {
        Q_UNUSED(pathKey);
        Q_UNUSED(groupId);
        co_return;
    }
};

} // namespace varnel::app
