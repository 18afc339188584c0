#pragma once
// The issue form's fields by kind: labels, placeholders, heights, limits and which must be filled.
// A field of one line stays one line; a field of n lines grows to n + 3.

#include <QList>
#include <QString>

namespace varnel::customer_app {

struct CustomerIssueField {
    // "title", "description", "reason" or "steps".
    QString key;
    QString label;
    QString hint;
    int lines = 5;
    int max = 10000;
    bool required = false;
    int maxLines() const { return lines == 1 ? 1 : lines + 3; }
    bool operator==(const CustomerIssueField&) const = default;
};

// A bug has the steps field; an improvement (any other kind) does not.
QList<CustomerIssueField> customerIssueFields(const QString& kind);

} // namespace varnel::customer_app
