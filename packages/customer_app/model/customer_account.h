#pragma once
// The signed-in account as the hosted service describes it. Only the administrator role is told
// apart: it gets the development environment and may stay signed in on this computer.

#include "base/iso_time.h"

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::customer_app {

enum class CustomerRole { admin, customer };

QString toString(CustomerRole role);

struct CustomerAccount {
    QString email;
    QString displayName;
    QString businessName;
    CustomerRole role = CustomerRole::customer;
    bool onboarded = false;
    bool notificationsEnabled = false;
    // When the account was made; services that do not say leave it none.
    std::optional<Timestamp> createdAt;

    CustomerAccount withNotifications(bool enabled) const;
    QString toString() const;
    bool operator==(const CustomerAccount&) const = default;
};

void PrintTo(const CustomerAccount& account, std::ostream* out);

} // namespace varnel::customer_app
