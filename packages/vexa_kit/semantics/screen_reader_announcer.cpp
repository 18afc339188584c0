/*
 * Sends a message to assistive technology by raising an alert on a short-lived accessible object
 * whose name is the message. The object is registered, named in one event and deleted again within
 * a single call.
 */
#include "vexa_kit/semantics/screen_reader_announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QObject>

namespace varnel::vexa_kit {

namespace {

// An accessible object that exists only to carry one message.
class AnnouncementAccessible final : public QAccessibleObject {
public:
    AnnouncementAccessible(QObject* object, QString message) : QAccessibleObject(object), message_(std::move(message)) {}
    QAccessibleInterface* parent() const override { return nullptr; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // The message is given as the name only; other kinds of text, such as the description, come
    // back empty.
    QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? message_ : QString(); }
    QAccessible::Role role() const override { return QAccessible::AlertMessage; }
    QAccessible::State state() const override { return {}; }

private:
    QString message_;
};

} // namespace

void AccessibleAlertAnnouncer::announce(const QString& message, vexa_core::CoreTextDirection)
{
    if (!QAccessible::isActive())
        return;
    QObject carrier;
    auto* accessible = new AnnouncementAccessible(&carrier, message);
    // Registering hands the interface to Qt's accessibility cache, so it is released through its
    // id below and not with delete. That happens before the carrier on the stack goes out of
    // scope.
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(accessible);
    QAccessibleEvent event(accessible, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
    QAccessible::deleteAccessibleInterface(id);
}

} // namespace varnel::vexa_kit
