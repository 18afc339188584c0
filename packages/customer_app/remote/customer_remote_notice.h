#pragma once
// What the remote-app area tells the person: a heading, an explanation, and whether the status panel
// offers to turn the work session on again or shows that the service is still at work.

#include <QHashFunctions>
#include <QString>
#include <iosfwd>

namespace varnel::customer_app {

struct CustomerRemoteNotice {
    QString title;
    QString message;
    bool canRestart = false;
    bool working = false;

    // "CustomerRemoteNotice(" + title + ")"
    QString toString() const;
    bool operator==(const CustomerRemoteNotice&) const = default;
};

size_t qHash(const CustomerRemoteNotice& notice, size_t seed = 0);
void PrintTo(const CustomerRemoteNotice& notice, std::ostream* out);

} // namespace varnel::customer_app
