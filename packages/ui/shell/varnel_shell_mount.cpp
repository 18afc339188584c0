/*
 * Turns a layout into the split area QML builds: the layout picks the shown panes and their order,
 * and each pane gets its starting fraction and its least one. The record lists and the id lists
 * are derived from the same stored splits on each read, so they agree index by index.
 */
#include "ui/shell/varnel_shell_mount.h"

namespace varnel::ui {

namespace {

QList<VarnelShellSplitPane> shellSplitOf(const VarnelShellLayout& layout, const QList<VarnelPaneId>& panes)
{
    QList<VarnelShellSplitPane> split;
    // Fractions go in as stored, without being scaled to sum to 1, since they are relative
    // weights.
    for (VarnelPaneId pane : panes)
        split.append({.pane = pane, .fraction = layout.seedFor(pane), .minFraction = minimumFractionOf(pane)});
    return split;
}

QVariantList shellSplitList(const QList<VarnelShellSplitPane>& split)
{
    QVariantList list;
    for (const VarnelShellSplitPane& pane : split)
        list.append(QVariant::fromValue(pane));
    return list;
}

QList<int> shellSplitPanes(const QList<VarnelShellSplitPane>& split)
{
    QList<int> panes;
    for (const VarnelShellSplitPane& pane : split)
        panes.append(pane.paneIndex());
    return panes;
}

} // namespace

QVariantList VarnelShellMount::columnList() const { return shellSplitList(columns); }

QList<int> VarnelShellMount::columnPanes() const { return shellSplitPanes(columns); }

QVariantList VarnelShellMount::rowList() const { return shellSplitList(rows); }

QList<int> VarnelShellMount::rowPanes() const { return shellSplitPanes(rows); }

// Key and splits come from one layout, so a later key comparison tells whether these panes are
// still the shown ones.
VarnelShellMount varnelShellMountOf(const VarnelShellLayout& layout)
{
    // The workbench column cannot be hidden, so the outer split always holds it.
    return {.key = layout.remountKey(),
            .columns = shellSplitOf(layout, layout.visibleOuterColumns()),
            .rows = shellSplitOf(layout, layout.visibleWorkbenchRows())};
}

} // namespace varnel::ui
