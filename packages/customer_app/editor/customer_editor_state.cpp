/*
 * Keeps the editor page in step with the customer controller and with the conversations of the app
 * it shows. Changes arrive through workspaceChanged and threadsChanged, which bring the
 * conversations connection, the draft and the marks of the last edit or restore up to date and end
 * in rebuild. That refreshes the request models, the history, the preview and the source view
 * before it emits changed, and the getters then derive their answers from the new state. Requests,
 * restores, conversation actions and app switches run as coroutines, which check again after a
 * wait what they go on to touch.
 */
#include "customer_app/editor/customer_editor_state.h"

#include "base/async.h"
#include "base/iso_time.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/conversations/customer_conversation_rename_dialog.h"
#include "customer_app/conversations/customer_conversations_controller.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/shell/customer_workspace_shell.h"
#include "customer_app/source/customer_source_view.h"
#include "customer_app/views/customer_dialog_answer.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>

namespace varnel::customer_app {

const QString CustomerEditorState::deleteTitle = QStringLiteral("대화를 삭제할까요?");
const QString CustomerEditorState::switchTitle = QStringLiteral("다른 앱으로 이동할까요?");
const QString CustomerEditorState::priceFailedText = QStringLiteral("추가 실행 가격을 확인하지 못했어요. 다시 시도해 주세요.");

namespace {

// A missing key, or a text that is not a whole number, counts as 0: "12" gives 12 and "12.5" gives
// 0.
qint64 wholeNumber(const QMap<QString, QString>& status, const QString& key)
{
    bool ok = false;
    const qint64 value = status.value(key).toLongLong(&ok);
    return ok ? value : 0;
}

// QDateTime takes milliseconds, so the division drops the remaining microseconds: 1500999 becomes
// 1500.
QDateTime dateTimeOf(Timestamp at) { return QDateTime::fromMSecsSinceEpoch(epochMicros(at) / 1000); }

QVariant textOrNull(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }

// Addresses shown to the customer go without their "https://".
QString shownAddress(const QUrl& url)
{
    QString text = url.toString();
    // The 8 is the length of the prefix tested here; an address of another scheme stays whole.
    if (text.startsWith(QStringLiteral("https://")))
        text.remove(0, 8);
    return text;
}

// Shows the editor's question over `context`; a dismissal answers false.
QCoro::Task<bool> showEditorQuestion(QQuickItem* context, const CustomerEditorQuestion& question)
{
    const QVariantMap initial{{QStringLiteral("title"), question.title},
                              {QStringLiteral("text"), question.text},
                              {QStringLiteral("cancelLabel"), question.cancelLabel},
                              {QStringLiteral("actionLabel"), question.actionLabel},
                              {QStringLiteral("primary"), question.primary}};
    return askCustomerDialog(context, QStringLiteral("CustomerEditorDialog.qml"), initial, QStringLiteral("editor.dialog"));
}

} // namespace

// Reads the offer out of the status texts. The comparisons are exact, so only "true" makes it
// available and only "metered" makes it metered; a missing key gives false, 0 or an empty offer
// id.
CustomerExtraRunOffer customerExtraRunOffer(const QMap<QString, QString>& status)
{
    return CustomerExtraRunOffer{.available = status.value(QStringLiteral("executionAvailable")) == u"true",
                                 .credits = wholeNumber(status, QStringLiteral("executionCredits")),
                                 .metered = status.value(QStringLiteral("billingBasis")) == u"metered",
                                 .balance = wholeNumber(status, QStringLiteral("balance")),
                                 .offerId = status.value(QStringLiteral("id"))};
}

// Words the question for three cases: an offer that can run, one that is available but cannot run,
// which is put down to the balance, and one that is not available. Only the first gets an action
// label. A runnable metered offer of 30 credits has the label "최대 30크레딧으로 실행"; without metering
// the "최대 " is left out.
CustomerEditorQuestion customerExtraRunQuestion(const CustomerExtraRunOffer& offer, const std::optional<QUrl>& webOrigin)
{
    CustomerEditorQuestion question{.title = QStringLiteral("크레딧 추가 AI 실행"), .cancelLabel = QStringLiteral("돌아가기")};
    const QString credits = QString::number(offer.credits);
    if (offer.runnable()) {
        const QString reservation = offer.metered
                                        ? QStringLiteral("이번 추가 실행은 최대 ") + credits
                                              + QStringLiteral("크레딧을 예약하고, 실제 AI 사용량만 정산해요. 사용하지 않은 크레딧은 정산 후 돌려드려요. ")
                                        : QStringLiteral("이번 추가 실행에 ") + credits + QStringLiteral("크레딧을 사용해요. ");
        question.text = reservation + QStringLiteral("현재 잔액은 ") + QString::number(offer.balance)
                        + QStringLiteral("크레딧이에요. 실패하거나 취소하면 크레딧을 돌려드려요.");
        question.actionLabel = (offer.metered ? QStringLiteral("최대 ") : QString()) + credits + QStringLiteral("크레딧으로 실행");
        question.primary = true;
    } else if (offer.available) {
        // Without an address to name, the sentence simply starts at the order page.
        const QString where = webOrigin && !webOrigin->isEmpty() ? shownAddress(*webOrigin) + QStringLiteral("의 ") : QString();
        question.text = QStringLiteral("크레딧 잔액이 부족해요. ") + where + QStringLiteral("주문서에서 크레딧을 구매할 수 있어요.");
    } else {
        question.text = QStringLiteral("추가 AI 크레딧 상품을 준비하고 있어요.");
    }
    return question;
}

// Blanks around the composer's text go, while the line is kept as it is: " a " and "b" give "a",
// an empty line and "b". A composer holding only blanks counts as empty.
QString customerComposerWithLine(const QString& composer, const QString& line)
{
    const QString trimmed = composer.trimmed();
    return trimmed.isEmpty() ? line : trimmed + QStringLiteral("\n\n") + line;
}

// For "a.css", 3 and 7 the line reads "a.css의 3–7번째 줄을 고쳐 주세요." The line break at its end lets the
// customer go on typing below it, and customerComposerWithLine trims it away if another line is
// added first.
QString customerLineRequestText(const QString& composer, const QString& path, int first, int last)
{
    return customerComposerWithLine(composer, path + QStringLiteral("의 ") + QString::number(first) + QChar(0x2013)
                                                  + QString::number(last) + QStringLiteral("번째 줄을 고쳐 주세요.\n"));
}

// A hash instead of a counter needs no stored state: the same revision gives the same token again,
// also after a restore to it. No revision gives 0.
int customerPreviewReloadToken(const QString& revisionId)
{
    return revisionId.isEmpty() ? 0 : int(qHash(revisionId));
}

CustomerEditorState::CustomerEditorState(QObject* parent) : QObject(parent)
{
    // Text set by the code takes this path as well as typed text, so emptying the composer also
    // empties the stored draft of its conversation.
    connect(&composer_, &vexa_kit::TextEditingController::valueChanged, this, &CustomerEditorState::saveDraft);
}

CustomerEditorState::~CustomerEditorState()
{
    // Set first, because disposing of the conversations below may still call back into this
    // object, and threadsChanged and rebuild then return at once.
    disposed_ = true;
    disconnect(controllerListener_);
    if (conversations_) {
        conversations_->dispose();
        // Deleted from the event loop and not here, so a call of the conversations controller that
        // is still on the stack can finish.
        conversations_.release()->deleteLater();
    }
    // From here on the guards held by waiting coroutines report that this object is gone.
    lifetime_.end();
}

QObject* CustomerEditorState::controllerObject() const { return controller_; }

void CustomerEditorState::setControllerObject(QObject* controller) { setController(qobject_cast<CustomerController*>(controller)); }

// Moves the page to another controller, or to none. The listener on the old one is cut first, so
// that its changes no longer reach this page.
void CustomerEditorState::setController(CustomerController* controller)
{
    if (controller == controller_)
        return;
    disconnect(controllerListener_);
    controller_ = controller;
    if (controller)
        controllerListener_ = connect(controller, &CustomerController::changed, this, &CustomerEditorState::workspaceChanged);
    // The conversations must match the new controller before rebuild reads them.
    connectConversations();
    rebuild();
}

void CustomerEditorState::setSidebarCollapsed(bool collapsed)
{
    if (collapsed == sidebarCollapsed_)
        return;
    sidebarCollapsed_ = collapsed;
    rebuild();
}

void CustomerEditorState::setShell(QObject* shell)
{
    if (shell == shell_)
        return;
    shell_ = shell;
    // A shell of another type leaves the builder as it was.
    if (auto* workspace = qobject_cast<CustomerWorkspaceShell*>(shell))
        setPreviewBuilder(workspace->previewBuilder());
    emit changed();
}

void CustomerEditorState::setPreviewBuilder(PreviewBuilder builder)
{
    previewBuilder_ = std::move(builder);
    // Forgetting what was shown makes refreshPreview build the item anew, although the address and
    // the revision are the same.
    previewShown_.reset();
    refreshPreview();
}

void CustomerEditorState::placePreview(QQuickItem* slot)
{
    previewSlot_ = slot;
    // An item made for the earlier slot is a child of that slot, so a new one has to be made for
    // this one.
    previewShown_.reset();
    refreshPreview();
}

// Makes the preview item match the app's address and revision. It is replaced only when one of the
// two changes, since each rebuild comes through here and a running preview would otherwise start
// over.
void CustomerEditorState::refreshPreview()
{
    const QVariant address = previewUrl();
    std::optional<std::pair<QString, int>> wanted;
    if (!address.isNull())
        wanted = std::make_pair(address.toString(), reloadToken());
    // A wanted preview without an item, for want of a slot, a builder or a result, does not stop
    // here, so the next rebuild tries again.
    if (wanted == previewShown_ && (preview_ || !wanted))
        return;
    previewShown_ = wanted;
    if (preview_)
        preview_->deleteLater();
    // Cleared at once, as the old item lives on until the event loop deletes it and must not count
    // as the shown one.
    preview_.clear();
    if (!wanted || !previewBuilder_ || !previewSlot_)
        return;
    QQuickItem* made = previewBuilder_(wanted->first, wanted->second);
    if (!made)
        return;
    // Parented once made, so that entering the window is the scene change it builds its view on.
    made->setParent(previewSlot_);
    made->setParentItem(previewSlot_);
    QQuickItem* slot = previewSlot_;
    // The item has no layout of its own in the slot, so its size is copied now and at each change
    // of the slot's. With the item as the context, the connections end when it is destroyed.
    const auto fit = [made, slot] { made->setSize(slot->size()); };
    connect(slot, &QQuickItem::widthChanged, made, fit);
    connect(slot, &QQuickItem::heightChanged, made, fit);
    fit();
    preview_ = made;
}

void CustomerEditorState::setView(QQuickItem* view)
{
    if (view == view_)
        return;
    // The editor's questions and the rename dialog open over this item.
    view_ = view;
    emit changed();
}

void CustomerEditorState::setDeviceIndex(int index)
{
    if (index == deviceIndex_)
        return;
    deviceIndex_ = index;
    rebuild();
}

// Brings everything that is stored, not derived, up to date and then announces the change. The
// actions call it after changing a field, so that the page reads a consistent state.
void CustomerEditorState::rebuild()
{
    if (disposed_)
        return;
    // The saved requests keep their models by position, so a card that stays is not made again.
    const std::optional<CustomerConversation> shown = conversations_ ? conversations_->selected() : std::nullopt;
    const QList<CustomerConversationMessage> messages = shown ? shown->messages : QList<CustomerConversationMessage>();
    // The list follows the number of messages, also downwards: going from a conversation of five
    // messages to one of two drops the last three models, and the first two take the new messages.
    savedRequests_.resize(messages.size());
    const std::optional<CustomerProject> current = project();
    const bool errored = controller_ && controller_->errorText();
    const bool buildHere = controller_ && current && controller_->isEditing(current->id);
    const bool belongs = requestBelongsHere();
    const QString note = sharing() ? QStringLiteral("미리보기와 공유 중인 화면에 수정 내용을 반영했어요.")
                                   : QStringLiteral("수정 내용을 반영했어요. 미리보기에서 확인해 보세요.");
    for (qsizetype i = 0; i < messages.size(); ++i) {
        std::unique_ptr<CustomerSavedRequestModel>& model = savedRequests_[size_t(i)];
        if (!model)
            model = std::make_unique<CustomerSavedRequestModel>();
        const CustomerConversationMessage& message = messages[i];
        // A request's own status is hidden in two cases: while it is active in the build running
        // here, and after an error when it is the last message and has the words of the pending
        // instruction. With three messages and a failed request equal to the third, only the third
        // loses its status.
        bool showStatus = true;
        if (message.active() && buildHere && belongs)
            showStatus = false;
        else if (errored)
            showStatus = !(i == messages.size() - 1 && belongs && controller_->pendingInstruction() == message.instruction);
        model->setMessage(message);
        if (current)
            model->setProject(*current);
        model->setAppliedNote(note);
        model->setShowSteps(true);
        model->setShowStatus(showStatus);
    }
    // Without an app the history keeps the rows it had.
    if (current)
        history_.setProject(*current);
    // Ages are counted from the last rebuild; they do not move on by themselves between two.
    history_.setNow(clock_->now());
    history_.setShowRestore(true);
    refreshPreview();
    refreshSource();
    // Emitted last, so that whoever reads on this signal finds the models, the preview and the
    // source view already renewed.
    emit changed();
}

// Ties the page to the conversations of the controller's current app. It runs at each change of
// the controller, so it must do nothing while the app and the service stay the same; otherwise the
// selection and the drafts would be lost each time.
void CustomerEditorState::connectConversations()
{
    CustomerServerService* service = controller_ ? &controller_->service() : nullptr;
    const std::optional<CustomerProject> current = project();
    const std::optional<QString> id = current ? std::optional<QString>(current->id) : std::nullopt;
    if (id == connectedProjectId_ && service == connectedService_)
        return;
    // Text typed before any app was connected is kept, and the drafts later carry it into the
    // first conversation shown. Text written for one app does not go along to another.
    if (connectedProjectId_)
        setComposerText(QString());
    connectedProjectId_ = id;
    connectedService_ = service;
    if (conversations_) {
        conversations_->dispose();
        conversations_.release()->deleteLater();
    }
    drafts_.reset();
    lastRequest_.reset();
    lastRequestConversationId_.reset();
    // Taken here too, because setController gets here without passing through workspaceChanged; a
    // build already running is then noticed when it ends.
    wasEditing_ = controller_ && controller_->building();
    if (!id || !service)
        return;
    conversations_ = std::make_unique<CustomerConversationsController>(service, *id);
    connect(conversations_.get(), &CustomerConversationsController::changed, this, &CustomerEditorState::threadsChanged);
    // While this app is being built, the conversation of that build is the preferred one to show.
    const std::optional<QString> preferred = controller_->isEditing(*id) ? controller_->buildConversationId() : std::nullopt;
    detach(conversations_->refresh(preferred), QStringLiteral("loading the editor's conversations"));
}

// Hears each change of the controller. It compares the building state with the one remembered, and
// so finds the moment a build ends.
void CustomerEditorState::workspaceChanged()
{
    if (disposed_ || !controller_)
        return;
    const bool building = controller_->building();
    // A build that has just ended has left its result in the saved conversation, which is
    // therefore read again. Any other change does not reload.
    if (wasEditing_ && !building && conversations_)
        detach(conversations_->refresh(), QStringLiteral("refreshing the conversations after a build"));
    wasEditing_ = building;
    // The app may have changed along with the build, so the connection is checked before the page
    // is rebuilt.
    connectConversations();
    rebuild();
}

void CustomerEditorState::threadsChanged()
{
    if (disposed_)
        return;
    // The drafts answer only when another conversation, or none, is now shown. Other changes, such
    // as a new title, leave the composer and the marks alone.
    if (const std::optional<QString> shown = drafts_.follow(conversations_.get(), composer_.text())) {
        // The drafts have already moved on to the new conversation, so the save this sets off goes
        // into its entry and not into that of the conversation left.
        setComposerText(*shown);
        // These marks belong to the conversation that was shown. Without the restored revision the
        // notice is gone, and without the one before it nothing can be reapplied.
        restoredRevisionId_.reset();
        revisionBeforeRestore_.reset();
        justAppliedRevisionId_.reset();
    }
    rebuild();
}

void CustomerEditorState::saveDraft() { drafts_.save(conversations_.get(), composer_.text()); }

void CustomerEditorState::setComposerText(const QString& text)
{
    // Both positions are the end of the text, so typing goes on after it.
    composer_.setValue(text, int(text.size()), int(text.size()));
}

void CustomerEditorState::clearRestoreMarks()
{
    restoredRevisionId_.reset();
    restoreConversationId_.reset();
    restoredFromLabel_.reset();
    revisionBeforeRestore_.reset();
}

// An app without a conversations controller counts as idle. An error does not: after a failed load
// the composer stays locked until the error is gone, so no request goes out while the conversation
// is uncertain.
bool CustomerEditorState::conversationsIdle() const
{
    return !conversations_
           || (!conversations_->loading() && !conversations_->loadingConversation() && !conversations_->busy()
               && !conversations_->error());
}

std::optional<QString> CustomerEditorState::selectedId() const
{
    return conversations_ ? conversations_->selectedId() : std::nullopt;
}

std::optional<CustomerConversation> CustomerEditorState::findConversation(const QString& id) const
{
    if (!conversations_)
        return std::nullopt;
    for (const CustomerConversation& c : conversations_->conversations())
        if (c.id == id)
            return c;
    return std::nullopt;
}

// A set asker answers in place of the dialog, so the flows can run without a window.
QCoro::Task<bool> CustomerEditorState::ask(CustomerEditorQuestion question)
{
    if (asker_)
        return asker_(std::move(question));
    return showEditorQuestion(view_, question);
}

// ---- what the page shows ----

std::optional<CustomerProject> CustomerEditorState::project() const
{
    return controller_ ? controller_->project() : std::nullopt;
}

QString CustomerEditorState::projectId() const
{
    const std::optional<CustomerProject> current = project();
    return current ? current->id : QString();
}

QString CustomerEditorState::projectName() const
{
    const std::optional<CustomerProject> current = project();
    return current ? current->name : QString();
}

bool CustomerEditorState::canEdit() const { return controller_ && controller_->canEdit(); }

QString CustomerEditorState::toolbarStatus() const
{
    // The lock goes before sharing: an app that is shared but cannot be edited reads "수정 잠김".
    if (!canEdit())
        return QStringLiteral("수정 잠김");
    return sharing() ? QStringLiteral("미리보기 공유 중") : QStringLiteral("미리보기 중");
}

int CustomerEditorState::revisionCount() const
{
    const std::optional<CustomerProject> current = project();
    return current ? int(current->revisions.size()) : 0;
}

// The name is given only while the sidebar is collapsed; otherwise it is empty.
QString CustomerEditorState::toolbarAppName() const { return sidebarCollapsed_ ? projectName() : QString(); }

QVariantList CustomerEditorState::projects() const
{
    QVariantList list;
    if (controller_ && controller_->snapshot())
        for (const CustomerProject& p : controller_->snapshot()->projects)
            list << QVariantMap{{QStringLiteral("id"), p.id}, {QStringLiteral("name"), p.name}};
    return list;
}

QVariantList CustomerEditorState::sidebarItems() const
{
    QVariantList items;
    if (!conversations_) {
        const std::optional<CustomerRevision> revision = currentRevision();
        items << QVariantMap{{QStringLiteral("id"), QStringLiteral("current")},
                             {QStringLiteral("title"), revision ? revision->label : QStringLiteral("새 대화")},
                             {QStringLiteral("updatedAt"), dateTimeOf(revision ? revision->createdAt : clock_->now())},
                             {QStringLiteral("pinned"), false}};
        return items;
    }
    for (const CustomerConversation& c : conversations_->conversations())
        items << QVariantMap{{QStringLiteral("id"), c.id},
                             {QStringLiteral("title"), c.title},
                             {QStringLiteral("updatedAt"), dateTimeOf(c.updatedAt)},
                             {QStringLiteral("pinned"), c.pinned}};
    return items;
}

QVariant CustomerEditorState::sidebarSelectedId() const
{
    return conversations_ ? textOrNull(conversations_->selectedId()) : QVariant(QStringLiteral("current"));
}

QVariantList CustomerEditorState::pinnedIds() const
{
    QVariantList ids;
    if (conversations_)
        for (const CustomerConversation& c : conversations_->conversations())
            if (c.pinned)
                ids << c.id;
    return ids;
}

// Joins the conversations marked active with the one the controller is building in, which may not
// be marked yet. An id can come from both and then stands twice, so the list serves as a set and
// not as a count.
QVariantList CustomerEditorState::activeIds() const
{
    QVariantList ids;
    if (conversations_)
        for (const CustomerConversation& c : conversations_->conversations())
            if (c.active)
                ids << c.id;
    const QString current = projectId();
    if (controller_ && !current.isEmpty() && controller_->isEditing(current) && controller_->buildConversationId())
        ids << *controller_->buildConversationId();
    return ids;
}

bool CustomerEditorState::conversationActionsOffered() const { return conversations_ && !conversations_->busy(); }

bool CustomerEditorState::loadingShown() const
{
    return conversations_ && (conversations_->loading() || conversations_->loadingConversation());
}

QVariant CustomerEditorState::conversationsError() const
{
    return conversations_ ? textOrNull(conversations_->error()) : QVariant();
}

// The models stay owned by this object; the list only lends them.
QList<QObject*> CustomerEditorState::savedRequests() const
{
    QList<QObject*> list;
    for (const std::unique_ptr<CustomerSavedRequestModel>& model : savedRequests_)
        list << model.get();
    return list;
}

bool CustomerEditorState::rewriteOffered() const { return controller_ && !controller_->busy() && !controller_->browsing(); }

// Tells whether the controller's request was made in the conversation shown. Without conversations
// there is nothing to tell apart, so it was; with them, a request that has no conversation id
// belongs to none of them.
bool CustomerEditorState::requestBelongsHere() const
{
    if (!conversations_)
        return true;
    return controller_ && controller_->buildConversationId() && controller_->buildConversationId() == conversations_->selectedId();
}

// Needs both the app and the conversation to match. With a build in conversation A and B selected
// this is false, and buildOfOtherRuns is true even though the app is the same.
bool CustomerEditorState::editingHere() const
{
    const QString current = projectId();
    return controller_ && !current.isEmpty() && controller_->isEditing(current) && requestBelongsHere();
}

bool CustomerEditorState::buildOfOtherRuns() const { return controller_ && controller_->building() && !editingHere(); }

// The request text shown apart from the saved ones, from sending until the conversation holds it.
// The controller's own pending instruction comes first; the text remembered by edit fills in when
// there is none.
QVariant CustomerEditorState::pendingRequest() const
{
    if (!controller_)
        return {};
    std::optional<QString> text;
    if (requestBelongsHere() && !buildOfOtherRuns())
        text = controller_->pendingInstruction();
    // Two absent ids are equal as well, so this also holds while no conversation is selected.
    if (!text && (!conversations_ || lastRequestConversationId_ == conversations_->selectedId()))
        text = lastRequest_;
    if (!text)
        return {};
    // Example: the last saved request is a finished "A" and the customer sends "A" again. While
    // the build runs and that message is not active, the new "A" is shown; once the saved
    // conversation ends with an active "A", it is hidden, so the words do not stand twice.
    const std::optional<CustomerConversation> shown = conversations_ ? conversations_->selected() : std::nullopt;
    if (shown && !shown->messages.isEmpty() && shown->messages.last().instruction == *text) {
        // The saved request shows it already, unless it is an older request with the same words.
        if (!(controller_->building() && !shown->messages.last().active()))
            return {};
    }
    return *text;
}

QVariant CustomerEditorState::hint() const
{
    // The hint gives way to anything more pressing: an error, a restore, a running build or a
    // locked app. Further down, a conversation that already has requests needs none either.
    if (!controller_ || controller_->errorText() || restoredRevisionId_ || controller_->building() || !canEdit())
        return {};
    const std::optional<CustomerConversation> shown = conversations_ ? conversations_->selected() : std::nullopt;
    if (shown && !shown->messages.isEmpty())
        return {};
    return justAppliedRevisionId_ ? QStringLiteral("수정 내용을 반영했어요. 미리보기에서 확인해 보세요.")
                                  : QStringLiteral("바꾸고 싶은 내용을 말해 주세요. 미리보기에서 확인할 수 있어요.");
}

QVariant CustomerEditorState::fallbackRevisionLabel() const
{
    if (conversations_)
        return {};
    const std::optional<CustomerRevision> revision = currentRevision();
    return revision ? QVariant(revision->label) : QVariant();
}

// Gives none when the current id is not in the list, so callers must be ready for an app without a
// current revision.
std::optional<CustomerRevision> CustomerEditorState::currentRevision() const
{
    const std::optional<CustomerProject> current = project();
    if (!current)
        return std::nullopt;
    for (const CustomerRevision& r : current->revisions)
        if (r.id == current->currentRevisionId)
            return r;
    return std::nullopt;
}

// Needs the right to share, an address and an expiry still ahead. It is judged by the clock at
// each call, and nothing here announces the moment the link runs out.
bool CustomerEditorState::sharing() const
{
    const std::optional<CustomerProject> current = project();
    return controller_ && controller_->canShare() && current && current->shareUrl && current->shareExpiresAt
           && *current->shareExpiresAt > clock_->now();
}

// The error is shown only in the conversation whose request failed, so moving to another one hides
// it there.
QVariant CustomerEditorState::failureMessage() const
{
    if (!controller_ || !controller_->errorText() || !requestBelongsHere())
        return {};
    return *controller_->errorText() + QStringLiteral("\n미리보기는 그대로예요.");
}

bool CustomerEditorState::retryEnabled() const
{
    // The pending instruction is part of the condition because retry takes its value without
    // testing again.
    return controller_ && !controller_->busy() && canEdit() && controller_->pendingInstruction();
}

bool CustomerEditorState::rephraseEnabled() const { return controller_ && !controller_->busy() && canEdit(); }

bool CustomerEditorState::composerEnabled() const
{
    // canEdit is false without a controller, which is why it must stand before the calls on the
    // controller.
    return canEdit() && !controller_->busy() && !extraRunPending_ && conversationsIdle();
}

QString CustomerEditorState::composerHint() const
{
    if (editingHere())
        return QStringLiteral("고치는 동안은 기다려 주세요 · 다른 화면으로 가도 돼요");
    if (buildOfOtherRuns())
        return QStringLiteral("다른 앱 작업이 끝나면 고칠 수 있어요");
    return QStringLiteral("무엇을 바꿀까요?");
}

// The order matters: a running build hides an older failure, and a failure hides the mark of an
// applied edit.
QVariant CustomerEditorState::statusLabel() const
{
    if (editingHere())
        return QStringLiteral("고치는 중…");
    if (failed())
        return QStringLiteral("바뀐 것 없음 · 이전 화면 그대로");
    // The mark holds only while its revision is the current one, so it lapses by itself once
    // another revision takes over.
    const std::optional<CustomerProject> current = project();
    if (current && justAppliedRevisionId_ == current->currentRevisionId)
        return QStringLiteral("방금 반영됐어요");
    return {};
}

bool CustomerEditorState::failed() const { return controller_ && controller_->errorText(); }

// A null value means that there is no preview, and refreshPreview then removes the item.
QVariant CustomerEditorState::previewUrl() const
{
    const std::optional<CustomerProject> current = project();
    return current && current->previewUrl ? QVariant(current->previewUrl->toString()) : QVariant();
}

int CustomerEditorState::reloadToken() const
{
    const std::optional<CustomerProject> current = project();
    return customerPreviewReloadToken(current ? current->currentRevisionId : QString());
}

// ---- sending ----

QCoro::Task<void> CustomerEditorState::edit(QString text, std::optional<QString> creditOfferId, std::optional<qint64> maxCredits)
{
    // Sends one request: makes a conversation if none is selected, moves the text from the
    // composer to the last request, waits for the edit and then marks what was applied. The
    // controller is held weakly, as it may be destroyed during a wait.
    const QPointer<CustomerController> controller = controller_;
    const QString trimmed = text.trimmed();
    if (!controller || !controller->canEdit() || controller->busy() || !conversationsIdle() || trimmed.isEmpty())
        co_return;
    const std::optional<CustomerProject> started = controller->project();
    if (!started)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    // The guard must be asked first: once it says no, this object is gone and disposed_ may no
    // longer be read.
    const auto shown = [this, &guard] { return guard.alive() && !disposed_; };
    const QString projectAtStart = started->id;
    const QString revisionAtStart = started->currentRevisionId;
    // selectConversation raises this number, so a choice made while the new conversation is being
    // created is noticed.
    const quint64 generation = selectionGeneration_;
    const QPointer<CustomerConversationsController> conversations = conversations_.get();

    // The request is given up if the page, the app, the conversations or the customer's choice
    // changed during the creation. Otherwise the text could end up in a conversation it was not
    // written for.
    if (conversations && !conversations->selectedId()) {
        const bool made = co_await conversations->create();
        if (!made || !shown() || !controller || projectId() != projectAtStart || conversations_.get() != conversations
            || selectionGeneration_ != generation)
            co_return;
    }
    // Read after the creation, which may have selected the new conversation; the id is then fixed
    // for the rest of the request.
    const std::optional<QString> conversationId = conversations ? conversations->selectedId() : std::nullopt;
    if (conversations && (!conversationId || !conversationsIdle()))
        co_return;

    // Emptied only now that all checks have passed, so a request given up above does not clear the
    // composer. The saved draft is emptied with it.
    setComposerText(QString());
    lastRequest_ = trimmed;
    lastRequestConversationId_ = conversationId;
    // A new request ends the offer to reapply what an earlier restore took away.
    clearRestoreMarks();
    justAppliedRevisionId_.reset();
    rebuild();

    // The outcome is not taken from the returned value but from the controller's error text and
    // the current revision, read below.
    const bool succeeded = co_await controller->edit(text, conversationId, creditOfferId, maxCredits);
    Q_UNUSED(succeeded);
    if (!shown() || !controller || projectId() != projectAtStart)
        co_return;
    // Skipped when another app was connected meanwhile, as these conversations are then no longer
    // the page's.
    if (conversations && conversations_.get() == conversations) {
        co_await conversations->refresh();
        if (!shown() || !controller || conversations_.get() != conversations)
            co_return;
        // On an error the last request is kept, since pendingRequest and rephrase fall back on it
        // when the controller has no pending instruction.
        if (!conversations->error() && !controller->errorText()) {
            lastRequest_.reset();
            rebuild();
        }
    }
    const std::optional<CustomerProject> now = controller->project();
    // An edit counts as applied only if the revision moved and its conversation is still selected:
    // going from r3 to r4 marks r4, while an edit that leaves r3 in place marks nothing.
    if (!controller->errorText() && now && now->currentRevisionId != revisionAtStart && selectedId() == conversationId) {
        justAppliedRevisionId_ = now->currentRevisionId;
        rebuild();
    }
}

QCoro::Task<void> CustomerEditorState::extraEdit()
{
    const QPointer<CustomerController> controller = controller_;
    // The text is taken once, so the request sent after the question is the one the price was
    // asked for.
    const QString text = composer_.text().trimmed();
    if (extraRunPending_ || !controller || !controller->canEdit() || controller->busy() || text.isEmpty())
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    const auto shown = [this, &guard] { return guard.alive() && !disposed_; };
    const QString projectAtStart = projectId();
    const std::optional<QString> conversationAtStart = selectedId();
    // Asked after the price has come and again after the answer, as the customer may have moved to
    // another app or conversation in either wait.
    const auto unchanged = [&] { return shown() && controller && projectId() == projectAtStart && selectedId() == conversationAtStart; };
    // Locks the composer and turns away a second extra run until the end of this one. edit does
    // not look at this flag, so it can still be called from below.
    extraRunPending_ = true;
    rebuild();

    bool failed = false;
    try {
        const QMap<QString, QString> status = co_await controller->service().creditStatus();
        if (unchanged()) {
            const CustomerExtraRunOffer offer = customerExtraRunOffer(status);
            const CustomerEditorQuestion question = customerExtraRunQuestion(offer, controller->service().webOrigin());
            const bool answer = co_await ask(question);
            // The other two questions have nothing to run, so a positive answer to them must not
            // start an edit.
            if (answer && offer.runnable() && unchanged()) {
                const QString offerId = offer.offerId;
                const qint64 credits = offer.credits;
                // The credits named in the question go along as the most this run may use.
                co_await edit(text, offerId, credits);
            }
        }
    } catch (...) {
        // Only noted here, because C++ allows no co_await inside a catch handler; the notice
        // follows below.
        failed = true;
    }
    if (failed && shown()) {
        const CustomerEditorQuestion notice{.title = priceFailedText, .cancelLabel = QStringLiteral("확인")};
        try {
            co_await ask(notice);
        } catch (...) {
        }
    }
    // Reached after a refusal and after an error alike, so the composer does not stay locked.
    if (shown()) {
        extraRunPending_ = false;
        rebuild();
    }
}

void CustomerEditorState::send() { detach(edit(composer_.text()), QStringLiteral("sending an edit request")); }

void CustomerEditorState::extraRun() { detach(extraEdit(), QStringLiteral("an extra AI run")); }

void CustomerEditorState::retry()
{
    // The same condition that enables the button is tested again, as the state may have changed
    // before the call arrives; it also makes the dereference below valid.
    if (!retryEnabled())
        return;
    detach(edit(*controller_->pendingInstruction()), QStringLiteral("sending an edit request again"));
}

void CustomerEditorState::rephrase()
{
    if (!rephraseEnabled())
        return;
    // The text is read before the error is cleared, so it does not depend on what clearing leaves
    // behind. The last request stands in when the controller has none.
    setComposerText(controller_->pendingInstruction().value_or(lastRequest_.value_or(QString())));
    controller_->clearError();
    composerFocus_.requestFocus();
}

void CustomerEditorState::rewrite(const QString& instruction)
{
    if (!rewriteOffered())
        return;
    setComposerText(instruction);
    composerFocus_.requestFocus();
}

void CustomerEditorState::stop()
{
    if (controller_)
        detach(controller_->stop(), QStringLiteral("stopping the build"));
}

void CustomerEditorState::reloadConversations()
{
    if (conversations_)
        detach(conversations_->refresh(), QStringLiteral("reloading the conversations"));
}

// ---- conversation actions ----

QCoro::Task<void> CustomerEditorState::newConversation()
{
    // This also ensures that there is a conversations controller to call.
    if (!conversationActionsOffered())
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    const bool made = co_await conversations_->create();
    // If the creation fails, the view mode stays and the focus does not move.
    if (!made || !guard.alive() || disposed_)
        co_return;
    previewOnly_ = false;
    codeOpen_ = false;
    rebuild();
    composerFocus_.requestFocus();
}

void CustomerEditorState::selectConversation(const QString& id)
{
    // Raised even when the same conversation is chosen again; an edit still waiting for its new
    // conversation then gives up.
    ++selectionGeneration_;
    previewOnly_ = false;
    codeOpen_ = false;
    rebuild();
    if (conversations_)
        detach(conversations_->select(id), QStringLiteral("showing a conversation"));
}

QCoro::Task<void> CustomerEditorState::renameConversation(QString id)
{
    const std::optional<CustomerConversation> found = findConversation(id);
    if (!found || !conversationActionsOffered())
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    // Held weakly and compared after the dialog: while it is open the app may change, and the id
    // would then be looked for among another app's conversations.
    const QPointer<CustomerConversationsController> conversations = conversations_.get();
    const QString current = found->title;
    std::optional<QString> title;
    if (renamer_) {
        std::optional<QString> typed = co_await renamer_(current);
        title = std::move(typed);
    } else {
        std::optional<QString> typed = co_await showCustomerConversationRenameDialog(view_, current);
        title = std::move(typed);
    }
    // No title means that the dialog was dismissed, and the name stays.
    if (!title || !guard.alive() || disposed_ || !conversations || conversations_.get() != conversations)
        co_return;
    const QString chosen = *title;
    co_await conversations->rename(id, chosen);
}

QCoro::Task<void> CustomerEditorState::togglePin(QString id)
{
    const std::optional<CustomerConversation> found = findConversation(id);
    if (!found || !conversationActionsOffered())
        co_return;
    // The new value is fixed before the wait, from the state the customer saw.
    const bool pinned = !found->pinned;
    co_await conversations_->pin(id, pinned);
}

QCoro::Task<void> CustomerEditorState::deleteConversation(QString id)
{
    if (!conversationActionsOffered())
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    const QPointer<CustomerConversationsController> conversations = conversations_.get();
    const CustomerEditorQuestion question{.title = deleteTitle,
                                          .text = QStringLiteral("대화 목록에서 사라져요. 만들어진 앱과 버전은 그대로 남아요."),
                                          .cancelLabel = QStringLiteral("취소"),
                                          .actionLabel = QStringLiteral("삭제")};
    // The question may stay open for long, so the page and the conversations are checked again
    // before anything is deleted.
    const bool answer = co_await ask(question);
    if (!answer || !guard.alive() || disposed_ || !conversations || conversations_.get() != conversations)
        co_return;
    co_await conversations->deleteConversation(id);
}

void CustomerEditorState::startNewConversation() { detach(newConversation(), QStringLiteral("starting a conversation")); }

void CustomerEditorState::choose(const QString& id)
{
    if (!conversations_) {
        // The one stand-in item of an app without conversations only leaves preview mode.
        previewOnly_ = false;
        rebuild();
        return;
    }
    selectConversation(id);
}

void CustomerEditorState::askRename(const QString& id) { detach(renameConversation(id), QStringLiteral("renaming a conversation")); }

void CustomerEditorState::pinToggle(const QString& id) { detach(togglePin(id), QStringLiteral("pinning a conversation")); }

void CustomerEditorState::askDelete(const QString& id) { detach(deleteConversation(id), QStringLiteral("deleting a conversation")); }

// ---- restoring ----

bool CustomerEditorState::restoreOffered() const { return controller_ && controller_->canRestore() && !controller_->busy(); }

// The notice stays with the conversation the restore was asked in; without conversations any
// restore belongs here.
bool CustomerEditorState::restoreBelongsHere() const
{
    if (!restoredRevisionId_)
        return false;
    return !conversations_ || restoreConversationId_ == conversations_->selectedId();
}

bool CustomerEditorState::restoreNoticeShown() const
{
    return restoreBelongsHere() && controller_ && !controller_->errorText() && !controller_->building();
}

// With the label "빨간 버튼" the title reads "‘빨간 버튼’ 이전으로 되돌렸어요"; the label is that of the revision
// left, not of the one restored.
QString CustomerEditorState::restoreNoticeTitle() const
{
    if (!restoredFromLabel_)
        return QStringLiteral("이전 버전으로 되돌렸어요");
    return QChar(0x2018) + *restoredFromLabel_ + QChar(0x2019) + QStringLiteral(" 이전으로 되돌렸어요");
}

QString CustomerEditorState::restoreNoticeMessage() const
{
    return sharing() ? QStringLiteral("미리보기와 공유 중인 화면이 함께 돌아갔어요.") : QStringLiteral("미리보기도 함께 돌아갔어요.");
}

bool CustomerEditorState::reapplyEnabled() const { return restoreOffered() && revisionBeforeRestore_.has_value(); }

QCoro::Task<void> CustomerEditorState::restore(QString revisionId)
{
    const QPointer<CustomerController> controller = controller_;
    if (!restoreOffered())
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    const QString projectAtStart = projectId();
    // The revision and its label are noted before the wait, because afterwards the restored one is
    // current and the one left could no longer be told.
    const std::optional<CustomerProject> started = project();
    const QString revisionAtStart = started ? started->currentRevisionId : QString();
    const std::optional<CustomerRevision> before = currentRevision();
    const std::optional<QString> labelAtStart = before ? std::optional<QString>(before->label) : std::nullopt;
    const std::optional<QString> conversationAtStart = selectedId();
    co_await controller->restoreRevision(revisionId);
    if (!guard.alive() || disposed_ || !controller || projectId() != projectAtStart || controller->errorText())
        co_return;
    // The absence of an error is not enough: the notice appears only if the wanted revision really
    // is the current one.
    const std::optional<CustomerProject> now = project();
    if (!now || now->currentRevisionId != revisionId)
        co_return;
    // Restoring r3 while r5 is current stores r3 as restored and r5 as the one to go back to, with
    // r5's label for the notice.
    restoredRevisionId_ = revisionId;
    restoreConversationId_ = conversationAtStart;
    restoredFromLabel_ = labelAtStart;
    revisionBeforeRestore_ = revisionAtStart;
    justAppliedRevisionId_.reset();
    rebuild();
}

QCoro::Task<void> CustomerEditorState::reapplyRestored()
{
    const QPointer<CustomerController> controller = controller_;
    if (!reapplyEnabled())
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    const QString projectAtStart = projectId();
    // Copied before the wait, as a change of conversation meanwhile clears the mark it comes from.
    const QString revision = *revisionBeforeRestore_;
    co_await controller->restoreRevision(revision);
    if (!guard.alive() || disposed_ || !controller || projectId() != projectAtStart || controller->errorText())
        co_return;
    const std::optional<CustomerProject> now = project();
    if (!now || now->currentRevisionId != revision)
        co_return;
    // The restore is undone, so its notice goes and the revision brought back is marked as just
    // applied instead.
    clearRestoreMarks();
    justAppliedRevisionId_ = revision;
    rebuild();
}

void CustomerEditorState::restoreTo(const QString& revisionId) { detach(restore(revisionId), QStringLiteral("restoring a revision")); }

void CustomerEditorState::reapply() { detach(reapplyRestored(), QStringLiteral("reapplying a revision")); }

// ---- switching apps ----

QCoro::Task<void> CustomerEditorState::switchProject(QString id)
{
    const QPointer<CustomerController> controller = controller_;
    // The flag keeps a second switch from starting while the question of the first is still open.
    if (switchingProject_ || !controller || !controller->snapshot() || id == projectId())
        co_return;
    const QList<CustomerProject>& known = controller->snapshot()->projects;
    if (std::none_of(known.cbegin(), known.cend(), [&](const CustomerProject& p) { return p.id == id; }))
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    const auto shown = [this, &guard] { return guard.alive() && !disposed_; };
    // The app, the account and the service are noted now and compared after the question, since
    // the customer may have signed in differently or moved on by then.
    const QString projectAtStart = projectId();
    const QString email = controller->snapshot()->account.email;
    CustomerServerService* service = &controller->service();
    switchingProject_ = true;
    rebuild();

    bool go = true;
    try {
        if (!composer_.text().trimmed().isEmpty()) {
            const CustomerEditorQuestion question{.title = switchTitle,
                                                  .text = QStringLiteral("아직 보내지 않은 내용이 있어요. 이동하면 이 입력 내용은 지워져요."),
                                                  .cancelLabel = QStringLiteral("취소"),
                                                  .actionLabel = QStringLiteral("이동"),
                                                  .primary = true};
            go = co_await ask(question);
        }
    } catch (...) {
        // A question that could not be asked counts as a refusal, so unsent text is not given up
        // without consent.
        go = false;
    }
    // Looks the app up in the present snapshot, as it may have been removed while the question was
    // open.
    const auto stillThere = [&] {
        if (!controller || !controller->snapshot())
            return false;
        const QList<CustomerProject>& projects = controller->snapshot()->projects;
        return std::any_of(projects.cbegin(), projects.cend(), [&](const CustomerProject& p) { return p.id == id; });
    };
    if (go && shown() && controller_ == controller && &controller->service() == service && stillThere()
        && controller->snapshot()->account.email == email && projectId() == projectAtStart)
        controller->openProject(id);
    // Tested again after openProject, which may itself have led to this page being closed.
    if (shown()) {
        switchingProject_ = false;
        rebuild();
    }
}

void CustomerEditorState::askSwitch(const QString& id) { detach(switchProject(id), QStringLiteral("switching apps")); }

// ---- view modes and pages ----

void CustomerEditorState::setMode(bool previewOnly)
{
    // Code mode is left whichever of the two views is chosen.
    codeOpen_ = false;
    previewOnly_ = previewOnly;
    rebuild();
}

void CustomerEditorState::openCode()
{
    codeOpen_ = true;
    // Unlike codeOpen_, this stays set when code mode is left, so the source view is made at the
    // first opening and kept for the next.
    sourceOpened_ = true;
    rebuild();
}

void CustomerEditorState::toggleHistory()
{
    historyOpen_ = !historyOpen_;
    rebuild();
}

void CustomerEditorState::closeHistory()
{
    historyOpen_ = false;
    rebuild();
}

void CustomerEditorState::openShare()
{
    if (controller_)
        controller_->navigate(CustomerPage::share);
}

void CustomerEditorState::openApps()
{
    if (controller_)
        controller_->navigate(CustomerPage::apps);
}

void CustomerEditorState::openHome()
{
    if (controller_)
        controller_->navigate(CustomerPage::home);
}

void CustomerEditorState::lineRequest(const QString& path, int first, int last)
{
    // Over an empty composer the text is the request line alone.
    appendRequestLine(customerLineRequestText(QString(), path, first, last));
}

// Takes a request line from the source view. Code and preview modes are left so that the composer
// is in view, and the focus moves only after the page has been rebuilt.
void CustomerEditorState::appendRequestLine(const QString& line)
{
    setComposerText(customerComposerWithLine(composer_.text(), line));
    previewOnly_ = false;
    codeOpen_ = false;
    rebuild();
    composerFocus_.requestFocus();
}

bool CustomerEditorState::codeOffered() const { return controller_ && controller_->snapshot() && hasProject(); }

void CustomerEditorState::placeSource(QQuickItem* slot)
{
    sourceSlot_ = slot;
    // An empty key matches no app, so the view is made again inside the new slot.
    sourceShown_.clear();
    refreshSource();
}

void CustomerEditorState::refreshSource()
{
    // No view is made until code mode has been opened once, which spares customers who never look
    // at the code the loading.
    if (!sourceOpened_ || !sourceSlot_ || !controller_)
        return;
    const std::optional<CustomerProject> current = project();
    if (!current)
        return;
    // A new revision gives a fresh view; until then the one made stays, hidden outside code mode.
    const QString key = current->id + QLatin1Char(':') + current->currentRevisionId;
    // For app "a" at revision "r4" the key is "a:r4"; an edit that leads to r5 changes it and so
    // replaces the view.
    if (key == sourceShown_ && source_)
        return;
    // Without an engine the key is left unchanged, so a later rebuild tries again.
    QQmlEngine* engine = qmlEngine(sourceSlot_);
    if (!engine)
        return;
    sourceShown_ = key;
    // The old view may be the one whose request line led here through appendRequestLine and
    // rebuild, so it is deleted only after that call has returned.
    if (source_)
        source_->deleteLater();
    // The view keeps this callback; with a weak pointer, a line asked for after this object is
    // gone does nothing.
    const QPointer<CustomerEditorState> self = this;
    source_ = makeCustomerSourceView(*engine,
                                     CustomerSourceViewInputs{.service = &controller_->service(),
                                                              .projectId = current->id,
                                                              .revisionId = current->currentRevisionId,
                                                              .ask = [self](const QString& line) {
                                                                  if (self)
                                                                      self->appendRequestLine(line);
                                                              }},
                                     sourceSlot_);
}

} // namespace varnel::customer_app
