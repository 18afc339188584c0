#pragma once
// A task list entry's claim on a file: the entry's identity. The task-file banner shows one button
// per mark, keyed by its id.

#include <QMetaType>
#include <QString>

namespace varnel::ui {

struct VarnelTaskFileMark {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)

public:
    QString id;

    bool operator==(const VarnelTaskFileMark&) const = default;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelTaskFileMark)
