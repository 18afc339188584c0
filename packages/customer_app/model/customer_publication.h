#pragma once
// The publishing state of one app as the publishing page holds it. The page makes it itself, with
// the flag clear; the hosted service is not asked for it.

#include <QString>
#include <iosfwd>

namespace varnel::customer_app {

struct CustomerPublication {
    QString projectId;
    bool published = false;

    QString toString() const;
    bool operator==(const CustomerPublication&) const = default;
};

void PrintTo(const CustomerPublication& publication, std::ostream* out);

} // namespace varnel::customer_app
