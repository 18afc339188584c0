/*
 * Keeps the switcher's inputs, turns the planned rows into dropdown records and gives them to the
 * host again when an input or the host changes. A selected record goes through the view, which
 * runs one of the callbacks set in the constructor, and that callback emits this object's signal.
 */
#include "shell_app/top_bar/varnel_workspace_identity_menu.h"

namespace varnel::shell_app {

using vexa_core::CoreMenuItemKind;

VarnelWorkspaceIdentityMenu::VarnelWorkspaceIdentityMenu(QObject* parent) : QObject(parent)
{
    // Both callbacks capture this, so a copy of inputs_ must not be called after this object is
    // gone.
    inputs_.onPick = [this](const QString& path) { emit projectPicked(path); };
    inputs_.onAdd = [this] { emit addRequested(); };
}

void VarnelWorkspaceIdentityMenu::setCurrentPath(const QString& path)
{
    if (inputs_.currentPath == path)
        return;
    inputs_.currentPath = path;
    // Directly connected handlers run before the refill, while the host still has the old rows.
    emit inputsChanged();
    refill();
}

QVariantList VarnelWorkspaceIdentityMenu::projects() const
{
    QVariantList list;
    for (const VarnelProjectRecord& project : inputs_.projects)
        list.append(QVariantMap{{QStringLiteral("name"), project.name}, {QStringLiteral("path"), project.path}});
    return list;
}

void VarnelWorkspaceIdentityMenu::setProjects(const QVariantList& projects)
{
    QList<VarnelProjectRecord> records;
    // An entry that is not a map, or lacks a key, still becomes a record, with empty strings for
    // what is absent.
    for (const QVariant& project : projects) {
        const QVariantMap map = project.toMap();
        records.append({map.value(QStringLiteral("name")).toString(), map.value(QStringLiteral("path")).toString()});
    }
    if (records == inputs_.projects)
        return;
    inputs_.projects = records;
    emit inputsChanged();
    refill();
}

void VarnelWorkspaceIdentityMenu::setHost(vexa_kit::DropdownMenuHost* host)
{
    if (host == host_)
        return;
    host_ = host;
    emit hostChanged();
    // The host may arrive after the projects, so it is filled at once.
    refill();
}

void VarnelWorkspaceIdentityMenu::setCurrentMarkView(QQmlComponent* view)
{
    if (view == currentMarkView_)
        return;
    currentMarkView_ = view;
    emit inputsChanged();
    refill();
}

QList<vexa_kit::MenuItemRecord> VarnelWorkspaceIdentityMenu::records()
{
    QList<vexa_kit::MenuItemRecord> records;
    for (const VarnelIdentityMenuRow& row : planVarnelWorkspaceIdentity(inputs_).menu) {
        vexa_kit::MenuItemRecord record;
        record.label = row.label;
        if (row.kind == VarnelIdentityMenuRow::Kind::divider) {
            record.kind = CoreMenuItemKind::divider;
        } else {
            // The QPointer turns null once the component is destroyed, and the row then goes
            // without a mark.
            if (!row.trailing.isEmpty() && currentMarkView_)
                record.trailing = currentMarkView_.data();
            // The menu has asked to close by the time this runs; the switcher closes it again, so a
            // row picked some other way also leaves no menu over what its action opens.
            record.onSelected = [self = QPointer(this), row] {
                // The row is a copy from when the records were built, while inputs_ is read at the
                // time of the pick.
                if (self)
                    self->view_.pick(self->inputs_, row);
            };
        }
        records.append(record);
    }
    return records;
}

void VarnelWorkspaceIdentityMenu::refill()
{
    if (host_)
        host_->setItems(records());
}

} // namespace varnel::shell_app
