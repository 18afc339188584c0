#pragma once
// What a declarative Dialog shows in its route: title, trailing view, content views and action
// views. The route's panel binds to one holder; the Dialog hands it its latest configuration at most
// once a frame, after the frame.

#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

struct DialogConfigurationValue {
    QString title;
    QPointer<QQuickItem> trailing;
    QList<QObject*> content;
    QList<QObject*> actions;

    bool operator==(const DialogConfigurationValue&) const = default;
};

class DialogConfiguration : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A DialogConfiguration is made by its Dialog.")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QQuickItem* trailing READ trailing NOTIFY changed)
    Q_PROPERTY(QList<QObject*> content READ content NOTIFY changed)
    Q_PROPERTY(QList<QObject*> actions READ actions NOTIFY changed)
    // The style the route was pushed with (a CoreDialogStyle, or undefined); it stays.
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)

public:
    DialogConfiguration(const DialogConfigurationValue& value, QVariant dialogStyle, QObject* parent = nullptr)
        : QObject(parent), value_(value), dialogStyle_(std::move(dialogStyle))
    {
    }

    QString title() const { return value_.title; }
    QQuickItem* trailing() const { return value_.trailing; }
    QList<QObject*> content() const { return value_.content; }
    QList<QObject*> actions() const { return value_.actions; }
    QVariant dialogStyle() const { return dialogStyle_; }
    const DialogConfigurationValue& value() const { return value_; }

    void setValue(const DialogConfigurationValue& value)
    {
        if (value == value_)
            return;
        value_ = value;
        emit changed();
    }

signals:
    void changed();

private:
    DialogConfigurationValue value_;
    QVariant dialogStyle_;
};

} // namespace varnel::vexa_kit
