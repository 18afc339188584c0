#pragma once
// One menu entry as QML declares it (`MenuEntry { label: "복사"; onTriggered: … }`), its fields those
// of the design core's record and its callbacks signals: `triggered` is the selection callback and
// `toggled(value)` the change callback, each counted as given only when it has a handler. Nested
// entries are the children. `menuItemsOf` turns a list of them into the core's records.

#include "vexa_core/component/contracts/menu/core_menu_item.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlListProperty>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::vexa_kit {

using MenuItemRecord = vexa_core::CoreMenuItem<QQmlComponent*>;

class MenuEntry;

// A list of entries a view holds for QML: it follows every entry's changes and reports them once.
class MenuEntryList {
public:
    MenuEntryList(QObject* owner, std::function<void()> changed);

    QQmlListProperty<MenuEntry> property();
    QList<MenuItemRecord> records() const;

private:
    static void append(QQmlListProperty<MenuEntry>* list, MenuEntry* entry);
    static qsizetype count(QQmlListProperty<MenuEntry>* list);
    static MenuEntry* at(QQmlListProperty<MenuEntry>* list, qsizetype index);
    static void clear(QQmlListProperty<MenuEntry>* list);

    QObject* owner_;
    std::function<void()> changed_;
    QList<QPointer<MenuEntry>> entries_;
};

class MenuEntry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY changed)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY changed)
    // A text, or undefined for none.
    Q_PROPERTY(QVariant description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(Tone tone READ tone WRITE setTone NOTIFY changed)
    Q_PROPERTY(QQmlComponent* icon READ icon WRITE setIcon NOTIFY changed)
    Q_PROPERTY(QQmlComponent* trailing READ trailing WRITE setTrailing NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<varnel::vexa_kit::MenuEntry> children READ children NOTIFY changed)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY changed)
    Q_PROPERTY(bool checked READ checked WRITE setChecked NOTIFY changed)
    Q_PROPERTY(bool radioSelected READ radioSelected WRITE setRadioSelected NOTIFY changed)
    Q_PROPERTY(bool disabled READ disabled WRITE setDisabled NOTIFY changed)
    Q_CLASSINFO("DefaultProperty", "children")

public:
    // In the design core's order.
    enum Kind { Label, Action, Checkbox, Radio, Divider, Spacer };
    Q_ENUM(Kind)
    enum Tone { Neutral, Critical };
    Q_ENUM(Tone)

    explicit MenuEntry(QObject* parent = nullptr);

    QString label() const { return record_.label; }
    void setLabel(const QString& label);
    Kind kind() const { return Kind(int(record_.kind)); }
    void setKind(Kind kind);
    QVariant description() const;
    void setDescription(const QVariant& description);
    Tone tone() const { return Tone(int(record_.tone)); }
    void setTone(Tone tone);
    QQmlComponent* icon() const { return record_.icon.value_or(nullptr); }
    void setIcon(QQmlComponent* icon);
    QQmlComponent* trailing() const { return record_.trailing.value_or(nullptr); }
    void setTrailing(QQmlComponent* trailing);
    QQmlListProperty<MenuEntry> children() { return children_.property(); }
    bool selected() const { return record_.selected; }
    void setSelected(bool on);
    bool checked() const { return record_.checked; }
    void setChecked(bool on);
    bool radioSelected() const { return record_.radioSelected; }
    void setRadioSelected(bool on);
    bool disabled() const { return record_.disabled; }
    void setDisabled(bool on);

    // The core's record; its callbacks emit this entry's signals while it lives.
    MenuItemRecord record() const;

signals:
    void changed();
    void triggered();
    void toggled(bool value);

private:
    template <class T>
    void set(T& field, const T& value);

    MenuItemRecord record_;
    MenuEntryList children_;
};

// The records of `entries`, in order; null entries are skipped.
QList<MenuItemRecord> menuItemsOf(const QList<MenuEntry*>& entries);

} // namespace varnel::vexa_kit
