/*
 * Keeps what the base editor shows in step with the customer controller and the current
 * conversations controller. A controller change runs follow(), which points the conversations
 * holder at the shown app and refreshes the patience timer, the preview item and the saved request
 * models before emitting changed. A holder change runs followConversations(), which exchanges the
 * draft and refreshes the request models. The getters work out phases, texts and flags when asked,
 * so the changed signal is what tells readers to ask again. pagePhase() speaks for the app,
 * shownPhase() for the selected conversation.
 */
#include "customer_app/editor/customer_base_editor_state.h"

#include "customer_app/controller/customer_controller.h"
#include "customer_app/data/customer_server_service.h"

#include <QDateTime>

namespace varnel::customer_app {

namespace {

// Microseconds become milliseconds by integer division, so 1,500,900 gives 1,500 and the rest is
// dropped.
QDateTime dateOf(Timestamp at) { return QDateTime::fromMSecsSinceEpoch(epochMicros(at) / 1000, Qt::UTC); }

// Messages of kind "base" are the app's own start and never shown.
bool visible(const CustomerConversationMessage& message) { return message.kind != u"base"; }

bool customizeAtRest(const CustomerConversationMessage& message)
{
    // A customize message that neither succeeded nor is active does not qualify, so
    // refreshSavedRequests keeps it in the list.
    return message.kind == u"customize" && (message.state == u"succeeded" || message.active());
}

} // namespace

CustomerBaseEditorState::CustomerBaseEditorState(CustomerBaseEditorInputs inputs, QObject* parent)
    : QObject(parent), controller_(inputs.controller), previewBuilder_(std::move(inputs.previewBuilder)),
      clock_(inputs.clock ? inputs.clock : &SystemClock::instance()),
      patience_(inputs.timers ? inputs.timers : &RealTimerSource::instance())
{
    // Connected before the first follow() below, so a holder change raised during that call is
    // already heard.
    connect(&holder_, &CustomerConversationsHolder::changed, this, &CustomerBaseEditorState::followConversations);
    // Saves the text as it changes, under the conversations controller that is current at that
    // moment.
    connect(&composer_, &vexa_kit::TextEditingController::valueChanged, this,
            [this] { drafts_.save(holder_.current(), composer_.text()); });
    if (controller_)
        connect(controller_, &CustomerController::changed, this, &CustomerBaseEditorState::follow);
    // The controller signals only later changes, so its present state has to be read once here.
    follow();
}

CustomerBaseEditorState::~CustomerBaseEditorState()
{
    *alive_ = false;
    // The timer's callback captures this object, so it must not fire after destruction.
    patience_.cancel();
    // Removes the preview while this object's members still exist, ahead of the QObject base
    // deleting its children. The tracked pointer is null if the item is already gone.
    if (previewItem_)
        delete previewItem_.data();
}

// ---- following the controller ----

void CustomerBaseEditorState::follow()
{
    // Called for controller changes and once at construction. The holder is updated first because
    // the saved requests are read from its current controller, and changed comes last so readers
    // find every part refreshed.
    const std::optional<CustomerProject> shown = app();
    useCustomerConversations(holder_, controller_, shown ? std::optional<QString>(shown->id) : std::nullopt);
    // With no app to show, the history receives an empty project instead of keeping the previous
    // one.
    history_.setProject(shown.value_or(CustomerProject{}));
    history_.setNow(clock_->now());
    keepPatience();
    keepPreview();
    refreshSavedRequests();
    emit changed();
}

void CustomerBaseEditorState::followConversations()
{
    CustomerConversationsController* conversations = holder_.current();
    if (!conversations)
        drafts_.reset();
    // A returned text replaces the composer's content; no value leaves what is typed alone.
    if (const std::optional<QString> text = drafts_.follow(conversations, composer_.text()))
        composer_.setText(*text);
    refreshSavedRequests();
    emit changed();
}

void CustomerBaseEditorState::keepPatience()
{
    const CustomerBasePhaseInputs inputs = phaseInputs();
    // The pair says whether there is an app and whether the page has opened. Repeated controller
    // changes with the same pair return below, so they do not restart a running wait.
    const std::pair<bool, bool> now{inputs.hasApp, customerBaseOpened(inputs)};
    if (patienceFor_ == now)
        return;
    patienceFor_ = now;
    patience_.cancel();
    // Waits only while an app exists but its preview holds the page: (true, false) starts the
    // timer, and a later (true, true) has just cancelled it.
    if (now.first && !now.second)
        patience_.start(previewPatience, false, [this] {
            // Running out of patience counts as loaded, so a preview that never reports cannot
            // hold the page in opening. The nested call then records the new pair.
            previewLoaded_ = true;
            keepPatience();
            emit changed();
        });
}

void CustomerBaseEditorState::hearPreviewLoaded(const QString& address)
{
    // Only a load of the app's own preview address counts. The base preview, which previewUrl()
    // can offer when the app has none of its own, does not open the page this way.
    const std::optional<CustomerProject> shown = app();
    if (previewLoaded_ || !shown || !shown->previewUrl || shown->previewUrl->toString() != address)
        return;
    previewLoaded_ = true;
    keepPatience();
    emit changed();
}

void CustomerBaseEditorState::keepPreview()
{
    // Without a builder there is no address either, which removes an existing item below.
    const std::optional<QString> url = previewBuilder_ ? previewUrl() : std::nullopt;
    const int token = revisionToken();
    // Same address and token: nothing to do. Same address, new token: reload in place if the item
    // has a reloadToken property. In other cases the item is replaced.
    if (previewItem_ && url == previewItemUrl_) {
        if (token == previewItemToken_)
            return;
        // The same page at a new revision reloads in place, so the stage keeps its view.
        if (previewItem_->metaObject()->indexOfProperty("reloadToken") >= 0) {
            previewItem_->setProperty("reloadToken", token);
            previewItemToken_ = token;
            return;
        }
    }
    // deleteLater lets the event loop remove the old item after current handlers have returned;
    // clearing the pointer right away keeps it from being used until then.
    if (previewItem_)
        previewItem_->deleteLater();
    previewItem_.clear();
    previewItemUrl_ = url;
    previewItemToken_ = token;
    if (!url)
        return;
    QQuickItem* made = previewBuilder_(*url, token);
    // A null result leaves previewItem_ empty, so the next follow() asks the builder again.
    if (!made)
        return;
    // Makes this state the owner of the item's lifetime; this is the QObject parent, not the
    // visual one.
    made->setParent(this);
    previewItem_ = made;
    // The run tool's web view says when its page has loaded; other previews never do.
    if (made->metaObject()->indexOfSignal("previewLoaded(QString)") >= 0)
        connect(made, SIGNAL(previewLoaded(QString)), this, SLOT(hearPreviewLoaded(QString)));
}

void CustomerBaseEditorState::refreshSavedRequests()
{
    const QList<CustomerConversationMessage> messages = visibleMessages();
    const std::optional<CustomerProject> shown = app();
    // Models are reused by position and the pool does not shrink: after three messages and then
    // one, three models exist and one is shown. A model may therefore carry a different message
    // after a switch.
    while (savedRequests_.size() < messages.size())
        savedRequests_.push_back(new CustomerSavedRequestModel(this));
    QList<CustomerSavedRequestModel*> kept;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        // A last customize message that succeeded or is active gets no saved request;
        // description() supplies its instruction instead.
        if (i == messages.size() - 1 && customizeAtRest(messages[i]))
            break;
        CustomerSavedRequestModel* model = savedRequests_[i];
        model->setMessage(messages[i]);
        model->setProject(shown.value_or(CustomerProject{}));
        model->setShowStatus(true);
        model->setShowSteps(true);
        kept.push_back(model);
    }
    // Replaced in one step once all models are filled.
    shownRequests_ = kept;
}

// ---- derived ----

std::optional<CustomerProject> CustomerBaseEditorState::app() const
{
    // While the controller is starting from the base, its project is not treated as the shown app,
    // so values built on app() behave as if there were none.
    if (!controller_ || controller_->startingFromBase())
        return std::nullopt;
    return controller_->project();
}

CustomerBasePhaseInputs CustomerBaseEditorState::phaseInputs() const
{
    const std::optional<CustomerProject> shown = app();
    // All defaults are false, which customerBasePagePhase turns into opening.
    if (!shown)
        return {};
    // A present app implies a controller, so it is used unchecked here. Project ids are compared
    // so that a build of another app does not put this page into converting.
    return {.hasApp = true,
            .fresh = controller_->freshProjectId() == shown->id,
            .ownPreview = shown->previewUrl.has_value(),
            .previewLoaded = previewLoaded_,
            .customizingThisApp = controller_->customizing() && controller_->buildProjectId() == shown->id,
            .convertedThisApp = controller_->customizedProjectId() == shown->id,
            .building = controller_->building()};
}

CustomerBasePhase CustomerBaseEditorState::pagePhase() const { return customerBasePagePhase(phaseInputs()); }

QList<CustomerConversationMessage> CustomerBaseEditorState::visibleMessages() const
{
    CustomerConversationsController* conversations = holder_.current();
    // Needs a controller, a selected conversation and an app; if one is lacking, the list is
    // empty.
    if (!conversations || !conversations->selected() || !hasApp())
        return {};
    QList<CustomerConversationMessage> shown;
    for (const CustomerConversationMessage& message : conversations->selected()->messages)
        if (visible(message))
            shown.push_back(message);
    return shown;
}

std::optional<CustomerConversationMessage> CustomerBaseEditorState::lastVisibleMessage() const
{
    const QList<CustomerConversationMessage> messages = visibleMessages();
    if (messages.isEmpty())
        return std::nullopt;
    return messages.back();
}

bool CustomerBaseEditorState::buildMatches() const
{
    CustomerConversationsController* conversations = holder_.current();
    // Without separate conversations any build belongs to what is shown. Otherwise the ids are
    // compared as optionals, so no build conversation and no selection also count as a match.
    if (!conversations)
        return true;
    return controller_ && controller_->buildConversationId() == conversations->selectedId();
}

CustomerBasePhase CustomerBaseEditorState::shownPhase() const
{
    // Narrows the app's phase to the selected conversation. If conversation A is being customized
    // while B is selected, the page phase is converting but B shows ready.
    const CustomerBasePhase page = pagePhase();
    if (!holder_.current() || page == CustomerBasePhase::opening)
        return page;
    if (page == CustomerBasePhase::converting && buildMatches())
        return page;
    const std::optional<CustomerConversationMessage> last = lastVisibleMessage();
    // Converted is shown only where the last visible message is the successful customization; a
    // later edit in that conversation turns it back to ready.
    if (page == CustomerBasePhase::converted && last && last->kind == u"customize" && last->state == u"succeeded")
        return page;
    return CustomerBasePhase::ready;
}

std::optional<QString> CustomerBaseEditorState::description() const
{
    if (!controller_)
        return std::nullopt;
    // Sources go from newest to oldest: text sent from this page, then the controller's pending
    // instruction, then the last customize message. Pending text counts only in the conversation
    // it was sent to, so it does not appear in others.
    if (CustomerConversationsController* conversations = holder_.current()) {
        if (pendingText_ && sentConversation_ == conversations->selectedId())
            return pendingText_;
        if (buildMatches() && controller_->pendingInstruction())
            return controller_->pendingInstruction();
        const std::optional<CustomerConversationMessage> last = lastVisibleMessage();
        if (last && last->kind == u"customize")
            return last->instruction;
        return std::nullopt;
    }
    if (pendingText_)
        return pendingText_;
    if (controller_->pendingInstruction())
        return controller_->pendingInstruction();
    // Without conversations, the controller's stored description serves once the app is converted.
    if (pagePhase() == CustomerBasePhase::converted)
        return controller_->customizedDescription();
    return std::nullopt;
}

QObject* CustomerBaseEditorState::account() const { return controller_.data(); }

QString CustomerBaseEditorState::appId() const
{
    const std::optional<CustomerProject> shown = app();
    return shown ? shown->id : QString();
}

QString CustomerBaseEditorState::revisionId() const
{
    const std::optional<CustomerProject> shown = app();
    return shown ? shown->currentRevisionId : QString();
}

bool CustomerBaseEditorState::untouchedBase() const
{
    const std::optional<CustomerProject> shown = app();
    return shown && shown->isUntouchedBase();
}

QString CustomerBaseEditorState::appName() const
{
    const std::optional<CustomerProject> shown = app();
    // A missing app and an empty name both fall back to "우리 가게".
    return shown && !shown->name.isEmpty() ? shown->name : QStringLiteral("우리 가게");
}

std::optional<QString> CustomerBaseEditorState::previewUrl() const
{
    const std::optional<CustomerProject> shown = app();
    // The app's own preview comes first. The shared base preview stands in when there is no app or
    // it is untouched; a changed app without a preview gets none, so it is not shown as the base.
    if (shown && shown->previewUrl)
        return shown->previewUrl->toString();
    if (controller_ && (!shown || shown->isUntouchedBase()))
        if (const std::optional<QUrl> base = controller_->service().basePreviewUrl())
            return base->toString();
    return std::nullopt;
}

int CustomerBaseEditorState::revisionToken() const
{
    const std::optional<CustomerProject> shown = app();
    // A number that stands for the revision and is compared for equality only; the hash is cut to
    // int and may be negative. No app or no revision gives 0.
    return shown && !shown->currentRevisionId.isEmpty() ? int(qHash(shown->currentRevisionId)) : 0;
}

QString CustomerBaseEditorState::previewKind() const
{
    // Follows the item that exists, not the address: a failed builder gives "sample" for an
    // untouched app and "none" for others.
    if (previewItem_)
        return QStringLiteral("web");
    return untouchedBase() ? QStringLiteral("sample") : QStringLiteral("none");
}

QString CustomerBaseEditorState::status() const
{
    // Uses the page phase, so the label is about the app and stays the same whichever conversation
    // is selected.
    switch (pagePhase()) {
    case CustomerBasePhase::opening: return QStringLiteral("여는 중");
    case CustomerBasePhase::converting: return QStringLiteral("바꾸는 중");
    case CustomerBasePhase::ready:
    case CustomerBasePhase::converted: break;
    }
    return QStringLiteral("샘플 데이터");
}

bool CustomerBaseEditorState::statusActive() const
{
    const CustomerBasePhase page = pagePhase();
    return page == CustomerBasePhase::opening || page == CustomerBasePhase::converting;
}

bool CustomerBaseEditorState::codeOffered() const
{
    // Requires a snapshot and an opened page; openCode checks this same condition before it
    // changes anything.
    return controller_ && controller_->snapshot() && hasApp() && pagePhase() != CustomerBasePhase::opening;
}

int CustomerBaseEditorState::revisionCount() const
{
    const std::optional<CustomerProject> shown = app();
    return shown ? int(shown->revisions.size()) : 0;
}

QString CustomerBaseEditorState::badgeTitle() const
{
    switch (pagePhase()) {
    case CustomerBasePhase::opening: return QStringLiteral("미리보기 준비 중");
    case CustomerBasePhase::ready: return QStringLiteral("샘플 데이터로 보여요");
    case CustomerBasePhase::converting: return QStringLiteral("고치는 중…");
    // Converted leaves the switch and takes the text after it.
    case CustomerBasePhase::converted: break;
    }
    return QStringLiteral("방금 바뀌었어요");
}

QString CustomerBaseEditorState::composerHint() const
{
    switch (pagePhase()) {
    case CustomerBasePhase::opening: return QStringLiteral("앱이 열리면 바로 말할 수 있어요");
    case CustomerBasePhase::ready: return QStringLiteral("예) 강남에 있는 미용실이에요. 이름은 모아헤어");
    case CustomerBasePhase::converting: return QStringLiteral("바꾸는 동안은 기다려 주세요");
    case CustomerBasePhase::converted: break;
    }
    return QStringLiteral("무엇을 바꿀까요?");
}

bool CustomerBaseEditorState::suggestionsEnabled() const
{
    return controller_ && !controller_->busy() && !controller_->browsing() && controller_->snapshot();
}

bool CustomerBaseEditorState::composerEnabled() const
{
    // Typing is possible only in ready and converted, and only when the controller accepts
    // suggestions. A conversations controller, if present, must also be idle and without an error.
    const CustomerBasePhase page = pagePhase();
    if (page != CustomerBasePhase::ready && page != CustomerBasePhase::converted)
        return false;
    if (!suggestionsEnabled())
        return false;
    CustomerConversationsController* conversations = holder_.current();
    return !conversations
           || (!conversations->loading() && !conversations->loadingConversation() && !conversations->busy() && !conversations->error());
}

bool CustomerBaseEditorState::conversationsLoading() const
{
    CustomerConversationsController* conversations = holder_.current();
    return conversations && (conversations->loading() || conversations->loadingConversation());
}

QVariant CustomerBaseEditorState::conversationsError() const
{
    CustomerConversationsController* conversations = holder_.current();
    // An invalid QVariant reaches QML as undefined, which tells "no error" apart from an error
    // text.
    return conversations && conversations->error() ? QVariant(*conversations->error()) : QVariant();
}

QVariantList CustomerBaseEditorState::savedRequests() const
{
    QVariantList shown;
    for (CustomerSavedRequestModel* model : shownRequests_)
        shown.push_back(QVariant::fromValue<QObject*>(model));
    return shown;
}

bool CustomerBaseEditorState::rewriteOffered() const { return controller_ && !controller_->busy(); }

bool CustomerBaseEditorState::phasePartShown() const
{
    // The phase part is hidden in one case: conversations exist, the app has been changed from its
    // base, and the selected conversation shows ready.
    return !holder_.current() || !hasApp() || untouchedBase() || shownPhase() != CustomerBasePhase::ready;
}

QVariantList CustomerBaseEditorState::steps() const
{
    // Labels are Korean and decoded as UTF-8; the step words are plain ASCII, for which Latin-1 is
    // enough.
    const auto row = [](const char* label, const char* step) {
        return QVariantMap{{QStringLiteral("label"), QString::fromUtf8(label)}, {QStringLiteral("step"), QString::fromLatin1(step)}};
    };
    switch (shownPhase()) {
    case CustomerBasePhase::opening: {
        // The app's existence marks progress: without it the steps read current, waiting, waiting;
        // with it they read done, current, waiting.
        const bool made = hasApp();
        return {row("기본 앱 복사", made ? "done" : "current"), row("미리보기 준비", made ? "current" : "waiting"),
                row("샘플 데이터 채우기", "waiting")};
    }
    case CustomerBasePhase::converting:
        return {row("가게 정보 읽기", "done"), row("이름 · 메뉴 바꾸기", "current"), row("색 맞추기", "waiting")};
    case CustomerBasePhase::ready:
    case CustomerBasePhase::converted: break;
    }
    return {};
}

QVariantList CustomerBaseEditorState::examples() const
{
    QVariantList rows;
    for (const CustomerShopExample& example : customerShopExamples())
        rows << QVariantMap{{QStringLiteral("label"), example.label}, {QStringLiteral("sentence"), example.sentence}};
    return rows;
}

QString CustomerBaseEditorState::errorTitle() const
{
    // An error from a build in another conversation is not shown here, and the converting check
    // below hides one while a new customization runs.
    if (!controller_ || !controller_->errorText() || !buildMatches())
        return {};
    const CustomerBasePhase page = pagePhase();
    if (page == CustomerBasePhase::converting)
        return {};
    return page == CustomerBasePhase::opening ? QStringLiteral("기본 앱을 열지 못했어요") : QStringLiteral("이번에는 바꾸지 못했어요");
}

QString CustomerBaseEditorState::errorMessage() const
{
    // A non-empty title guarantees both a controller and an error text, which makes the
    // dereference below valid.
    if (errorTitle().isEmpty())
        return {};
    return *controller_->errorText() + QStringLiteral("\n미리보기는 그대로예요.");
}

QVariantList CustomerBaseEditorState::sidebarItems() const
{
    QVariantList items;
    if (CustomerConversationsController* conversations = holder_.current()) {
        for (const CustomerConversation& conversation : conversations->conversations())
            items << QVariantMap{{QStringLiteral("id"), conversation.id},
                                 {QStringLiteral("title"), conversation.title},
                                 {QStringLiteral("updatedAt"), dateOf(conversation.updatedAt)}};
        return items;
    }
    const std::optional<CustomerProject> shown = app();
    // Without conversations the sidebar gets a single row, dated by the first revision in the
    // list, or by the current time if there is none.
    const QDateTime made = shown && !shown->revisions.isEmpty() ? dateOf(shown->revisions.front().createdAt) : now();
    items << QVariantMap{{QStringLiteral("id"), QStringLiteral("customize")},
                         {QStringLiteral("title"), QStringLiteral("가게 맞추기")},
                         {QStringLiteral("updatedAt"), made}};
    return items;
}

QString CustomerBaseEditorState::sidebarSelectedId() const
{
    CustomerConversationsController* conversations = holder_.current();
    // The fallback equals the id of the single row sidebarItems() makes, so that row appears
    // selected.
    return conversations && conversations->selectedId() ? *conversations->selectedId() : QStringLiteral("customize");
}

QVariantList CustomerBaseEditorState::pinnedIds() const
{
    QVariantList ids;
    if (CustomerConversationsController* conversations = holder_.current())
        for (const CustomerConversation& conversation : conversations->conversations())
            if (conversation.pinned)
                ids << conversation.id;
    return ids;
}

QVariantList CustomerBaseEditorState::activeIds() const
{
    QVariantList ids;
    if (CustomerConversationsController* conversations = holder_.current())
        for (const CustomerConversation& conversation : conversations->conversations())
            if (conversation.active)
                ids << conversation.id;
    // Adds the conversation being built even if the list does not mark it active yet; the contains
    // test keeps an id already marked from appearing twice.
    if (controller_ && controller_->building() && controller_->buildConversationId() && !ids.contains(*controller_->buildConversationId()))
        ids << *controller_->buildConversationId();
    return ids;
}

bool CustomerBaseEditorState::conversationActionsOffered() const
{
    CustomerConversationsController* conversations = holder_.current();
    // False without a controller, so callers may use the current one unchecked after this returns
    // true.
    return conversations && !conversations->busy();
}

bool CustomerBaseEditorState::newConversationOffered() const
{
    // With conversations their own busy state decides; without them the customer controller must
    // be neither busy nor building.
    if (holder_.current())
        return conversationActionsOffered();
    return controller_ && !controller_->busy() && !controller_->building();
}

// Reads the same clock that follow() uses for the history, so both go by one time source.
QDateTime CustomerBaseEditorState::now() const { return dateOf(clock_->now()); }

} // namespace varnel::customer_app
