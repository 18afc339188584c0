/*
 * Drives the knowledge dialogs: a shared base runs the page's callback and mirrors its progress on
 * the enclosing dialog route, and the two models supply the callback's arguments. save() and
 * confirm() wrap their callback in a function and hand it to run(), which awaits it and then
 * either closes the route or shows the failure. startSave() and startConfirm() detach those tasks
 * for QML. The base's running_ and closed_ gate both run() and close(), so the order in which they
 * change matters.
 */
#include "customer_app/knowledge/customer_knowledge_dialogs.h"

#include "base/async.h"
#include "customer_app/knowledge/customer_knowledge_page_model.h"
#include "vexa_kit/dialog/dialog_route.h"

namespace varnel::customer_app {

void CustomerKnowledgeDialogBase::setView(QQuickItem* view)
{
    view_ = view;
    emit changed();
}

void CustomerKnowledgeDialogBase::setRunning(bool running)
{
    running_ = running;
    if (view_)
        if (vexa_kit::DialogRoute* route = vexa_kit::DialogRoute::enclosing(view_))
            route->setBusy(running);
    emit changed();
}

void CustomerKnowledgeDialogBase::close()
{
    if (running_ || closed_)
        return;
    // Set even when no view or route is found: after the first close(), later close() and run()
    // calls return at once.
    closed_ = true;
    if (view_)
        if (vexa_kit::DialogRoute* route = vexa_kit::DialogRoute::enclosing(view_))
            route->close();
}

QCoro::Task<void> CustomerKnowledgeDialogBase::run(std::function<QCoro::Task<void>()> action)
{
    if (running_ || closed_)
        co_return;
    // The model can be destroyed while the action is awaited, so members may be read afterwards
    // only once this pointer has been tested.
    QPointer<CustomerKnowledgeDialogBase> self = this;
    errorText_.clear();
    setRunning(true);
    std::exception_ptr failure;
    try {
        // Called inside the try because the page's callback can throw before it returns a task, as
        // it does when the page is gone.
        QCoro::Task<void> running = action();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || closed_)
        co_return;
    // Must come before close(), which does nothing while running_ is true.
    setRunning(false);
    if (failure) {
        errorText_ = customerKnowledgeFailureText(failure);
        // setRunning(false) already emitted this signal, but before the text was set; the view
        // needs a second one to show it.
        emit changed();
        co_return;
    }
    close();
}

CustomerKnowledgeDocumentDialogModel::CustomerKnowledgeDocumentDialogModel(CustomerKnowledgeDocument document, bool review,
                                                                           SaveAction save, QObject* parent)
    : CustomerKnowledgeDialogBase(parent), document_(std::move(document)), review_(review), save_(std::move(save))
{
}

QString CustomerKnowledgeDocumentDialogModel::note() const
{
    if (document_.internal())
        return QStringLiteral("직원용 안내는 프로젝트 안에서만 읽을 수 있어요.");
    return QStringLiteral("저장하면 초안만 바뀌어요. 공개본에 반영하려면 게시에서 문서를 선택해 주세요.");
}

QCoro::Task<void> CustomerKnowledgeDocumentDialogModel::save(QString summary, QString content)
{
    // Holds copies of both texts, since run() calls it from its own coroutine; it only forwards to
    // the page's callback and is no coroutine itself.
    std::function<QCoro::Task<void>()> action = [this, summary, content] { return save_(summary, content); };
    QCoro::Task<void> running = run(std::move(action));
    co_await std::move(running);
}

void CustomerKnowledgeDocumentDialogModel::startSave(const QString& summary, const QString& content)
{
    detach(save(summary, content), QStringLiteral("saving a knowledge document"));
}

CustomerKnowledgePublishDialogModel::CustomerKnowledgePublishDialogModel(CustomerKnowledge knowledge, PublishAction publish,
                                                                         QObject* parent)
    : CustomerKnowledgeDialogBase(parent), knowledge_(std::move(knowledge)), publish_(std::move(publish))
{
    // Starts from what is public now, so confirming without a change publishes the same documents
    // again.
    for (const CustomerKnowledgeDocument& document : knowledge_.documents)
        if (document.published)
            selected_.insert(document.id);
}

QString CustomerKnowledgePublishDialogModel::address() const
{
    if (!knowledge_.publicUrl)
        return QStringLiteral("게시하면 주소가 생겨요");
    const QString text = knowledge_.publicUrl->toString();
    // Cuts eight characters for the first scheme and seven for the second; an address with another
    // scheme is shown whole.
    for (const QLatin1String scheme : {QLatin1String("https://"), QLatin1String("http://")})
        if (text.startsWith(scheme))
            return text.mid(scheme.size());
    return text;
}

bool CustomerKnowledgePublishDialogModel::inert(const CustomerKnowledgeDocument& document) const
{
    // While the action runs no row can change, and an internal document never can. An empty
    // document that is selected can still be taken out, but then turns inert and cannot be put
    // back.
    return running() || document.internal() || (document.empty() && !selected_.contains(document.id));
}

QVariantList CustomerKnowledgePublishDialogModel::rows() const
{
    QVariantList rows;
    for (const CustomerKnowledgeDocument& document : knowledge_.documents) {
        QString note;
        // The first match wins: an internal document that is also outdated shows only the internal
        // note.
        if (document.internal())
            note = QStringLiteral("내부용");
        else if (document.empty())
            note = QStringLiteral("내용을 먼저 작성해 주세요");
        else if (document.outdated)
            note = QStringLiteral("갱신 필요 — 고친 뒤 게시 권장");
        rows << QVariantMap{{QStringLiteral("id"), document.id},
                            {QStringLiteral("title"), document.title},
                            {QStringLiteral("note"), note},
                            {QStringLiteral("selected"), selected_.contains(document.id)},
                            {QStringLiteral("inert"), inert(document)}};
    }
    return rows;
}

QString CustomerKnowledgePublishDialogModel::confirmLabel() const
{
    if (running())
        return QStringLiteral("처리 중");
    // Confirming with nothing selected is allowed and reads as ending publication; with three
    // documents selected the label is "3편 게시".
    if (selected_.isEmpty())
        return QStringLiteral("게시 중지");
    return QStringLiteral("%1편 게시").arg(selected_.size());
}

QStringList CustomerKnowledgePublishDialogModel::selectedIds() const
{
    QStringList ids;
    // Walks the documents rather than selected_, because a QSet has no dependable order.
    for (const CustomerKnowledgeDocument& document : knowledge_.documents)
        if (selected_.contains(document.id))
            ids << document.id;
    return ids;
}

void CustomerKnowledgePublishDialogModel::setSelected(const QString& documentId, bool selected)
{
    for (const CustomerKnowledgeDocument& document : knowledge_.documents) {
        // The row's state is checked here too, so a call from QML cannot get past inert(); an
        // unknown id changes nothing and emits nothing.
        if (document.id != documentId || inert(document))
            continue;
        if (selected)
            selected_.insert(documentId);
        else
            selected_.remove(documentId);
        emit changed();
    }
}

void CustomerKnowledgePublishDialogModel::flip(const QString& documentId) { setSelected(documentId, !selected_.contains(documentId)); }

QCoro::Task<void> CustomerKnowledgePublishDialogModel::confirm()
{
    const QStringList ids = selectedIds();
    // An empty list is passed on like any other; it is the case confirmLabel() shows as ending
    // publication.
    std::function<QCoro::Task<void>()> action = [this, ids] { return publish_(ids); };
    QCoro::Task<void> running = run(std::move(action));
    co_await std::move(running);
}

void CustomerKnowledgePublishDialogModel::startConfirm() { detach(confirm(), QStringLiteral("publishing knowledge documents")); }

} // namespace varnel::customer_app
