#pragma once
// The one-letter mark of a change status, in the explorer tree and the source-control list: its letter
// and spoken label, and the kit badge record in the status's container colours over the caller's
// style. `ChangeStatusBadgeStyle` hands that record to the kit badge's style it is given (`target`).

#include "ui/file_tree/varnel_change_status.h"

#include "vexa_core/component/contracts/badge/core_badge_style.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::source_control_app {

struct ChangeStatusBadgeText {
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(QString letter MEMBER letter)
    Q_PROPERTY(QString label MEMBER label)
    // The compact none mark is a plain muted glyph, not a badge.
    Q_PROPERTY(bool plain MEMBER plain)

public:
    bool shown = false;
    QString letter;
    QString label;
    bool plain = false;

    bool operator==(const ChangeStatusBadgeText&) const = default;
};

// Nothing for a non-compact none.
ChangeStatusBadgeText changeStatusBadgeOf(ui::VarnelChangeStatus status, bool compact);
// The status's container and on-container colours laid over `given`.
vexa_core::CoreBadgeStyle changeStatusBadgeKitStyle(ui::VarnelChangeStatus status,
                                                    const vexa_core::CoreBadgeStyle& given = {});

class ChangeStatusBadgeStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A VarnelChangeStatus value (0 none … 5 conflicted).
    Q_PROPERTY(int status READ status WRITE setStatus NOTIFY valueChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY valueChanged)
    Q_PROPERTY(varnel::source_control_app::ChangeStatusBadgeText value READ value NOTIFY valueChanged)
    // The kit badge's BadgeStyle.
    Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY valueChanged)

public:
    explicit ChangeStatusBadgeStyle(QObject* parent = nullptr);

    int status() const { return int(status_); }
    void setStatus(int status);
    bool compact() const { return compact_; }
    void setCompact(bool compact);
    const ChangeStatusBadgeText& value() const { return value_; }
    QObject* target() const { return target_; }
    void setTarget(QObject* target);
    // The caller's own badge record, under the status colours.
    void setStyle(const vexa_core::CoreBadgeStyle& style);

signals:
    void valueChanged();

private:
    void handOver();

    ui::VarnelChangeStatus status_ = ui::VarnelChangeStatus::none;
    bool compact_ = false;
    vexa_core::CoreBadgeStyle given_;
    ChangeStatusBadgeText value_;
    QPointer<QObject> target_;
};

} // namespace varnel::source_control_app

Q_DECLARE_METATYPE(varnel::source_control_app::ChangeStatusBadgeText)
