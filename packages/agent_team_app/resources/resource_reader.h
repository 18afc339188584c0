#pragma once
// Reads what the program and everything it started cost: the process table, the machine's memory,
// the volume's sizes and folder sizes. The table and the capacity come from one of two sources: the
// kernel's process files (Linux) or the ps, sysctl and df tools; folder sizes always come from du.
// Every tool runs as a child that the reader tracks until it is done, so `dispose` can end them.

#include "agent_team_app/resources/resource_process.h"
#include "agent_team_app/resources/resource_usage.h"
#include "base/clock.h"
#include "core/contract/process_launcher.h"

#include <QCoroTask>
#include <QStringList>
#include <chrono>
#include <memory>

namespace varnel::agent_team_app {

enum class ResourceSource { procfs, commands };

class ResourceReader {
public:
    // `procfs` on Linux; `commands` where the kernel's process files are missing.
    static ResourceSource defaultSource();

    explicit ResourceReader(std::shared_ptr<core::ProcessLauncher> launcher, ResourceSource source = defaultSource(),
                            TimerSource& timers = RealTimerSource::instance());
    virtual ~ResourceReader() = default;
    ResourceReader(const ResourceReader&) = delete;
    ResourceReader& operator=(const ResourceReader&) = delete;

    // Virtual so that a monitor's tests can hold a sample at a gate.
    virtual QCoro::Task<QList<ResourceProcess>> sample();
    // Never fails: what could not be read stays unknown.
    virtual QCoro::Task<ResourceCapacity> capacity();
    virtual QCoro::Task<qint64> diskBytes(QString path);
    // Ends every tool still running; later reads fail.
    virtual void dispose();
    bool isDisposed() const;

    static QString closedMessage() { return QStringLiteral("리소스 관리자가 닫혔습니다."); }
    // Fills the memory size from sysctl's output and the volume's sizes from df's; for the command
    // source and its tests.
    static std::optional<qint64> parseMemory(const QString& sysctlOutput);
    static void parseVolume(const QString& dfOutput, ResourceCapacity& capacity);

private:
    struct State;
    // Standard output of `executable`; fails on a non-zero exit with "<executable>: <trimmed stderr>".
    QCoro::Task<QString> read(QString executable, QStringList arguments, std::chrono::milliseconds timeout);
    static QCoro::Task<QString> readWith(std::shared_ptr<State> state, QString executable, QStringList arguments,
                                         std::chrono::milliseconds timeout);
    static QCoro::Task<ResourceCapacity> commandCapacity(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
    ResourceSource source_;
};

// The kernel's process files as table records, read on the calling thread.
QList<ResourceProcess> readProcfsTable(const QString& procRoot = QStringLiteral("/proc"));
// One process's `stat` line as a record (rss from its resident pages); none when it does not read.
std::optional<ResourceProcess> parseProcStat(const QString& statLine, long ticksPerSecond, qint64 pageSize);

} // namespace varnel::agent_team_app
