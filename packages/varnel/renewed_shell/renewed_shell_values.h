#pragma once
// The plain values the main window shows: the account line and the connection notice's choice, and
// the account section handed to the workbench's settings page.

#include "customer_app/controller/customer_controller_states.h"
#include "customer_app/model/customer_account.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::app {

struct RenewedAccountValues {
    QString name;
    QString email;
    QString role;
    std::optional<QString> businessName;
    bool operator==(const RenewedAccountValues&) const = default;
};

// The display name unless blank, else the business name; the business name only when not blank.
RenewedAccountValues renewedAccountValues(const customer_app::CustomerAccount& account);

// Which notice stands under the title row.
enum class RenewedNoticeKind { none, workspaceCheck, connection };

struct RenewedNoticeChoice {
    RenewedNoticeKind kind = RenewedNoticeKind::none;
    // For the workspace check: the title, the message and the button.
    QString title;
    QString message;
    QString buttonText;
    double buttonHeight = 40;
    bool buttonPrimary = false;
    bool buttonEnabled = true;
    bool operator==(const RenewedNoticeChoice&) const = default;
};

struct RenewedNoticeInputs {
    bool accessRevoked = false;
    std::optional<QString> workspaceError;
    bool workspaceBusy = false;
    // None: no account controller.
    std::optional<customer_app::CustomerConnectionStatus> connection;
};

RenewedNoticeChoice chooseRenewedNotice(const RenewedNoticeInputs& inputs);

struct RenewedAccountSection {
    QString displayName;
    QString email;
    QString serverLabel;
    QString roleText;
    QString roleDescription;
    QList<QString> features;
    QString note;
    std::function<void()> signOut;
};

RenewedAccountSection renewedAccountSection(const RenewedAccountValues& account, std::function<void()> signOut);

} // namespace varnel::app
