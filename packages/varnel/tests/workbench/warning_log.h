#pragma once
// Keeps every warning Qt prints while it lives, the ones QML prints for its bindings among them.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace varnel::app::workbench_testing {

class WarningLog {
public:
    WarningLog() : previous_(qInstallMessageHandler(&WarningLog::record)) { lines().clear(); }
    ~WarningLog() { qInstallMessageHandler(previous_); }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    // What was printed since the log was made.
    static QStringList& lines()
    {
        static QStringList kept;
        return kept;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            lines().append(message);
    }
    QtMessageHandler previous_;
};

} // namespace varnel::app::workbench_testing
