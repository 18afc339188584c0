#pragma once
// The build that runs at the service, and the part of its plan the program keeps.

#include <QList>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::customer_app {

struct CustomerBuildPlan {
    QString id;
    // The first entry is the instruction shown while the build runs.
    QList<QString> features;

    QString toString() const;
    bool operator==(const CustomerBuildPlan&) const = default;
};

struct CustomerBuildJob {
    QString id;
    QString projectId;
    std::optional<QString> conversationId;
    // "create", "edit", "credit-edit" or "customize".
    QString kind;
    CustomerBuildPlan plan;

    QString toString() const;
    bool operator==(const CustomerBuildJob&) const = default;
};

void PrintTo(const CustomerBuildJob& job, std::ostream* out);

} // namespace varnel::customer_app
