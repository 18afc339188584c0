/*
 * Keeps the lists, actions and search text of the command search and rebuilds the entries from all
 * of them whenever one changes. A choice travels back by row number: the row gives an entry, and
 * the entry's index gives the project or session. That lookup holds because each setter rebuilds
 * the entries right after replacing its data.
 */
#include "renewal_app/command/renewal_command_results_model.h"

#include "ui/theme/varnel_fonts.h"

#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

namespace varnel::renewal_app {

// The first refresh lists the fixed commands before any setter runs; the workspace search starts
// disabled because no action is set yet.
RenewalCommandResultsModel::RenewalCommandResultsModel(QObject* parent) : QObject(parent) { refresh(); }

void RenewalCommandResultsModel::setProjects(QList<projects_app::ProjectEntry> projects)
{
    projects_ = std::move(projects);
    refresh();
}

void RenewalCommandResultsModel::setSessions(QList<RenewalSession> sessions)
{
    sessions_ = std::move(sessions);
    refresh();
}

void RenewalCommandResultsModel::setActions(RenewalCommandActions actions)
{
    actions_ = std::move(actions);
    // The actions decide whether the workspace search entry is enabled, so the entries must be
    // rebuilt with them.
    refresh();
}

void RenewalCommandResultsModel::setOpen(bool open)
{
    if (open_ == open)
        return;
    open_ = open;
    // With a search text, entriesChanged goes out before openChanged, and its listeners already
    // see the dialog as closed.
    if (!open_ && !search_.isEmpty()) {
        search_.clear();
        refresh();
    }
    emit openChanged();
}

QVariantList RenewalCommandResultsModel::entryList() const
{
    // Kind and index stay out of the maps; the view only needs the row number to call choose.
    QVariantList list;
    for (const RenewalCommandEntry& entry : entries_)
        list.append(QVariantMap{{QStringLiteral("label"), entry.label},
                                {QStringLiteral("key"), entry.key},
                                {QStringLiteral("enabled"), entry.enabled}});
    return list;
}

QVariant RenewalCommandResultsModel::dialogStyle() const
{
    using vexa_core::CoreColor;
    // Wide enough for the 520-wide results inside the dialog's 24 of padding on each side.
    // The title is the window's text at 18 bold; the style's tracking is a fraction of the size.
    return QVariant::fromValue(vexa_core::CoreDialogStyle{
        .panelMaxWidth = 520 + 2 * 24,
        .barrierColor = CoreColor(0xFF000000),
        .titleStyle = vexa_core::CoreTextStyle{.fontSize = 18, .lineHeight = 1.4, .fontWeight = 700, .letterSpacing = -0.01,
                                               .fontFamily = ui::VarnelFonts::interfaceFamily(), .color = CoreColor(0xFFF4F5F6)},
    });
}

void RenewalCommandResultsModel::setTyped(const QString& text)
{
    const QString search = renewalCommandSearchText(text);
    // Compared after lower-casing, so going from "dep" to "Dep" rebuilds nothing.
    if (search == search_)
        return;
    search_ = search;
    refresh();
}

void RenewalCommandResultsModel::choose(int row)
{
    if (row < 0 || row >= entries_.size() || !entries_[row].enabled)
        return;
    // Taken by value because setOpen(false) rebuilds entries_ when a search text is set, which
    // would leave a reference dangling. The index is also resolved before closing, while it still
    // fits the current lists.
    const RenewalCommandEntry entry = entries_[row];
    // Copies: closing may make the owner hand over new lists and actions.
    const RenewalCommandActions actions = actions_;
    const QString path = entry.kind == RenewalCommandKind::project ? projects_[entry.index].path : QString();
    const std::optional<RenewalSession> session =
        entry.kind == RenewalCommandKind::session ? std::optional(sessions_[entry.index]) : std::nullopt;
    setOpen(false);
    // Calling an empty std::function throws, so an action that was not supplied is skipped and the
    // choice just closes the dialog.
    const auto run = [](const std::function<void()>& action) {
        if (action)
            action();
    };
    switch (entry.kind) {
    case RenewalCommandKind::project:
        if (actions.onSelectProject)
            actions.onSelectProject(path);
        break;
    case RenewalCommandKind::session:
        if (actions.onOpenSession)
            actions.onOpenSession(*session);
        break;
    case RenewalCommandKind::deploy: run(actions.onDeploy); break;
    case RenewalCommandKind::storeScreenshots: run(actions.onStoreScreenshots); break;
    case RenewalCommandKind::resources: run(actions.onResources); break;
    case RenewalCommandKind::workspaceSearch: run(actions.onWorkspaceSearch); break;
    case RenewalCommandKind::home: run(actions.onHome); break;
    case RenewalCommandKind::settings: run(actions.onSettings); break;
    }
}

void RenewalCommandResultsModel::refresh()
{
    entries_ = renewalCommandEntries(projects_, sessions_, search_, static_cast<bool>(actions_.onWorkspaceSearch));
    // This signal also announces the search property, so it is sent even when the new entries
    // equal the old ones.
    emit entriesChanged();
}

} // namespace varnel::renewal_app
