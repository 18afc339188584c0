#pragma once
// Carries a file's undo history from the web editor that shows it to the one a split is about to
// make, or from one path to another before the file is renamed or moved. The web editor keeps no
// history this side can read yet, so the default has nothing to carry and completes at once; a split
// or a rename still waits for it, so a handoff that does carry keeps its order.

#include <QCoroTask>
#include <QString>

namespace varnel::app {

class VarnelMonacoHistoryHandoff {
public:
    virtual ~VarnelMonacoHistoryHandoff() = default;
    virtual QCoro::Task<void> capture(QString pathKey, qint64 groupId)
    {
        Q_UNUSED(pathKey);
        Q_UNUSED(groupId);
        co_return;
    }
    virtual QCoro::Task<void> captureRename(QString from, QString to)
    {
        Q_UNUSED(from);
        Q_UNUSED(to);
        co_return;
    }
};

} // namespace varnel::app
