/*
 * Carries out what the customer does in the base editor: sending text, switching modes, opening
 * dialogs and managing conversations. Plain methods change flags and emit changed once their state
 * is set, while longer work runs as coroutines started through detach. Sending first makes sure a
 * conversation is selected, then hands the text to customize or edit. Since waits let other
 * actions run, the coroutines take alive_ and, for sending, sendGeneration_ beforehand and compare
 * them afterwards before going on with this object.
 */
#include "customer_app/editor/customer_base_editor_state.h"

#include "base/async.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/conversations/customer_conversation_rename_dialog.h"
#include "customer_app/shell/customer_phone_dialog.h"
#include "customer_app/views/customer_dialog_options.h"
#include "vexa_kit/dialog/show_dialog.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::customer_app {

namespace {

// "대화를 삭제할까요?" over `context`; a dismissal answers no.
QCoro::Task<bool> confirmConversationDelete(QQuickItem* context)
{
    // Without a context item or its engine no dialog can be built, and the answer is no, so
    // nothing gets deleted unasked.
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        co_return false;
    // The component lives in the coroutine frame, so the pointer given to the dialog builder stays
    // valid while the co_await below is suspended.
    QQmlComponent content(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerBaseEditorDeleteDialog.qml")));
    vexa_kit::ShowDialogOptions options = customerDialogOptions();
    // Black with alpha 0x99, which is 153 of 255 or 60% opaque.
    options.barrierColor = QColor::fromRgba(0x99000000);
    options.name = QStringLiteral("customer.base.delete");
    const std::optional<bool> answer = co_await vexa_kit::showDialog<bool>(vexa_kit::dialogBuilderOf(&content), context, std::move(options));
    co_return answer.value_or(false);
}

} // namespace

// Replaces the whole composer text instead of adding to it; a caller that wants to keep what was
// typed joins it in first, as requestLine does.
void CustomerBaseEditorState::suggest(const QString& text)
{
    composer_.setValue(text, int(text.size()), int(text.size()));
    composerFocus_.requestFocus();
}

QCoro::Task<void> CustomerBaseEditorState::send()
{
    // Taken before the first wait, so what is typed during conversation creation does not alter
    // the text being sent.
    const QString text = composer_.text().trimmed();
    if (text.isEmpty() || !controller_ || controller_->busy() || controller_->building())
        co_return;
    // newConversation and selectConversation raise this counter. If it is 3 here and a selection
    // makes it 4 during the wait, the comparison below fails and this send ends with the composer
    // uncleared.
    const quint64 generation = sendGeneration_;
    const std::weak_ptr<bool> alive = alive_;
    if (CustomerConversationsController* conversations = holder_.current(); conversations && !conversations->selectedId()) {
        const bool created = co_await conversations->create();
        // The customer chose or made another conversation meanwhile: that one gets the text instead.
        if (!created || alive.expired() || generation != sendGeneration_)
            co_return;
    }
    // Read again because the holder may have moved to another controller during the wait. With a
    // controller, a selected id and no error are required; without one, the text goes out with no
    // conversation id.
    CustomerConversationsController* conversations = holder_.current();
    if (conversations && (!conversations->selectedId() || conversations->error()))
        co_return;
    const std::optional<QString> conversationId = conversations ? conversations->selectedId() : std::nullopt;
    composer_.clear();
    composerFocus_.unfocus();
    // Both fields are set before changed is emitted, because description() shows the pending text
    // only while the selected conversation equals sentConversation_.
    pendingText_ = text;
    sentConversation_ = conversationId;
    emit changed();
    const QPointer<CustomerController> controller = controller_;
    // An app still at its untouched base is customized as a whole, any other is edited. Neither
    // branch uses this object after its wait, so no further alive check is needed.
    const bool customizes = untouchedBase();
    if (customizes)
        co_await controller->customize(text, conversationId);
    else
        co_await controller->edit(text, conversationId);
}

void CustomerBaseEditorState::sendNow() { detach(send(), QStringLiteral("sending from the base editor")); }

// Emits nothing itself; callers emit changed once they have finished their own updates.
void CustomerBaseEditorState::leaveModes()
{
    previewOnly_ = false;
    codeOpen_ = false;
}

void CustomerBaseEditorState::setDeviceIndex(int index)
{
    if (index == deviceIndex_)
        return;
    deviceIndex_ = index;
    emit changed();
}

void CustomerBaseEditorState::chooseMode(bool previewOnly)
{
    // Choosing either mode closes the code view, whereas openCode leaves previewOnly_ as it is.
    codeOpen_ = false;
    previewOnly_ = previewOnly;
    emit changed();
}

void CustomerBaseEditorState::openCode()
{
    if (!codeOffered())
        return;
    codeOpen_ = true;
    // Unlike codeOpen_, this flag is not reset by chooseMode or leaveModes, so it stays true after
    // the code view closes.
    sourceOpened_ = true;
    emit changed();
}

void CustomerBaseEditorState::toggleHistory()
{
    historyOpen_ = !historyOpen_;
    emit changed();
}

void CustomerBaseEditorState::closeHistory()
{
    historyOpen_ = false;
    emit changed();
}

void CustomerBaseEditorState::share()
{
    if (controller_)
        controller_->navigate(CustomerPage::share);
}

void CustomerBaseEditorState::back()
{
    if (controller_)
        controller_->navigate(CustomerPage::apps);
}

void CustomerBaseEditorState::stop()
{
    if (controller_)
        detach(controller_->stop(), QStringLiteral("stopping the customisation"));
}

void CustomerBaseEditorState::openPhone(QQuickItem* context)
{
    if (controller_)
        showCustomerPhoneDialog(context, controller_);
}

void CustomerBaseEditorState::reloadConversations()
{
    if (CustomerConversationsController* conversations = holder_.current())
        detach(conversations->refresh(), QStringLiteral("reloading the conversations"));
}

QCoro::Task<void> CustomerBaseEditorState::newConversation()
{
    if (!newConversationOffered())
        co_return;
    CustomerConversationsController* conversations = holder_.current();
    // Without a conversations controller there is nothing to create, so starting over means an
    // emptied, focused composer outside preview-only mode.
    if (!conversations) {
        composer_.clear();
        previewOnly_ = false;
        composerFocus_.requestFocus();
        emit changed();
        co_return;
    }
    // Raised before the wait so that a send still waiting for its own conversation notices and
    // stops.
    ++sendGeneration_;
    const std::weak_ptr<bool> alive = alive_;
    const bool created = co_await conversations->create();
    if (!created || alive.expired())
        co_return;
    // Modes change only after a successful creation; a failed one leaves the customer in the view
    // they were in.
    leaveModes();
    composerFocus_.requestFocus();
    emit changed();
}

void CustomerBaseEditorState::newConversationNow() { detach(newConversation(), QStringLiteral("a new conversation")); }

void CustomerBaseEditorState::selectConversation(const QString& id)
{
    // The counter, the modes and the signal come before the load starts, so the page leaves
    // preview or code without waiting for the conversation to arrive.
    ++sendGeneration_;
    leaveModes();
    emit changed();
    if (CustomerConversationsController* conversations = holder_.current())
        detach(conversations->select(id), QStringLiteral("selecting a conversation"));
}

void CustomerBaseEditorState::togglePin(const QString& id)
{
    CustomerConversationsController* conversations = holder_.current();
    // This also covers a null controller, since conversationActionsOffered() is false without one;
    // the loop below relies on that.
    if (!conversationActionsOffered())
        return;
    for (const CustomerConversation& conversation : conversations->conversations())
        if (conversation.id == id) {
            // The values are passed as parameters, not captured: parameters are kept in the
            // coroutine frame, while captures would die with the temporary lambda at the end of
            // this statement.
            detach([](CustomerConversationsController* held, QString id, bool pinned) -> QCoro::Task<void> {
                co_await held->pin(std::move(id), pinned);
            }(conversations, id, !conversation.pinned), QStringLiteral("pinning a conversation"));
            return;
        }
}

void CustomerBaseEditorState::renameConversation(const QString& id, QQuickItem* context)
{
    CustomerConversationsController* conversations = holder_.current();
    if (!conversationActionsOffered())
        return;
    for (const CustomerConversation& conversation : conversations->conversations())
        if (conversation.id == id) {
            // The title and id are copied because the dialog can stay open while the list changes,
            // and the QPointer turns null if the controller is destroyed meanwhile.
            detach([](QPointer<CustomerConversationsController> held, QQuickItem* context, QString id, QString title) -> QCoro::Task<void> {
                const std::optional<QString> renamed = co_await showCustomerConversationRenameDialog(context, title);
                // No answer means no rename. Disposal is tested separately because a disposed
                // controller can still exist as an object.
                if (renamed && held && !held->isDisposed())
                    co_await held->rename(id, *renamed);
            }(conversations, context, id, conversation.title), QStringLiteral("renaming a conversation"));
            return;
        }
}

QCoro::Task<void> CustomerBaseEditorState::deleteConversation(QString id, QQuickItem* context)
{
    if (!conversationActionsOffered())
        co_return;
    // Remembered before asking, to be compared with the holder's current controller once the
    // customer has answered.
    const QPointer<CustomerConversationsController> conversations = holder_.current();
    const std::weak_ptr<bool> alive = alive_;
    bool yes = false;
    // A confirmDelete_ function, when set, takes the place of the built-in dialog.
    if (confirmDelete_)
        yes = co_await confirmDelete_(context);
    else
        yes = co_await confirmConversationDelete(context);
    // alive is tested ahead of holder_, which is a member of this object. A holder that switched
    // controllers while the dialog was open cancels the deletion.
    if (!yes || alive.expired() || !conversations || conversations != holder_.current())
        co_return;
    co_await conversations->deleteConversation(id);
}

void CustomerBaseEditorState::deleteConversationNow(const QString& id, QQuickItem* context)
{
    detach(deleteConversation(id, context), QStringLiteral("deleting a conversation"));
}

void CustomerBaseEditorState::requestLines(const QString& path, int first, int last)
{
    // For "main.cpp", 3 and 7 this gives "main.cpp의 3–7번째 줄을 고쳐 주세요." and a line break, so typing
    // continues on a new line.
    requestLine(QStringLiteral("%1의 %2–%3번째 줄을 고쳐 주세요.\n").arg(path).arg(first).arg(last));
}

void CustomerBaseEditorState::requestLine(const QString& line)
{
    const QString before = composer_.text().trimmed();
    leaveModes();
    // Typed text is kept above the request with a blank line between: "색 변경" becomes "색 변경", an
    // empty line, then the request. An empty composer gets the request alone.
    suggest((before.isEmpty() ? QString() : before + QStringLiteral("\n\n")) + line);
    emit changed();
}

} // namespace varnel::customer_app
