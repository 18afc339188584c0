#pragma once
// A launch wrapped by the containment runtime: the tool to execute instead of the request's own
// executable, its arguments (which run the request's command inside), and what to release once the
// command is done (its profile file). Release happens once, however often it is asked for.

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace varnel::toolchain {

class ContainedCommand {
public:
    ContainedCommand(QString executable, QList<QString> arguments, std::function<void()> release = {});

    const QString& executable() const { return executable_; }
    const QList<QString>& arguments() const { return arguments_; }
    // Idempotent; copies of one command share the released state.
    void release() const;
    bool isReleased() const { return *released_; }

private:
    QString executable_;
    QList<QString> arguments_;
    std::function<void()> release_;
    std::shared_ptr<bool> released_;
};

} // namespace varnel::toolchain
