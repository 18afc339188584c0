/*
 * Runs the issue form, from its fields and attachment to the service call and the closing of its
 * dialog. showCustomerIssueForm makes the model, shows the view over it and reads the result once
 * the dialog has ended. Attach and submit are coroutines that share the busy flag, so one excludes
 * the other. After each wait they check that the model still lives and is not closed before
 * touching its state. Every ending that the model starts goes through close, which records the
 * result first.
 */
#include "customer_app/customer_issue_form/customer_issue_form.h"

#include "base/async.h"
#include "base/failures.h"
#include "customer_app/customer_feedback/customer_feedback_picture.h"
#include "customer_app/customer_issue_form/customer_issue_fields.h"
#include "customer_app/customer_issue_form/customer_issue_screenshot.h"
#include "customer_app/views/customer_dialog_options.h"
#include "vexa_kit/dialog/show_dialog.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::customer_app {

namespace {

const QString issueFieldError = QStringLiteral("내용을 입력해 주세요.");

// The answer's id: decimal text as the service sends it (a JSON integer is taken too).
std::optional<qint64> issueIdOf(const Json& answer)
{
    // An answer that is no object gets the end iterator, so the check below covers it together
    // with a missing id.
    const auto id = answer.is_object() ? answer.find("id") : answer.end();
    if (id == answer.end())
        return std::nullopt;
    if (id->is_number_integer())
        return id->get<qint64>();
    if (!id->is_string())
        return std::nullopt;
    bool ok = false;
    // "42" gives 42, while "42a" or a number too large for 64 bits clears `ok` and gives none.
    const qint64 value = fromStd(id->get<std::string>()).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

CustomerIssueFormModel::CustomerIssueFormModel(CustomerServerService* service, QString kind, CustomerFilePicker picker, QObject* parent)
    : QObject(parent), service_(service), kind_(std::move(kind)), picker_(std::move(picker)), title_(this), description_(this),
      reason_(this), steps_(this)
{
}

QVariantList CustomerIssueFormModel::fieldRows() const
{
    QVariantList rows;
    // The rows are rebuilt on every read from the current kind and the last submit's errors, so a
    // change to either must be followed by `changed`.
    for (const CustomerIssueField& field : customerIssueFields(kind_))
        rows.append(QVariantMap{{QStringLiteral("key"), field.key},
                                {QStringLiteral("label"), field.label},
                                {QStringLiteral("hint"), field.hint},
                                {QStringLiteral("minLines"), field.lines},
                                {QStringLiteral("maxLines"), field.maxLines()},
                                {QStringLiteral("max"), field.max},
                                {QStringLiteral("error"), fieldErrors_.contains(field.key) ? issueFieldError : QString()}});
    return rows;
}

QString CustomerIssueFormModel::submitLabel() const
{
    if (busy_)
        return QStringLiteral("처리 중…");
    return kind_ == u"bug" ? QStringLiteral("버그 등록") : QStringLiteral("개선 제안 등록");
}

// Any key other than the first three gets the steps text, so a new field needs its own branch
// here.
vexa_kit::TextEditingController* CustomerIssueFormModel::fieldText(const QString& key)
{
    if (key == u"title")
        return &title_;
    if (key == u"description")
        return &description_;
    if (key == u"reason")
        return &reason_;
    return &steps_;
}

void CustomerIssueFormModel::setView(QQuickItem* view)
{
    view_ = view;
    emit changed();
}

// Passes the flag on to the dialog route, if the view is inside one, and emits `changed`. Attach
// and submit set their other results before calling this, so that one signal shows them all.
void CustomerIssueFormModel::setBusy(bool busy)
{
    busy_ = busy;
    if (view_)
        if (vexa_kit::DialogRoute* route = vexa_kit::DialogRoute::enclosing(view_))
            route->setBusy(busy);
    emit changed();
}

void CustomerIssueFormModel::chooseKind(const QString& kind)
{
    if (busy_ || kind == kind_)
        return;
    // The steps stay in their field while it is hidden.
    kind_ = kind;
    emit changed();
}

QCoro::Task<void> CustomerIssueFormModel::attach()
{
    if (busy_ || closed_)
        co_return;
    // The model can be destroyed while the picker is open. The guard is a local of the coroutine,
    // so it can still be asked afterwards.
    const LifetimeGuard guard = lifetime_.guard();
    // A cancelled dialog gives the earlier failure back, as it leaves the earlier screenshot.
    const std::optional<QString> before = std::exchange(failureText_, std::nullopt);
    setBusy(true);
    std::optional<QString> path;
    bool failed = false;
    // Without a picker the path stays none, which ends the same way as a cancelled dialog.
    if (picker_) {
        try {
            const QString label = QStringLiteral("PNG / JPEG");
            const QStringList extensions{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")};
            path = co_await picker_(label, extensions);
        } catch (const std::exception&) {
            // Only a local is set here, as the model may be gone by now; the message is written
            // after the guard check.
            failed = true;
        }
    }
    // The guard is asked first, so `closed_` is not read from a destroyed model.
    if (!guard.alive() || closed_)
        co_return;
    if (failed) {
        failureText_ = QStringLiteral("파일을 열지 못했습니다. 다시 선택해 주세요.");
    } else if (!path) {
        failureText_ = before;
    } else {
        const auto read = readCustomerScreenshot(*path);
        if (const QByteArray* bytes = std::get_if<QByteArray>(&read)) {
            // A refused or unreadable file never gets here, so the earlier screenshot stays. The
            // preview can be none even for accepted bytes; the attachment is then kept and sent
            // without being shown.
            screenshot_ = *bytes;
            preview_ = decodeCustomerPicture(*bytes);
        } else if (std::get<CustomerScreenshotRefusal>(read) == CustomerScreenshotRefusal::unsuitable) {
            failureText_ = QStringLiteral("스크린샷은 1MB 이하의 PNG 또는 JPEG를 선택해 주세요.");
        } else {
            failureText_ = QStringLiteral("파일을 열지 못했습니다. 다시 선택해 주세요.");
        }
    }
    setBusy(false);
}

void CustomerIssueFormModel::removeScreenshot()
{
    if (busy_)
        return;
    screenshot_.reset();
    preview_.reset();
    emit changed();
}

QCoro::Task<void> CustomerIssueFormModel::submit()
{
    if (busy_ || closed_)
        co_return;
    fieldErrors_.clear();
    // The text is trimmed first, so spaces alone count as empty. Every missing field is collected,
    // not just the first, so that all errors show together.
    for (const CustomerIssueField& field : customerIssueFields(kind_))
        if (field.required && fieldText(field.key)->text().trimmed().isEmpty())
            fieldErrors_.append(field.key);
    if (!fieldErrors_.isEmpty()) {
        emit changed();
        co_return;
    }
    const LifetimeGuard guard = lifetime_.guard();
    failureText_.reset();
    setBusy(true);
    const bool bug = kind_ == u"bug";
    // Gathered before the wait, so the call works on a fixed copy. The steps text may still hold
    // what was typed before the kind changed, so it is sent only for a bug.
    const Json arguments{{"kind", toStd(kind_)},
                         {"title", toStd(title_.text().trimmed())},
                         {"description", toStd(description_.text().trimmed())},
                         {"reason", toStd(reason_.text().trimmed())},
                         {"steps", bug ? toStd(steps_.text().trimmed()) : std::string()},
                         {"screenshot", screenshot_ ? Json(screenshot_->toBase64().toStdString()) : Json(nullptr)}};
    std::optional<qint64> id;
    try {
        if (!service_)
            throw StateError(QStringLiteral("The issue form has no service"));
        const QString method = QStringLiteral("create");
        Json answer;
        answer = co_await service_->feedback(method, arguments);
        // An answer without a usable id leaves none and takes the same path as a failed call: the
        // form stays open with the failure text.
        id = issueIdOf(answer);
    } catch (const std::exception&) {
        id.reset();
    }
    if (!guard.alive() || closed_)
        co_return;
    if (id) {
        // No setBusy(false) is needed on this path, as close clears the flag on both the model and
        // the route.
        close(id);
        co_return;
    }
    failureText_ = QStringLiteral("등록하지 못했습니다. 잠시 후 다시 시도해 주세요. 입력한 내용은 유지됩니다.");
    setBusy(false);
}

// attach checks `busy_` and `closed_` itself, so a second press while one is running ends without
// effect.
void CustomerIssueFormModel::startAttach() { detach(attach(), QStringLiteral("attaching a screenshot")); }

void CustomerIssueFormModel::startSubmit() { detach(submit(), QStringLiteral("filing an issue")); }

void CustomerIssueFormModel::cancel()
{
    if (!busy_)
        close(std::nullopt);
}

// Ends the form once; later calls do nothing, so the first result stands. The result is stored
// before the route closes, because showCustomerIssueForm reads it from the model. Without a view
// only the state changes.
void CustomerIssueFormModel::close(std::optional<qint64> id)
{
    if (closed_)
        return;
    closed_ = true;
    result_ = id;
    busy_ = false;
    if (!view_)
        return;
    if (vexa_kit::DialogRoute* route = vexa_kit::DialogRoute::enclosing(view_)) {
        route->setBusy(false);
        // Closing the route takes the view at once.
        route->close(id ? QVariant::fromValue(*id) : QVariant());
    }
}

QCoro::Task<std::optional<qint64>> showCustomerIssueForm(QQuickItem* context, CustomerServerService* service, QString kind)
{
    QQmlEngine* engine = qmlEngine(context);
    if (!engine)
        throw StateError(QStringLiteral("The issue form needs a view made by a QML engine"));
    // The model lives in the coroutine's frame, so it outlasts the dialog awaited below and goes
    // when this function ends. Without a service the form still opens, but nothing can be attached
    // and a submit ends in the failure text.
    CustomerIssueFormModel model(service, std::move(kind), service ? service->filePicker() : CustomerFilePicker());
    // Keeps the QML engine's garbage collector from deleting an object that this frame owns.
    QQmlEngine::setObjectOwnership(&model, QQmlEngine::CppOwnership);
    QQmlComponent content(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerIssueFormView.qml")));
    if (content.isError())
        throw StateError(QStringLiteral("The issue form did not load: ") + content.errorString());
    const QVariantMap initial{{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)}};
    vexa_kit::ShowDialogOptions options = customerDialogOptions();
    options.barrierColor = QColor::fromRgba(0x99000000);
    options.barrierDismissible = false;
    options.name = QStringLiteral("customer.feedback.form");
    // The dialog's own value is not used. The model's result is none unless a submit closed the
    // form with an id.
    co_await vexa_kit::showDialogValue(vexa_kit::dialogBuilderOf(&content, initial), context, std::move(options));
    co_return model.result();
}

} // namespace varnel::customer_app
