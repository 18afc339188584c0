#pragma once
// The scaffold's reading of its layout: the split area to build, replaced only when the layout's
// remount key changes. A show or hide therefore rebuilds the area from the layout's fractions, while
// a resize (the owner answering a divider drag) leaves the area and its live dividers alone.

#include "ui/shell/varnel_shell_layout.h"
#include "ui/shell/varnel_shell_mount.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

class VarnelShellScaffoldPlan : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A VarnelShellLayout; anything else stands for a layout with nothing hidden.
    Q_PROPERTY(QVariant layout READ layout WRITE setLayout NOTIFY layoutChanged)
    Q_PROPERTY(varnel::ui::VarnelShellMount mount READ mount NOTIFY mountChanged)

public:
    explicit VarnelShellScaffoldPlan(QObject* parent = nullptr);

    QVariant layout() const { return QVariant::fromValue(layout_); }
    void setLayout(const QVariant& layout);
    const VarnelShellMount& mount() const { return mount_; }

signals:
    void layoutChanged();
    void mountChanged();

private:
    VarnelShellLayout layout_;
    VarnelShellMount mount_;
};

} // namespace varnel::ui
