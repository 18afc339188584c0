#pragma once
// The workspace-check notice's QML face: the chosen texts and the button's state, and the button's
// action, which asks the workspace controller to load the list again.

#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"
#include "varnel/renewed_shell/renewed_shell_values.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::app {

class RenewedWorkspaceCheck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the main window's wiring")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString buttonText READ buttonText CONSTANT)
    Q_PROPERTY(double buttonHeight READ buttonHeight CONSTANT)
    Q_PROPERTY(bool buttonPrimary READ buttonPrimary CONSTANT)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY buttonEnabledChanged)

public:
    RenewedWorkspaceCheck(RenewedNoticeChoice choice, customer_app::CustomerIdeWorkspaceController* controller,
                          QObject* parent = nullptr);

    QString title() const { return choice_.title; }
    QString message() const { return choice_.message; }
    QString buttonText() const { return choice_.buttonText; }
    double buttonHeight() const { return choice_.buttonHeight; }
    bool buttonPrimary() const { return choice_.buttonPrimary; }
    // Disabled while the controller is busy.
    bool buttonEnabled() const;
    Q_INVOKABLE void recheck();

signals:
    void buttonEnabledChanged();

private:
    RenewedNoticeChoice choice_;
    QPointer<customer_app::CustomerIdeWorkspaceController> controller_;
};

} // namespace varnel::app
