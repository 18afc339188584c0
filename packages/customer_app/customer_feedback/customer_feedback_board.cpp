/*
 * Keeps the state the feedback view shows and exchanges it with the service through its one
 * `feedback` call, which takes a method name and JSON arguments. User actions adjust filters,
 * offset or comment text and start `load`, which fetches one issue when given an id and a page of
 * the list otherwise. Changes go through `mutate`, which reloads on success. `busy_` turns user
 * actions away while a request runs, and `loadGeneration_` drops the answers of overtaken loads.
 */
#include "customer_app/customer_feedback/customer_feedback_board.h"

#include "base/async.h"
#include "base/failures.h"
#include "customer_app/customer_feedback/customer_feedback_picture.h"
#include "customer_app/data/customer_server_service.h"
#include "vexa_kit/text_field/text_input_rules.h"

namespace varnel::customer_app {

namespace {

const QString feedbackLoadFailure = QStringLiteral("불러오지 못했습니다. 다시 시도해 주세요.");
const QString feedbackSaveFailure = QStringLiteral("저장하지 못했습니다. 연결과 권한을 확인하고 다시 시도해 주세요.");

QVariantMap feedbackOption(const QString& value, const QString& label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

// Whole counts without a fraction, as the service counts votes.
QString feedbackVotesText(double votes) { return QString::number(votes, 'g', 15); }

// Used for list rows and for the open issue alike, so both show the same fields. A status without
// a label gives an empty label instead of failing.
QVariantMap feedbackRowOf(const CustomerFeedbackIssue& issue)
{
    return {{QStringLiteral("id"), issue.id},
            {QStringLiteral("heading"), feedbackHeading(issue)},
            {QStringLiteral("kindLabel"), feedbackKindLabel(issue.kind)},
            {QStringLiteral("statusLabel"), feedbackStatusLabel(issue.status).value_or(QString())},
            {QStringLiteral("status"), issue.status},
            {QStringLiteral("byline"), feedbackByline(issue.author, issue.createdAt)},
            {QStringLiteral("votes"), feedbackVotesText(issue.votes)},
            {QStringLiteral("voted"), issue.voted}};
}

QVariantMap feedbackSection(const QString& heading, const QString& body)
{
    return {{QStringLiteral("heading"), heading}, {QStringLiteral("body"), body}};
}

} // namespace

CustomerFeedbackBoard::CustomerFeedbackBoard(CustomerServerService* service, CustomerIssueFormOpener openForm, QObject* parent)
    : QObject(parent), service_(service), openForm_(std::move(openForm)), searchText_(this), commentText_(this)
{
}

CustomerFeedbackBoard::~CustomerFeedbackBoard()
{
    // Answers still under way check these before touching the board.
    shown_ = false;
    ++loadGeneration_;
}

void CustomerFeedbackBoard::setService(CustomerServerService* service)
{
    if (service == service_)
        return;
    service_ = service;
    // Starts even while busy, since the new load overtakes the old one. It asks for the list, so
    // an open issue closes when the answer arrives. A hidden board waits for `setShown`.
    if (shown_)
        startLoad();
}

void CustomerFeedbackBoard::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    if (!shown_) {
        // Raised before the state is cleared, so an answer arriving later cannot fill the emptied
        // board.
        ++loadGeneration_;
        startOver();
        return;
    }
    startLoad();
}

void CustomerFeedbackBoard::startOver()
{
    // Leaving drops everything: the next visit starts on the first page without filters.
    issues_.clear();
    comments_.clear();
    openIssue_.reset();
    screenshot_.reset();
    kindFilter_.clear();
    statusFilter_.clear();
    mine_ = false;
    newest_ = false;
    // Has to be cleared here, because a load that finds itself overtaken returns without touching
    // it.
    busy_ = false;
    isAdmin_ = false;
    hasMore_ = false;
    failureText_.reset();
    offset_ = 0;
    searchText_.clear();
    commentText_.clear();
    emit changed();
}

QCoro::Task<void> CustomerFeedbackBoard::load(std::optional<qint64> id, bool append)
{
    // Each load overtakes the one before, so only the latest may apply its answer or clear
    // `busy_`.
    const quint64 generation = ++loadGeneration_;
    busy_ = true;
    failureText_.reset();
    emit changed();
    QPointer<CustomerFeedbackBoard> self(this);
    bool failed = false;
    try {
        // Thrown inside the `try`, so a missing service ends as the ordinary load failure text.
        if (!service_)
            throw StateError(QStringLiteral("The feedback board has no service"));
        if (id) {
            // The comments already held give the offset: with 20 shown, appending asks from 20,
            // while opening or reloading asks from 0 and replaces them.
            const qsizetype commentOffset = append ? comments_.size() : 0;
            Json arguments{{"issueId", *id}, {"commentOffset", commentOffset}};
            const QString method = QStringLiteral("detail");
            Json answer;
            answer = co_await service_->feedback(method, std::move(arguments));
            // `self` is tested first because the board may have been destroyed during the wait.
            if (!self || !self->current(generation))
                co_return;
            // Decoded whole before anything changes, so a bad answer leaves the board as it was.
            CustomerFeedbackIssue issue = decodeFeedbackIssue(answer, "issue");
            QList<CustomerFeedbackComment> comments = decodeFeedbackComments(answer, "comments");
            isAdmin_ = feedbackFlag(answer, "isAdmin");
            hasMore_ = feedbackFlag(answer, "hasMore");
            openIssue_ = std::move(issue);
            if (append)
                comments_.append(comments);
            else
                comments_ = std::move(comments);
            // Runs after `openIssue_` is replaced, as it reads the picture from there. `issues_`
            // stays untouched by a detail answer.
            decodeScreenshot();
        } else {
            // An empty kind, status or search is sent as an empty string, which is also the value
            // of the "all" options.
            const Json arguments{{"kind", toStd(kindFilter_)},
                                 {"status", toStd(statusFilter_)},
                                 {"search", toStd(searchText_.text().trimmed())},
                                 {"mine", mine_},
                                 {"newest", newest_},
                                 {"offset", offset_}};
            const QString method = QStringLiteral("list");
            Json answer;
            answer = co_await service_->feedback(method, arguments);
            if (!self || !self->current(generation))
                co_return;
            QList<CustomerFeedbackIssue> issues = decodeFeedbackIssues(answer, "items");
            isAdmin_ = feedbackFlag(answer, "isAdmin");
            // The flag has two meanings: more issue pages after a list answer, more comments after
            // a detail answer.
            hasMore_ = feedbackFlag(answer, "hasMore");
            // The open issue closes only once the list has arrived and been decoded; if the load
            // fails, it stays on screen with the failure text.
            openIssue_.reset();
            screenshot_.reset();
            comments_.clear();
            issues_ = std::move(issues);
        }
    } catch (const std::exception&) {
        failed = true;
    }
    // Repeated because an exception skips the check inside the `try`, and a failed load may also
    // have been overtaken.
    if (!self || !self->current(generation))
        co_return;
    if (failed)
        failureText_ = feedbackLoadFailure;
    busy_ = false;
    emit changed();
}

QCoro::Task<void> CustomerFeedbackBoard::mutate(QString method, Json arguments, std::function<void()> onSuccess)
{
    // The one busy check for votes, status changes and comments, whose callers do not test it
    // themselves. A refused change is dropped, not queued.
    if (busy_ || !shown_)
        co_return;
    busy_ = true;
    failureText_.reset();
    emit changed();
    QPointer<CustomerFeedbackBoard> self(this);
    bool failed = false;
    try {
        if (!service_)
            throw StateError(QStringLiteral("The feedback board has no service"));
        co_await service_->feedback(method, std::move(arguments));
    } catch (const std::exception&) {
        failed = true;
    }
    // If the board was hidden meanwhile, `startOver` has already reset `busy_` and the rest, so
    // there is nothing to settle.
    if (!self || !self->shown_)
        co_return;
    busy_ = false;
    if (failed) {
        // A failed change neither runs `onSuccess` nor reloads, so what was on screen stays.
        failureText_ = feedbackSaveFailure;
        emit changed();
        co_return;
    }
    // Runs before the reload is started, so state it clears is already gone when the reload
    // announces itself.
    if (onSuccess)
        onSuccess();
    // The reload takes busy over, so the controls stay off until what changed is shown.
    if (openIssue_)
        startLoad(openIssue_->id);
    else
        startLoad();
}

QCoro::Task<void> CustomerFeedbackBoard::create(QString kind)
{
    if (busy_ || !openForm_)
        co_return;
    QPointer<CustomerFeedbackBoard> self(this);
    // `busy_` is not set while the form is open, so the board can go on loading behind it.
    const std::optional<qint64> id = co_await openForm_(kind);
    // No id means nothing was filed, and the board stays as it is.
    if (!self || !self->shown_ || !id)
        co_return;
    // The unsent text belonged to whatever was open before, not to the new issue.
    commentText_.clear();
    startLoad(*id);
}

void CustomerFeedbackBoard::startLoad(std::optional<qint64> id, bool append)
{
    detach(load(id, append), QStringLiteral("loading the feedback board"));
}

void CustomerFeedbackBoard::startMutate(QString method, Json arguments, std::function<void()> onSuccess)
{
    detach(mutate(std::move(method), std::move(arguments), std::move(onSuccess)), QStringLiteral("changing the feedback board"));
}

void CustomerFeedbackBoard::decodeScreenshot()
{
    // Reset first, so a picture of the previous issue cannot remain when the new one has none or
    // cannot be decoded.
    screenshot_.reset();
    if (openIssue_ && openIssue_->screenshot)
        screenshot_ = decodeCustomerScreenshot(*openIssue_->screenshot);
}

QString CustomerFeedbackBoard::screenshotState() const
{
    if (!openIssue_ || !openIssue_->screenshot)
        return QStringLiteral("none");
    // The issue has a picture here, so an empty `screenshot_` means that decoding it gave nothing.
    return screenshot_ ? QStringLiteral("image") : QStringLiteral("unreadable");
}

int CustomerFeedbackBoard::characterCount(const QString& text) { return vexa_kit::textCharacterCount(text); }

QVariantList CustomerFeedbackBoard::issueRows() const
{
    QVariantList rows;
    for (const CustomerFeedbackIssue& issue : issues_)
        rows.append(feedbackRowOf(issue));
    return rows;
}

QVariantMap CustomerFeedbackBoard::openIssueRow() const
{
    if (!openIssue_)
        return {};
    const CustomerFeedbackIssue& issue = *openIssue_;
    // Any kind other than "bug" gets the wording for improvements.
    const bool bug = issue.kind == u"bug";
    QVariantList sections{feedbackSection(bug ? QStringLiteral("어떤 문제가 발생했나요?") : QStringLiteral("어떤 개선을 원하시나요?"),
                                          issue.description)};
    // Reason and steps are left out when empty, so the view has one to three sections.
    if (!issue.reason.isEmpty())
        sections.append(feedbackSection(bug ? QStringLiteral("기대했던 동작") : QStringLiteral("어떤 도움이 되나요?"), issue.reason));
    if (!issue.steps.isEmpty())
        sections.append(feedbackSection(QStringLiteral("재현 방법"), issue.steps));
    QVariantMap row = feedbackRowOf(issue);
    row.insert(QStringLiteral("sections"), sections);
    return row;
}

QVariantList CustomerFeedbackBoard::commentRows() const
{
    QVariantList rows;
    for (const CustomerFeedbackComment& comment : comments_)
        rows.append(QVariantMap{{QStringLiteral("byline"), feedbackByline(comment.author, comment.createdAt)},
                                {QStringLiteral("body"), comment.body}});
    return rows;
}

QVariantList CustomerFeedbackBoard::kindOptions()
{
    return {feedbackOption({}, QStringLiteral("전체")), feedbackOption(QStringLiteral("improvement"), QStringLiteral("개선 제안")),
            feedbackOption(QStringLiteral("bug"), QStringLiteral("버그"))};
}

QVariantList CustomerFeedbackBoard::statusOptions()
{
    QVariantList options;
    // The label is dereferenced unchecked: every key from `feedbackStatusKeys` must have one, so a
    // new status needs its label added too.
    for (const QString& key : feedbackStatusKeys())
        options.append(feedbackOption(key, *feedbackStatusLabel(key)));
    return options;
}

QVariantList CustomerFeedbackBoard::statusFilterOptions()
{
    // Only the filter gets the empty "all" entry; the plain status options hold real statuses
    // alone.
    return QVariantList{feedbackOption({}, QStringLiteral("모든 상태"))} + statusOptions();
}

QVariantList CustomerFeedbackBoard::orderOptions()
{
    return {feedbackOption(QStringLiteral("votes"), QStringLiteral("추천순")), feedbackOption(QStringLiteral("newest"), QStringLiteral("최신순"))};
}

template <class T>
void CustomerFeedbackBoard::changeFilter(T& filter, T value)
{
    if (busy_)
        return;
    // The offset returns to 0 because it counted rows under the old filter: at offset 40, a
    // narrower filter might have no rows left. Choosing the same value again still reloads, as the
    // two are not compared.
    filter = std::move(value);
    offset_ = 0;
    startLoad();
}

void CustomerFeedbackBoard::chooseKind(const QString& kind) { changeFilter(kindFilter_, kind); }

void CustomerFeedbackBoard::chooseStatusFilter(const QString& status) { changeFilter(statusFilter_, status); }

// The negated value is computed before the call, and nothing flips while the board is busy.
void CustomerFeedbackBoard::toggleMine() { changeFilter(mine_, !mine_); }

void CustomerFeedbackBoard::chooseNewest(bool newest) { changeFilter(newest_, newest); }

// Goes through `changeFilter` for its busy check and reload; the value it writes is the 0 that
// function sets anyway.
void CustomerFeedbackBoard::search()
{
    // The search text is the filter that changed; the field holds it already.
    changeFilter(offset_, 0);
}

void CustomerFeedbackBoard::previousPage()
{
    if (busy_ || offset_ == 0)
        return;
    // Clamped at 0, so an offset smaller than a page cannot turn negative.
    offset_ = std::max(0, offset_ - customerFeedbackPageSize);
    startLoad();
}

void CustomerFeedbackBoard::nextPage()
{
    if (busy_ || !hasMore_)
        return;
    offset_ += customerFeedbackPageSize;
    startLoad();
}

void CustomerFeedbackBoard::home()
{
    // Filters and page offset are kept; the unsent comment is what this drops and `backToList`
    // keeps.
    if (busy_)
        return;
    commentText_.clear();
    startLoad();
}

void CustomerFeedbackBoard::reload()
{
    if (busy_)
        return;
    // Reloading an open issue asks from comment offset 0, so further comments fetched with
    // `moreComments` are replaced by the first batch.
    if (openIssue_)
        startLoad(openIssue_->id);
    else
        startLoad();
}

void CustomerFeedbackBoard::backToList()
{
    if (!busy_)
        startLoad();
}

void CustomerFeedbackBoard::openIssueById(qint64 id)
{
    if (busy_)
        return;
    commentText_.clear();
    startLoad(id);
}

void CustomerFeedbackBoard::vote(qint64 id, bool voted)
{
    // `voted` is the state now shown, so its opposite is sent: true sends `enabled` false and
    // takes the vote back.
    startMutate(QStringLiteral("vote"), Json{{"issueId", id}, {"enabled", !voted}});
}

void CustomerFeedbackBoard::chooseStatus(const QString& status)
{
    if (openIssue_)
        startMutate(QStringLiteral("setStatus"), Json{{"issueId", openIssue_->id}, {"status", toStd(status)}});
}

void CustomerFeedbackBoard::sendComment()
{
    // A comment of nothing but whitespace trims to empty and is not sent.
    const QString body = commentText_.text().trimmed();
    if (!openIssue_ || body.isEmpty())
        return;
    QPointer<CustomerFeedbackBoard> self(this);
    // The text is cleared only after the service accepted the comment, so a failed send leaves it
    // in the field for another try.
    startMutate(QStringLiteral("comment"), Json{{"issueId", openIssue_->id}, {"body", toStd(body)}}, [self] {
        if (self)
            self->commentText_.clear();
    });
}

void CustomerFeedbackBoard::moreComments()
{
    // `hasMore_` refers to comments here because an issue is open; the load appends to those
    // already held.
    if (!busy_ && openIssue_ && hasMore_)
        startLoad(openIssue_->id, true);
}

void CustomerFeedbackBoard::file(const QString& kind)
{
    detach(create(kind), QStringLiteral("filing a feedback issue"));
}

} // namespace varnel::customer_app
