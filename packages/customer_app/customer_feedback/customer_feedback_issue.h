#pragma once
// The feedback board's records as the service sends them (issues and comments inside JSON texts),
// and the board's texts made from them: kind and status labels, the metadata line, the page number.

#include "base/json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace varnel::customer_app {

struct CustomerFeedbackIssue {
    qint64 id = 0;
    QString title;
    QString kind;
    QString status;
    QString author;
    QString createdAt;
    double votes = 0;
    bool voted = false;
    QString description;
    QString reason;
    QString steps;
    // Base64 text of the picture, none for null or absent.
    std::optional<QString> screenshot;
    bool operator==(const CustomerFeedbackIssue&) const = default;
};

struct CustomerFeedbackComment {
    QString author;
    QString createdAt;
    QString body;
    bool operator==(const CustomerFeedbackComment&) const = default;
};

// Issues and comments per page of the list, and the step of the pager.
inline constexpr int customerFeedbackPageSize = 30;

// The JSON texts of an answer; anything that is not the expected shape throws FormatError, which the
// board counts as a failed load.
QList<CustomerFeedbackIssue> decodeFeedbackIssues(const Json& answer, const char* key);
CustomerFeedbackIssue decodeFeedbackIssue(const Json& answer, const char* key);
QList<CustomerFeedbackComment> decodeFeedbackComments(const Json& answer, const char* key);
// The service's flags are texts: only "true" is true.
bool feedbackFlag(const Json& answer, const char* key);

// The four status keys in the board's order, and their labels; none for a key outside them.
const QStringList& feedbackStatusKeys();
std::optional<QString> feedbackStatusLabel(const QString& key);
// "🐞 버그" for a bug, "🌱 개선 제안" for any other kind.
QString feedbackKindLabel(const QString& kind);
// The first ten characters of a creation time (its date); a shorter text whole.
QString feedbackDate(const QString& createdAt);
// The author, " · " and the date: the grey part of the metadata.
QString feedbackByline(const QString& author, const QString& createdAt);
// "#<id>  <title>".
QString feedbackHeading(const CustomerFeedbackIssue& issue);
// The page the offset stands on, from 1.
int feedbackPageNumber(int offset);

} // namespace varnel::customer_app
