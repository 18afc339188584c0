/*
 * Holds the inputs of an app menu and hands freshly built rows to the dropdown host when one of
 * them changes. The setters all go through `set`, which ignores equal values, stores, signals and
 * then refills. Choosing a row only emits appSelected; the current app changes when someone calls
 * setCurrentAppId.
 */
#include "ui/editor_bar/varnel_customer_editor_app_menu.h"

namespace varnel::ui {

VarnelCustomerEditorAppMenu::VarnelCustomerEditorAppMenu(QObject* parent)
    : QObject(parent), controller_(new vexa_kit::PopoverController(this))
{
}

VarnelCustomerEditorAppMenu::~VarnelCustomerEditorAppMenu()
{
    // Runs while the controller is still alive: as a child of this object it is deleted later, in
    // QObject's destructor.
    controller_->dispose();
}

template <class T>
void VarnelCustomerEditorAppMenu::set(T& field, const T& value)
{
    // Writing an equal value neither signals nor rebuilds the rows, which also ends a binding that
    // writes back what it read.
    if (field == value)
        return;
    field = value;
    // The field is stored first, so handlers of the signal read the new value. Refilling last
    // means the rows include whatever those handlers changed.
    emit inputsChanged();
    refill();
}

QVariantList VarnelCustomerEditorAppMenu::apps() const
{
    QVariantList list;
    for (const VarnelCustomerEditorApp& app : apps_)
        list.append(QVariantMap{{QStringLiteral("id"), app.id}, {QStringLiteral("name"), app.name}});
    return list;
}

void VarnelCustomerEditorAppMenu::setApps(const QVariantList& apps)
{
    // Converted before comparing, so a new QML list with the same contents counts as unchanged. A
    // missing key becomes an empty string.
    QList<VarnelCustomerEditorApp> records;
    for (const QVariant& app : apps) {
        const QVariantMap map = app.toMap();
        records.append({map.value(QStringLiteral("id")).toString(), map.value(QStringLiteral("name")).toString()});
    }
    set(apps_, records);
}

void VarnelCustomerEditorAppMenu::setCurrentAppId(const QString& id) { set(currentAppId_, id); }

void VarnelCustomerEditorAppMenu::setSelectable(bool selectable) { set(selectable_, selectable); }

void VarnelCustomerEditorAppMenu::setHost(vexa_kit::DropdownMenuHost* host)
{
    QPointer<vexa_kit::DropdownMenuHost> next(host);
    set(host_, next);
}

void VarnelCustomerEditorAppMenu::setSelectedMarkView(QQmlComponent* view)
{
    QPointer<QQmlComponent> next(view);
    set(selectedMarkView_, next);
}

QList<vexa_kit::MenuItemRecord> VarnelCustomerEditorAppMenu::records()
{
    QList<vexa_kit::MenuItemRecord> records;
    for (const VarnelCustomerEditorApp& app : apps_) {
        vexa_kit::MenuItemRecord record;
        record.label = app.name;
        if (app.id == currentAppId_ && selectedMarkView_)
            record.trailing = selectedMarkView_.data();
        if (selectable_) {
            // The callback may outlive this menu because it is handed out in the record, hence the
            // guarded pointer. The id is copied, so replacing `apps_` later does not affect it.
            record.onSelected = [self = QPointer(this), id = app.id] {
                if (self)
                    emit self->appSelected(id);
            };
        }
        records.append(record);
    }
    return records;
}

void VarnelCustomerEditorAppMenu::refill()
{
    // Null until a host is set and again after the host is destroyed; setting a new host refills
    // it from the current inputs.
    if (host_)
        host_->setItems(records());
}

} // namespace varnel::ui
