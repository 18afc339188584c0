#pragma once
// The task counts the status bar shows: tasks running, awaiting approval and failed.

#include <QMetaType>
#include <QObject>
#include <QString>
#include <iosfwd>

namespace varnel::ui {

struct VarnelTaskCounts {
    Q_GADGET
    Q_PROPERTY(int running MEMBER running)
    Q_PROPERTY(int awaitingApproval MEMBER awaitingApproval)
    Q_PROPERTY(int errors MEMBER errors)

public:
    int running = 0;
    int awaitingApproval = 0;
    int errors = 0;

    bool operator==(const VarnelTaskCounts&) const = default;
    // "VarnelTaskCounts(running: 1, awaitingApproval: 0, errors: 2)"
    QString toString() const;
};

size_t qHash(const VarnelTaskCounts& counts, size_t seed = 0);
void PrintTo(const VarnelTaskCounts& counts, std::ostream* out);

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelTaskCounts)
