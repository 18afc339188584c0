#pragma once
// Team workspaces (IDE workspaces on the wire), their rosters and invitations. Every record is read
// strictly: a reply that breaks one rule is refused whole with its own FormatError, so a screen never
// shows half a roster. A missing member or one of another type is a CustomerTypeError.

#include "base/iso_time.h"
#include "base/json.h"
#include "customer_app/model/customer_account.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace varnel::customer_app {

// Workspace and invitation keys: exactly 48 characters of 0-9 and a-f.
bool isIdeWorkspaceKey(const QString& text);
// A UUID text, 8-4-4-4-12 hexadecimal digits of either case.
bool isCustomerUserId(const QString& text);

// The role's wire text: "admin" or "customer".
QString customerIdeRoleText(CustomerRole role);

enum class CustomerIdePermission { builder, code, agent, deploy, members };

struct CustomerIdePermissionEntry {
    CustomerIdePermission permission;
    const char* key;
    QString label;
};

// The five permissions every member carries, in display order, with their labels.
const std::array<CustomerIdePermissionEntry, 5>& customerIdePermissionTable();

struct CustomerIdeWorkspace {
    QString id;
    QString name;
    CustomerRole role = CustomerRole::customer;
    qint64 memberCount = 1;
    qint64 appCount = 0;
    Timestamp createdAt;
    bool isDefault = false;

    // Fails with "Invalid IDE workspace".
    static CustomerIdeWorkspace fromJson(const Json& object);
    Json toJson() const;
    bool operator==(const CustomerIdeWorkspace&) const = default;
};

struct CustomerIdeWorkspaces {
    QString userId;
    qint64 revision = 0;
    std::optional<QString> selectedWorkspaceId;
    // The workspace a create call just made; never written back.
    std::optional<QString> createdWorkspaceId;
    QList<CustomerIdeWorkspace> workspaces;

    static constexpr int maxWorkspaces = 100;

    // Fails with "Unknown IDE workspace schema" or "Invalid IDE workspace catalog".
    static CustomerIdeWorkspaces fromJson(const Json& object);
    std::optional<CustomerIdeWorkspace> find(const QString& id) const;
    Json toJson() const;
    QString encode() const;
    bool operator==(const CustomerIdeWorkspaces&) const = default;
};

struct CustomerIdeMemberProject {
    QString id;
    QString name;

    // Fails with "Invalid project id"; `createdAt` is checked, not kept.
    static CustomerIdeMemberProject fromJson(const Json& object);
    bool operator==(const CustomerIdeMemberProject&) const = default;
};

struct CustomerIdeMember {
    QString userId;
    CustomerRole role = CustomerRole::customer;
    bool enabled = false;
    bool blocked = false;
    qint64 version = 0;
    QString name;
    QString email;
    QString businessName;
    std::optional<Timestamp> lastSeenAt;
    // Indexed by CustomerIdePermission.
    std::array<bool, 5> permissions{};
    QList<CustomerIdeMemberProject> projects;

    static constexpr int maxProjects = 1000;

    // Fails with "Unknown member role" or "Invalid member record".
    static CustomerIdeMember fromJson(const Json& object);
    bool has(CustomerIdePermission permission) const { return permissions[size_t(permission)]; }
    int enabledPermissions() const;
    // "Admin" or "고객".
    QString roleLabel() const;
    bool operator==(const CustomerIdeMember&) const = default;
};

enum class CustomerInvitationDelivery { pending, sent, failed };

struct CustomerIdeInvitation {
    QString id;
    QString workspaceId;
    QString email;
    CustomerRole role = CustomerRole::customer;
    Timestamp createdAt;
    Timestamp expiresAt;
    qint64 version = 0;
    CustomerInvitationDelivery deliveryState = CustomerInvitationDelivery::pending;
    std::optional<QString> workspaceName;

    // Fails with "Unknown member role" or "Invalid invitation".
    static CustomerIdeInvitation fromJson(const Json& object);
    bool expired(Timestamp at) const { return at >= expiresAt; }
    // Whole days of 86,400 s until it expires, rounded up; 0 once expired.
    qint64 daysLeft(Timestamp at) const;
    bool operator==(const CustomerIdeInvitation&) const = default;
};

// The roster of one team workspace, as its administrators see it.
struct CustomerIdeMembers {
    QString workspaceId;
    QString workspaceName;
    // The viewer.
    QString userId;
    Timestamp observedAt;
    QList<CustomerIdeMember> members;
    QList<CustomerIdeInvitation> invitations;

    static constexpr int maxMembers = 1000;
    static constexpr int maxInvitations = 200;

    // Fails with "Unknown member schema" or "Invalid member snapshot".
    static CustomerIdeMembers fromJson(const Json& object);
    std::optional<CustomerIdeMember> find(const QString& userId) const;
    bool operator==(const CustomerIdeMembers&) const = default;
};

// The signed-in person's invitation inbox.
struct CustomerIdeInvitations {
    QString userId;
    Timestamp observedAt;
    QList<CustomerIdeInvitation> invitations;

    // Fails with "Unknown invitation schema" or "Invalid invitation inbox".
    static CustomerIdeInvitations fromJson(const Json& object);
    bool operator==(const CustomerIdeInvitations&) const = default;
};

} // namespace varnel::customer_app
