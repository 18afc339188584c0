#pragma once
// The handle `showToast` returns for one toast: `close()` starts its exit (once; later calls do
// nothing), and `isClosing` says it has been asked to go. A toast flung away is removed without
// `close()`; closing its handle afterwards only has the layer look again.

#include "vexa_kit/toast/toast_entry.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace varnel::vexa_kit {

class ToastLayer;

class ToastHandle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showToast")
    Q_PROPERTY(bool isClosing READ isClosing NOTIFY isClosingChanged)

public:
    ToastHandle(std::shared_ptr<const ToastEntry> entry, ToastLayer* layer);

    const std::shared_ptr<const ToastEntry>& entry() const { return entry_; }
    bool isClosing() const { return closing_; }
    bool isAttached() const { return !layer_.isNull(); }

    Q_INVOKABLE void close();

signals:
    void isClosingChanged();

private:
    std::shared_ptr<const ToastEntry> entry_;
    QPointer<ToastLayer> layer_;
    bool closing_ = false;
};

} // namespace varnel::vexa_kit
