/*
 * Puts a host's question on screen as a modal dialog and carries signals between the two. Each
 * present call starts a detached coroutine that builds the dialog, connects it to the host and
 * waits until its route is gone. Choices flow from the dialog's model to the host, while new
 * requests and the closing signal flow back. Where the dialog cannot be shown, or goes without an
 * answer, the host is dismissed so that its awaiting caller is not left hanging.
 */
#include "editor_app/disposition/dialog_disposition_presenter.h"

#include "ui/disposition/varnel_dirty_disposition_model.h"
#include "vexa_kit/dialog/show_dialog.h"

#include "base/async.h"
#include "base/failures.h"

#include <QDebug>
#include <QQmlEngine>

namespace varnel::editor_app {

namespace {

// Shows `host`'s dialog until the route goes; the host's answer closes it, anything else dismisses.
template <class Host>
QCoro::Task<void> showUntilAnswered(QPointer<QQuickItem> context, QPointer<QQmlComponent> component, QPointer<Host> host)
{
    // Nothing to show the question with: the tab or workspace stays as it is.
    if (!context || !component || component->isError() || !host) {
        if (component && component->isError())
            qWarning() << "The disposition dialog cannot be made:" << component->errorString();
        if (host)
            host->dismiss();
        co_return;
    }
    const auto requestOf = [](const Host& h) { return QVariant::fromValue(VarnelDispositionRequest(h.request())); };
    // The builder holds guarded pointers and checks them again, because the component or the host
    // may be gone by the time it is called.
    vexa_kit::DialogContentBuilder builder = [component, host, requestOf](QQuickItem* parent) -> QQuickItem* {
        if (!component || !host)
            return nullptr;
        QQuickItem* dialog = vexa_kit::dialogBuilderOf(component, {{QStringLiteral("request"), requestOf(*host)}})(parent);
        auto* model = dialog ? qobject_cast<ui::VarnelDirtyDispositionModel*>(dialog->property("model").value<QObject*>()) : nullptr;
        if (!model)
            return dialog;
        // With the host as receiver, Qt drops this connection when the host is deleted. The two
        // connections below use the dialog as context for the same reason, which keeps their raw
        // dialog pointer valid.
        QObject::connect(model, &ui::VarnelDirtyDispositionModel::chosen, host, [host](int choice) {
            if (host)
                host->choose(VarnelDispositionChoice(choice));
        });
        QObject::connect(host, &Host::requestChanged, dialog, [dialog, host, requestOf] {
            if (host)
                dialog->setProperty("request", requestOf(*host));
        });
        QObject::connect(host, &Host::answered, dialog, [dialog] {
            if (auto* route = vexa_kit::DialogRoute::enclosing(dialog))
                route->close();
        });
        return dialog;
    };
    vexa_kit::ShowDialogOptions options;
    options.barrierDismissible = false;
    try {
        co_await vexa_kit::showDialogValue(std::move(builder), context, std::move(options));
    } catch (const StateError&) {
        // No navigator to show it on: the question was never put, which counts as dismissed.
    }
    // After a real answer the host is no longer shown and this is skipped; a dialog closed in
    // another way still has an open question, even in the middle of a save.
    if (host && host->isShown())
        host->dismiss();
}

} // namespace

DialogDispositionPresenter::DialogDispositionPresenter(QQuickItem* context) : context_(context) {}

DialogDispositionPresenter::~DialogDispositionPresenter() = default;

// Made on first use and then reused. Returns null when the context item or its engine is missing,
// which showUntilAnswered turns into a dismissal.
QQmlComponent* DialogDispositionPresenter::dialogComponent()
{
    if (component_ || !context_)
        return component_;
    QQmlEngine* engine = qmlEngine(context_);
    if (!engine)
        return nullptr;
    // Owned by the context item, so a dialog still shown keeps the component it was made from.
    component_ = new QQmlComponent(engine, context_);
    // Errors in this source are not reported here: the component is kept, and each question shown
    // with it is dismissed with a warning.
    component_->setData("import varnel.ui\nVarnelDirtyDispositionDialog {}\n", QUrl());
    return component_;
}

void DialogDispositionPresenter::present(SingleDispositionHost& host)
{
    // The coroutine gets its own guarded pointers and uses nothing of the presenter, so it can go
    // on after the presenter is deleted.
    detach(showUntilAnswered(context_, QPointer<QQmlComponent>(dialogComponent()), QPointer<SingleDispositionHost>(&host)),
           QStringLiteral("asking before a tab closes"));
}

void DialogDispositionPresenter::present(BatchDispositionHost& host)
{
    detach(showUntilAnswered(context_, QPointer<QQmlComponent>(dialogComponent()), QPointer<BatchDispositionHost>(&host)),
           QStringLiteral("asking before the workspace closes"));
}

} // namespace varnel::editor_app
