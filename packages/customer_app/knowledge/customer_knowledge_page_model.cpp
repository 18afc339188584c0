/*
 * Loads a project's knowledge, turns it into the values QML shows, and opens dialogs whose actions
 * write back through the same service. Changing the project or service, or getting the first view,
 * goes through restart(), which drops the old knowledge and calls load() when all three are there.
 * The dialogs' callbacks carry the generation and knowledge they opened with into save() and
 * publish(), whose replies go through applyAnswer(). load(), applyAnswer(), showDialog() and
 * copyAddress() take a LifetimeGuard before they wait and test it before touching members again.
 */
#include "customer_app/knowledge/customer_knowledge_page_model.h"

#include "base/async.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/data/customer_errors.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/knowledge/customer_clipboard.h"
#include "customer_app/knowledge/customer_knowledge_dialogs.h"
#include "customer_app/publication/publication_url_label.h"
#include "customer_app/views/customer_dialog_options.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::customer_app {

// Static, so that a dialog's callback can still throw it after the page has been destroyed.
const QString CustomerKnowledgePageModel::projectChangedCode = QStringLiteral("knowledge_project_changed");

// Only a CustomerKnowledgeException brings its own message; others, StateError included, get the
// general text. `failure` must not be null, since rethrowing a null exception_ptr is undefined.
QString customerKnowledgeFailureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CustomerKnowledgeException& refused) {
        return refused.message();
    } catch (...) {
        return QStringLiteral("요청을 완료하지 못했어요. 잠시 후 다시 시도해 주세요.");
    }
}

CustomerKnowledgeBadge customerKnowledgeBadge(const CustomerKnowledgeDocument& document)
{
    // Tone and label are chosen in different orders. An empty, outdated document is amber but
    // reads "작성 전"; an internal one with content is amber and "갱신 필요" when outdated, otherwise
    // grey and "게시 안 함".
    const QString tone = document.outdated ? QStringLiteral("amber")
                         : document.empty() || document.internal() ? QStringLiteral("grey") : QStringLiteral("green");
    if (document.empty())
        return {QStringLiteral("작성 전"), tone};
    if (document.outdated)
        return {QStringLiteral("갱신 필요"), tone};
    if (document.internal())
        return {QStringLiteral("게시 안 함"), tone};
    return {QStringLiteral("최신"), tone};
}

CustomerKnowledgePageModel::CustomerKnowledgePageModel(QObject* parent) : QObject(parent), clipboard_(&CustomerClipboard::system()) {}

// Ended before the members are destroyed, so that a coroutine still waiting finds its guard dead
// and leaves them alone.
CustomerKnowledgePageModel::~CustomerKnowledgePageModel() { lifetime_.end(); }

void CustomerKnowledgePageModel::setProjectId(const QString& projectId)
{
    if (projectId_ == projectId)
        return;
    projectId_ = projectId;
    restart();
}

QObject* CustomerKnowledgePageModel::controllerObject() const { return controller_; }

void CustomerKnowledgePageModel::setControllerObject(QObject* controller)
{
    // The cast gives null for an object of another type, which then clears the service as a null
    // controller does.
    controller_ = qobject_cast<CustomerController*>(controller);
    setService(controller_ ? &controller_->service() : nullptr);
}

void CustomerKnowledgePageModel::setService(CustomerServerService* service)
{
    if (service_ == service)
        return;
    service_ = service;
    restart();
}

void CustomerKnowledgePageModel::setView(QQuickItem* view)
{
    view_ = view;
    // Only the first non-null view starts a load; a later one just replaces the item that dialogs
    // are shown over.
    if (!shown_ && view_) {
        shown_ = true;
        restart();
    }
}

// Another project or service: what was in hand belongs to the old one.
void CustomerKnowledgePageModel::restart()
{
    // Cleared and announced before the new load begins, so the old project's documents are not
    // shown while the reply is awaited.
    knowledge_.reset();
    errorText_.clear();
    emit changed();
    // Project, service and view may be set in any order: each setter comes through here, and the
    // one that completes the set starts the load.
    if (shown_ && service_ && !projectId_.isEmpty())
        startLoad();
}

QVariantList CustomerKnowledgePageModel::documentValues() const
{
    QVariantList values;
    if (!knowledge_)
        return values;
    for (const CustomerKnowledgeDocument& document : knowledge_->documents) {
        const CustomerKnowledgeBadge badge = customerKnowledgeBadge(document);
        values << QVariantMap{{QStringLiteral("id"), document.id},
                              {QStringLiteral("title"), document.title},
                              {QStringLiteral("summary"), document.summary.isEmpty() ? QStringLiteral("문서를 작성해 주세요") : document.summary},
                              {QStringLiteral("badge"), badge.label},
                              {QStringLiteral("tone"), badge.tone}};
    }
    return values;
}

QString CustomerKnowledgePageModel::outdatedTitle() const
{
    if (knowledge_)
        for (const CustomerKnowledgeDocument& document : knowledge_->documents)
            if (document.outdated)
                return document.title;
    return {};
}

QString CustomerKnowledgePageModel::publicUrl() const
{
    return knowledge_ && knowledge_->publicUrl ? knowledge_->publicUrl->toString() : QString();
}

QString CustomerKnowledgePageModel::publicUrlLabelText() const
{
    return knowledge_ && knowledge_->publicUrl ? publicationUrlLabel(*knowledge_->publicUrl) : QString();
}

QString CustomerKnowledgePageModel::publishedLine() const
{
    QStringList titles;
    if (knowledge_)
        for (const CustomerKnowledgeDocument& document : knowledge_->documents)
            if (document.published)
                titles << document.title;
    if (titles.isEmpty())
        return QStringLiteral("공개 중인 문서가 없어요");
    // Published documents titled "A" and "B" give "A · B 2편 공개 중".
    return titles.join(QStringLiteral(" · ")) + QStringLiteral(" %1편 공개 중").arg(titles.size());
}

QCoro::Task<void> CustomerKnowledgePageModel::load()
{
    if (!service_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    // Raising the number makes earlier loads and open dialogs stale. If load 5 starts while load 4
    // waits, the reply to 4 finds generation_ at 5 and is dropped.
    const quint64 generation = ++generation_;
    loading_ = true;
    errorText_.clear();
    emit changed();
    std::exception_ptr failure;
    try {
        // A copy, so the request keeps the id it began with even if projectId_ changes during the
        // wait.
        const QString project = projectId_;
        CustomerKnowledge answer = co_await service_->loadKnowledge(project);
        if (guard.alive() && generation == generation_) {
            // Checked only for the current load. A mismatch is thrown into the catch below, so it
            // ends as an ordinary load failure and knowledge_ is left as it was.
            if (answer.projectId != projectId_)
                throw StateError(QStringLiteral("The knowledge of another project arrived"));
            knowledge_ = std::move(answer);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // A stale load leaves without clearing loading_ or reporting its failure, because both now
    // belong to the newer load.
    if (!guard.alive() || generation != generation_)
        co_return;
    // A failed reload keeps the knowledge already shown; only restart() drops it.
    if (failure)
        errorText_ = customerKnowledgeFailureText(failure);
    loading_ = false;
    emit changed();
}

QCoro::Task<void> CustomerKnowledgePageModel::applyAnswer(quint64 generation, QCoro::Task<CustomerKnowledge> call)
{
    const LifetimeGuard guard = lifetime_.guard();
    CustomerKnowledge answer = co_await std::move(call);
    // The service may have carried out the change by now, but its reply is not applied to a page
    // that is gone or has loaded again. The exception goes back to the dialog's run(), which shows
    // its message.
    if (!guard.alive() || generation != generation_)
        throw CustomerKnowledgeException(projectChangedCode);
    if (answer.projectId != projectId_)
        throw StateError(QStringLiteral("The knowledge of another project arrived"));
    // generation_ stays as it is, so a load already waiting remains current and may replace this
    // answer when it arrives.
    knowledge_ = std::move(answer);
    emit changed();
}

QCoro::Task<void> CustomerKnowledgePageModel::save(quint64 generation, CustomerKnowledge seen, QString documentId, QString summary,
                                                   QString content)
{
    // Tested before the service is called, so a stale dialog sends nothing; applyAnswer() tests
    // again because a load can start during the wait.
    if (!service_ || generation != generation_)
        throw CustomerKnowledgeException(projectChangedCode);
    // Knowledge without a source revision sends an empty string.
    const QString revision = seen.sourceRevisionId.value_or(QString());
    QCoro::Task<CustomerKnowledge> call = service_->saveKnowledge(seen.projectId, documentId, summary, content, seen.version, revision);
    co_await applyAnswer(generation, std::move(call));
}

QCoro::Task<void> CustomerKnowledgePageModel::publish(quint64 generation, CustomerKnowledge seen, QStringList documentIds)
{
    if (!service_ || generation != generation_)
        throw CustomerKnowledgeException(projectChangedCode);
    // Sends only the version, without the source revision that save() adds; an empty id list is
    // passed on unchanged.
    QCoro::Task<CustomerKnowledge> call = service_->publishKnowledge(seen.projectId, documentIds, seen.version);
    co_await applyAnswer(generation, std::move(call));
}

namespace {

// Shows `file` over `context` with `model` and completes when it closes.
QCoro::Task<void> showKnowledgeDialog(QQuickItem* context, const char* file, QObject* model, const char* name)
{
    QQmlEngine* engine = qmlEngine(context);
    if (!engine)
        throw StateError(QStringLiteral("The knowledge page's dialogs need a view made by a QML engine"));
    // showDialog() owns the model through a unique_ptr, so the QML engine must not delete it as
    // well.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    // Stays in the coroutine's frame until the dialog closes, because the builder below is given
    // its address.
    QQmlComponent content(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/") + QLatin1String(file)));
    if (content.isError())
        throw StateError(QStringLiteral("A knowledge dialog did not load: ") + content.errorString());
    const QVariantMap initial{{QStringLiteral("model"), QVariant::fromValue(model)}};
    vexa_kit::ShowDialogOptions options = customerDialogOptions();
    // The value is read as alpha, red, green, blue: alpha 0x99 is 153 of 255, a black barrier at
    // 60 percent.
    options.barrierColor = QColor::fromRgba(0x99000000);
    options.barrierDismissible = false;
    options.name = QLatin1String(name);
    vexa_kit::DialogContentBuilder builder = vexa_kit::dialogBuilderOf(&content, initial);
    QCoro::Task<QVariant> showing = vexa_kit::showDialogValue(std::move(builder), context, std::move(options));
    const QVariant closed = co_await std::move(showing);
    Q_UNUSED(closed);
}

} // namespace

// The model moves into this coroutine's frame, so it lives for as long as the dialog is awaited
// and is destroyed afterwards.
QCoro::Task<void> CustomerKnowledgePageModel::showDialog(std::unique_ptr<QObject> dialog, const char* file, const char* name)
{
    const LifetimeGuard guard = lifetime_.guard();
    // Set before the first wait. openDocument() and openPublish() reach this line without
    // suspending after their own check, so a second tap cannot open another dialog in between.
    dialogOpen_ = true;
    QQuickItem* context = view_;
    QCoro::Task<void> showing = showKnowledgeDialog(context, file, dialog.get(), name);
    co_await std::move(showing);
    // The page may be destroyed while its dialog is showing, and the flag goes with it.
    if (guard.alive())
        dialogOpen_ = false;
}

QCoro::Task<void> CustomerKnowledgePageModel::openDocument(QString documentId, bool review)
{
    if (dialogOpen_ || !knowledge_ || !view_)
        co_return;
    // An id that is no longer in the list ends quietly, with no dialog and no error.
    const auto document = std::find_if(knowledge_->documents.cbegin(), knowledge_->documents.cend(),
                                       [&](const CustomerKnowledgeDocument& d) { return d.id == documentId; });
    if (document == knowledge_->documents.cend())
        co_return;
    // The dialog can outlive the page, so its callback holds a pointer that turns null instead of
    // `this`.
    QPointer<CustomerKnowledgePageModel> page = this;
    // The model gets its own copy of the document: a load that finishes meanwhile does not alter
    // the text being edited, but does make the save stale.
    auto dialog = std::make_unique<CustomerKnowledgeDocumentDialogModel>(
        *document, review, [page, generation = generation_, seen = *knowledge_, documentId](QString summary, QString content) {
            if (!page)
                throw CustomerKnowledgeException(projectChangedCode);
            return page->save(generation, seen, documentId, summary, content);
        });
    QCoro::Task<void> showing = showDialog(std::move(dialog), "CustomerKnowledgeDocumentDialog.qml", "knowledge.document");
    co_await std::move(showing);
}

QCoro::Task<void> CustomerKnowledgePageModel::reorganise()
{
    if (!knowledge_ || knowledge_->documents.isEmpty())
        co_return;
    // Falls back to the first document when none is outdated; if the second and third are, the
    // second is chosen. The check for an empty list above is what allows first().
    QString chosen = knowledge_->documents.first().id;
    for (const CustomerKnowledgeDocument& document : knowledge_->documents) {
        if (document.outdated) {
            chosen = document.id;
            break;
        }
    }
    // The same dialog as an ordinary opening, with `review` true; openDocument() makes the
    // remaining checks.
    co_await openDocument(chosen, true);
}

QCoro::Task<void> CustomerKnowledgePageModel::openPublish()
{
    if (dialogOpen_ || !knowledge_ || !view_)
        co_return;
    QPointer<CustomerKnowledgePageModel> page = this;
    // The list shown and the version sent come from the same knowledge, copied once for the model
    // and once for the callback.
    auto dialog = std::make_unique<CustomerKnowledgePublishDialogModel>(
        *knowledge_, [page, generation = generation_, seen = *knowledge_](QStringList ids) {
            if (!page)
                throw CustomerKnowledgeException(projectChangedCode);
            return page->publish(generation, seen, ids);
        });
    QCoro::Task<void> showing = showDialog(std::move(dialog), "CustomerKnowledgePublishDialog.qml", "knowledge.publish");
    co_await std::move(showing);
}

QCoro::Task<void> CustomerKnowledgePageModel::copyAddress()
{
    const QString address = publicUrl();
    if (address.isEmpty())
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    // If the page loads again during the copy, no toast appears, since the address copied may no
    // longer be the one shown.
    const quint64 generation = generation_;
    bool copied = true;
    try {
        co_await clipboard_->setText(address);
    } catch (...) {
        // Only noted here; whether a toast may still be shown is decided after the guard and
        // generation are tested.
        copied = false;
    }
    if (!guard.alive() || generation != generation_)
        co_return;
    if (copied)
        emit toast(QStringLiteral("success"), QStringLiteral("주소를 복사했어요"), QString());
    else
        emit toast(QStringLiteral("danger"), QStringLiteral("주소를 복사하지 못했어요"), QStringLiteral("클립보드 접근을 확인한 뒤 다시 시도해 주세요."));
}

// Failures of the request itself are caught in load() and become errorText_, so they do not leave
// the detached task.
void CustomerKnowledgePageModel::startLoad() { detach(load(), QStringLiteral("loading the knowledge documents")); }

void CustomerKnowledgePageModel::startOpenDocument(const QString& documentId)
{
    detach(openDocument(documentId, false), QStringLiteral("showing a knowledge document"));
}

void CustomerKnowledgePageModel::startReorganise() { detach(reorganise(), QStringLiteral("reviewing the knowledge documents")); }

void CustomerKnowledgePageModel::startPublish() { detach(openPublish(), QStringLiteral("publishing the knowledge documents")); }

void CustomerKnowledgePageModel::startCopy() { detach(copyAddress(), QStringLiteral("copying the knowledge address")); }

} // namespace varnel::customer_app
