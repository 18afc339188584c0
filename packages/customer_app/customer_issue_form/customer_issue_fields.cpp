/*
 * Builds the list of fields the issue form shows, and which submit checks, for one kind. The
 * wording depends on the kind, while the title, description and reason fields keep their keys,
 * order and limits.
 */
#include "customer_app/customer_issue_form/customer_issue_fields.h"

namespace varnel::customer_app {

namespace {

// The form's `field` step with its named settings and their defaults.
CustomerIssueField issueField(QString key, QString label, QString hint = {}, int lines = 5, int max = 10000, bool required = false)
{
    return {std::move(key), std::move(label), std::move(hint), lines, max, required};
}

} // namespace

QList<CustomerIssueField> customerIssueFields(const QString& kind)
{
    const bool bug = kind == u"bug";
    // Only the title and description are required. The reason starts at 3 lines, so it grows to 6,
    // and takes the default limit of 10000.
    QList<CustomerIssueField> fields{
        issueField(QStringLiteral("title"), QStringLiteral("제목"),
                   bug ? QStringLiteral("문제를 짧게 설명해 주세요") : QStringLiteral("아이디어를 짧게 설명해 주세요"), 1, 160, true),
        issueField(QStringLiteral("description"), bug ? QStringLiteral("어떤 문제가 발생했나요?") : QStringLiteral("어떤 개선을 원하시나요?"), {}, 5,
                   10000, true),
        issueField(QStringLiteral("reason"), bug ? QStringLiteral("기대했던 동작 (선택)") : QStringLiteral("어떤 도움이 되나요? (선택)"), {}, 3),
    };
    if (bug)
        fields.append(issueField(QStringLiteral("steps"), QStringLiteral("재현 방법 (선택)"), QStringLiteral("1.\n2.\n3."), 3));
    return fields;
}

} // namespace varnel::customer_app
