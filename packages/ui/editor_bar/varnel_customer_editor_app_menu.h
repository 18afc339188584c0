#pragma once
// The customer editor bar's app switcher menu for QML: one row per app over the one popover
// controller the bar keeps for its life (disposed with it), the current app's row marked. A row
// reports its app only while the bar can switch apps; otherwise the rows are inert.

#include "vexa_kit/menu/dropdown_menu_host.h"
#include "vexa_kit/menu/menu_entry.h"
#include "vexa_kit/popover/popover_controller.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

struct VarnelCustomerEditorApp {
    QString id;
    QString name;
    bool operator==(const VarnelCustomerEditorApp&) const = default;
};

class VarnelCustomerEditorAppMenu : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // One map per app: id, name.
    Q_PROPERTY(QVariantList apps READ apps WRITE setApps NOTIFY inputsChanged)
    Q_PROPERTY(QString currentAppId READ currentAppId WRITE setCurrentAppId NOTIFY inputsChanged)
    Q_PROPERTY(bool selectable READ selectable WRITE setSelectable NOTIFY inputsChanged)
    // The dropdown that shows the rows; it is given them again on every change.
    Q_PROPERTY(varnel::vexa_kit::DropdownMenuHost* host READ host WRITE setHost NOTIFY inputsChanged)
    // Drawn at the end of the current app's row; it reads `selectedMark`.
    Q_PROPERTY(QQmlComponent* selectedMarkView READ selectedMarkView WRITE setSelectedMarkView NOTIFY inputsChanged)
    Q_PROPERTY(QString selectedMark READ selectedMark CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::PopoverController* controller READ controller CONSTANT)

public:
    explicit VarnelCustomerEditorAppMenu(QObject* parent = nullptr);
    ~VarnelCustomerEditorAppMenu() override;

    QVariantList apps() const;
    void setApps(const QVariantList& apps);
    QString currentAppId() const { return currentAppId_; }
    void setCurrentAppId(const QString& id);
    bool selectable() const { return selectable_; }
    void setSelectable(bool selectable);
    vexa_kit::DropdownMenuHost* host() const { return host_; }
    void setHost(vexa_kit::DropdownMenuHost* host);
    QQmlComponent* selectedMarkView() const { return selectedMarkView_; }
    void setSelectedMarkView(QQmlComponent* view);
    static QString selectedMark() { return QStringLiteral("선택됨"); }
    vexa_kit::PopoverController* controller() const { return controller_; }

    QList<vexa_kit::MenuItemRecord> records();

signals:
    void inputsChanged();
    void appSelected(const QString& id);

private:
    template <class T>
    void set(T& field, const T& value);
    void refill();

    QList<VarnelCustomerEditorApp> apps_;
    QString currentAppId_;
    bool selectable_ = false;
    QPointer<vexa_kit::DropdownMenuHost> host_;
    QPointer<QQmlComponent> selectedMarkView_;
    vexa_kit::PopoverController* controller_;
};

} // namespace varnel::ui
