#pragma once
// Turns a QML dialog's accepted and rejected signals into one awaitable answer. The dialogs are QML
// types without a public C++ class, so their signals are connected by name.

#include "base/completer.h"

#include <QObject>

namespace varnel::shell_app {

class DialogAnswer final : public QObject {
    Q_OBJECT
public:
    // Connects the dialog's accepted() and rejected().
    explicit DialogAnswer(QObject* dialog);

    // True for accepted, false for rejected.
    QCoro::Task<bool> chosen() const { return chosen_.future(); }

private slots:
    void accept() { chosen_.complete(true); }
    void reject() { chosen_.complete(false); }

private:
    varnel::Completer<bool> chosen_;
};

} // namespace varnel::shell_app
