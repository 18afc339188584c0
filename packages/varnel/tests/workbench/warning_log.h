#pragma once
// Keeps every warning Qt prints while it lives, the ones QML prints for its bindings among them.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace varnel::app::workbench_testing {

class WarningLog {
public:
    // `echo`: the warnings still reach the handler before this one (the test's output), as well.
    explicit WarningLog(bool echo = false) : previous_(qInstallMessageHandler(&WarningLog::record))
    {
        lines().clear();
        echoTo() = echo ? previous_ : nullptr;
    }
    ~WarningLog()
    {
        qInstallMessageHandler(previous_);
        echoTo() = nullptr;
    }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    // What was printed since the log was made.
    static QStringList& lines()
    {
        static QStringList kept;
        return kept;
    }

    // The lines among `printed` that tell of a fault in a view: a binding that assigns nothing, a
    // script error, a type or a module folder QML cannot find.
    static QStringList viewFaults(const QStringList& printed)
    {
        QStringList faults;
        for (const QString& line : printed)
            for (const char* mark : {"Unable to assign", "TypeError", "ReferenceError", "is not a type", "qmldir"})
                if (line.contains(QLatin1String(mark))) {
                    faults.append(line);
                    break;
                }
        return faults;
    }

private:
    static QtMessageHandler& echoTo()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            lines().append(message);
        if (QtMessageHandler echo = echoTo())
            echo(type, context, message);
    }
    QtMessageHandler previous_;
};

} // namespace varnel::app::workbench_testing
