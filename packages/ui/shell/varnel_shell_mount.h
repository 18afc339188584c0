#pragma once
// The split area the scaffold builds from a layout: the outer columns in order (the workbench column
// always among them) and the workbench column's rows, each with the fraction it starts at and its
// least fraction. The area is rebuilt only when its key (the layout's remount key) changes, so a
// mount is taken once per key and a resize does not reach a split already built.

#include "ui/shell/varnel_shell_layout.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QVariantList>

namespace varnel::ui {

struct VarnelShellSplitPane {
    Q_GADGET
    // A VarnelShell.Pane.
    Q_PROPERTY(int pane READ paneIndex)
    Q_PROPERTY(double fraction MEMBER fraction)
    Q_PROPERTY(double minFraction MEMBER minFraction)

public:
    VarnelPaneId pane = VarnelPaneId::workbench;
    double fraction = 0;
    double minFraction = 0;

    int paneIndex() const { return int(pane); }
    bool operator==(const VarnelShellSplitPane&) const = default;
};

struct VarnelShellMount {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    // VarnelShellSplitPanes.
    Q_PROPERTY(QVariantList columns READ columnList)
    Q_PROPERTY(QList<int> columnPanes READ columnPanes)
    Q_PROPERTY(QVariantList rows READ rowList)
    Q_PROPERTY(QList<int> rowPanes READ rowPanes)
    // Two rows: the editor stack over the terminal in a split of their own.
    Q_PROPERTY(bool rowSplit READ rowSplit)

public:
    QString key;
    QList<VarnelShellSplitPane> columns;
    QList<VarnelShellSplitPane> rows;

    QVariantList columnList() const;
    QList<int> columnPanes() const;
    QVariantList rowList() const;
    QList<int> rowPanes() const;
    bool rowSplit() const { return rows.size() > 1; }

    bool operator==(const VarnelShellMount&) const = default;
};

VarnelShellMount varnelShellMountOf(const VarnelShellLayout& layout);

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelShellSplitPane)
Q_DECLARE_METATYPE(varnel::ui::VarnelShellMount)
