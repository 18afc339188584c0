/*
 * Turns the service's feedback answers into issue and comment records, and those records into the
 * board's display texts. An answer is an object whose values are themselves JSON texts, so
 * decoding runs twice: the text under a key is taken out, parsed, then read field by field. A
 * wrong shape throws instead of giving a partial list, so one bad entry loses the whole answer.
 * The label and heading helpers keep no state beyond constant tables.
 */
#include "customer_app/customer_feedback/customer_feedback_issue.h"

#include "base/failures.h"

namespace varnel::customer_app {

namespace {

// A text field; absent or null reads as empty, which the service sends for fields not given.
QString feedbackText(const Json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return {};
    if (!found->is_string())
        throw FormatError::at(QString::fromLatin1(key), QStringLiteral("is not a text"));
    return fromStd(found->get<std::string>());
}

// The JSON text the answer carries under `key`, parsed.
Json feedbackEmbedded(const Json& answer, const char* key)
{
    if (!answer.is_object())
        throw FormatError(QStringLiteral("The feedback answer is not an object"));
    const QString text = feedbackText(answer, key);
    return parseJson(text.toUtf8(), QString::fromLatin1(key));
}

// The id is the one field an issue cannot do without. Missing texts become empty and missing votes
// stay 0, but a wrongly typed text or vote count throws.
CustomerFeedbackIssue feedbackIssueOf(const Json& object)
{
    if (!object.is_object())
        throw FormatError(QStringLiteral("An issue is not an object"));
    CustomerFeedbackIssue issue;
    const auto id = object.find("id");
    // Only a JSON integer passes: 7 is taken, while the text "7" is refused.
    if (id == object.end() || !id->is_number_integer())
        throw FormatError(QStringLiteral("An issue has no integer id"));
    issue.id = id->get<qint64>();
    issue.title = feedbackText(object, "title");
    issue.kind = feedbackText(object, "kind");
    issue.status = feedbackText(object, "status");
    issue.author = feedbackText(object, "author");
    issue.createdAt = feedbackText(object, "createdAt");
    const auto votes = object.find("votes");
    if (votes != object.end() && !votes->is_null()) {
        if (!votes->is_number())
            throw FormatError(QStringLiteral("An issue's votes are no number"));
        issue.votes = votes->get<double>();
    }
    const auto voted = object.find("voted");
    // More lenient than the votes: a missing, null or non-boolean value reads as not voted and
    // never throws.
    issue.voted = voted != object.end() && voted->is_boolean() && voted->get<bool>();
    issue.description = feedbackText(object, "description");
    issue.reason = feedbackText(object, "reason");
    issue.steps = feedbackText(object, "steps");
    const auto screenshot = object.find("screenshot");
    // Checked here because feedbackText turns null into an empty text, which would make the
    // optional look filled for an issue without a picture.
    if (screenshot != object.end() && !screenshot->is_null())
        issue.screenshot = feedbackText(object, "screenshot");
    return issue;
}

Json feedbackArray(const Json& answer, const char* key)
{
    Json array = feedbackEmbedded(answer, key);
    if (!array.is_array())
        throw FormatError::at(QString::fromLatin1(key), QStringLiteral("is not a list"));
    return array;
}

} // namespace

QList<CustomerFeedbackIssue> decodeFeedbackIssues(const Json& answer, const char* key)
{
    QList<CustomerFeedbackIssue> issues;
    for (const Json& entry : feedbackArray(answer, key))
        issues.append(feedbackIssueOf(entry));
    return issues;
}

CustomerFeedbackIssue decodeFeedbackIssue(const Json& answer, const char* key) { return feedbackIssueOf(feedbackEmbedded(answer, key)); }

QList<CustomerFeedbackComment> decodeFeedbackComments(const Json& answer, const char* key)
{
    QList<CustomerFeedbackComment> comments;
    for (const Json& entry : feedbackArray(answer, key)) {
        // Checked before the fields are read, so an entry such as a bare number is refused and
        // does not pass as a comment with empty texts.
        if (!entry.is_object())
            throw FormatError(QStringLiteral("A comment is not an object"));
        comments.append({feedbackText(entry, "author"), feedbackText(entry, "createdAt"), feedbackText(entry, "body")});
    }
    return comments;
}

bool feedbackFlag(const Json& answer, const char* key)
{
    const auto found = answer.find(key);
    // A JSON boolean true gives false here, the reverse of an issue's `voted`, which has to be a
    // boolean.
    return found != answer.end() && found->is_string() && found->get<std::string>() == "true";
}

const QStringList& feedbackStatusKeys()
{
    static const QStringList keys = {QStringLiteral("open"), QStringLiteral("planned"), QStringLiteral("inProgress"),
                                     QStringLiteral("done")};
    return keys;
}

std::optional<QString> feedbackStatusLabel(const QString& key)
{
    static const QStringList labels = {QStringLiteral("접수"), QStringLiteral("개발 예정"), QStringLiteral("개발 중"),
                                       QStringLiteral("완료")};
    // The position in the key list picks the label, so both lists must keep the same order and
    // length: "planned" is at 1 and gives "개발 예정".
    const qsizetype index = feedbackStatusKeys().indexOf(key);
    if (index < 0)
        return std::nullopt;
    return labels[index];
}

QString feedbackKindLabel(const QString& kind)
{
    return kind == u"bug" ? QStringLiteral("🐞 버그") : QStringLiteral("🌱 개선 제안");
}

QString feedbackDate(const QString& createdAt) { return createdAt.left(10); }

QString feedbackByline(const QString& author, const QString& createdAt)
{
    return author + QStringLiteral(" · ") + feedbackDate(createdAt);
}

QString feedbackHeading(const CustomerFeedbackIssue& issue)
{
    return u'#' + QString::number(issue.id) + QStringLiteral("  ") + issue.title;
}

// Integer division groups the offsets by page: with 30 a page, 0 to 29 give 1, 30 gives 2 and 60
// gives 3.
int feedbackPageNumber(int offset) { return offset / customerFeedbackPageSize + 1; }

} // namespace varnel::customer_app
