/*
 * Presents one KnowledgePublicationController as texts, rows and flags for a dialog and a notice,
 * and turns user actions into calls on it. setInputs binds a fresh controller to the documents
 * that can be published, and its changes are passed on as the model's own changed signal. Labels
 * and rows are worked out from the controller at each read; the model itself keeps only what the
 * dialog needs. confirm first prepares a draft and shows it, acceptReview acknowledges it, and a
 * confirm after the review publishes. The actions are coroutines, and a rebind may replace the
 * controller while they wait.
 */
#include "renewal_app/knowledge/publication/knowledge_publication_tools_model.h"

#include "base/async.h"
#include "base/failures.h"
#include "ui/surface/varnel_alert_style.h"
#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

#include <QTimer>

namespace varnel::renewal_app {

namespace {

// The open-questions section's documents are offered, but recommended for internal use only.
constexpr int kOpenQuestionsSection = 7;

// For an https address the separator is found at index 5, so the text starts at 8. Text without a
// separator comes back whole.
QString addressWithoutScheme(const QUrl& url)
{
    const QString text = url.toString();
    const qsizetype at = text.indexOf(QStringLiteral("://"));
    return at < 0 ? text : text.mid(at + 3);
}

} // namespace

// Goes through unbind so the controller is disposed and deleted later, not destroyed at once under
// a call that still waits on it.
KnowledgePublicationToolsModel::~KnowledgePublicationToolsModel() { unbind(); }

void KnowledgePublicationToolsModel::setInputs(std::shared_ptr<KnowledgePublicationPort> port, QList<KnowledgeDocument> documents,
                                               QString projectName)
{
    // isSharedWith compares storage, not elements, which is cheap for long texts. A list that is
    // equal but stored separately therefore counts as new and rebinds. inputsSet_ lets the first
    // call through even when its values equal the initial members.
    if (inputsSet_ && port == port_ && documents.isSharedWith(documents_) && projectName == projectName_)
        return;
    inputsSet_ = true;
    port_ = std::move(port);
    documents_ = std::move(documents);
    projectName_ = std::move(projectName);
    bind();
}

void KnowledgePublicationToolsModel::unbind()
{
    if (!controller_)
        return;
    // dispose comes first, while the object is still owned. The release below leaves controller_
    // null, so an action that compares its own pointer with controller_ after waiting can tell
    // that the binding is gone.
    controller_->dispose();
    // Its answers still in flight end at their next check; the object goes once they have looked.
    controller_.release()->deleteLater();
}

// Replaces the controller and resets the dialog. Without a port, or when no document qualifies,
// controller_ stays null; the getters and actions here allow for that, and changed is emitted all
// the same.
void KnowledgePublicationToolsModel::bind()
{
    unbind();
    // Flags and address belong to the previous binding; carried over, they could show a review
    // page for a draft the new controller does not have.
    dialogOpen_ = confirmingRevoke_ = reviewing_ = copied_ = false;
    addressField_.clear();
    QList<KnowledgePublicationDocument> offered;
    for (const KnowledgeDocument& document : std::as_const(documents_)) {
        KnowledgePublicationDocument candidate{.id = document.path, .title = document.title, .content = document.text,
                                               .internalRecommended = document.section() == kOpenQuestionsSection};
        // toRequest serves as the filter and its result is dropped. A document with the path
        // "notes.txt" or with blank text is left out without stopping the others.
        try {
            candidate.toRequest();
        } catch (const FormatError&) {
            continue;
        }
        offered.append(candidate);
    }
    if (port_ && !offered.isEmpty()) {
        controller_ = std::make_unique<KnowledgePublicationController>(offered, port_, projectName_, clock_);
        connect(controller_.get(), &KnowledgePublicationController::changed, this, &KnowledgePublicationToolsModel::onControllerChanged);
        const QPointer<KnowledgePublicationController> bound = controller_.get();
        // The zero timer puts the first load off to the event loop, after the caller of setInputs
        // has finished. Several rebinds in a row then load only for the last one, as the check
        // drops controllers already replaced.
        QTimer::singleShot(0, this, [this, bound] {
            // The pointer is passed as a parameter because parameters are copied into the
            // coroutine frame. A capture would die with the temporary lambda at the first
            // suspension.
            if (bound && bound == controller_.get())
                detach([](QPointer<KnowledgePublicationController> c) -> QCoro::Task<void> {
                    if (c)
                        co_await c->load();
                }(bound), QStringLiteral("knowledge publication load"));
        });
    }
    emit changed();
}

void KnowledgePublicationToolsModel::onControllerChanged()
{
    const std::optional<KnowledgePublicationState>& state = controller_->state();
    // A state without a public address gives empty text, so the field is cleared once the bundle
    // is withdrawn.
    const QString text = state && state->publicUrl ? addressWithoutScheme(*state->publicUrl) : QString();
    if (text != addressField_.text())
        addressField_.setText(text);
    emit changed();
}

QString KnowledgePublicationToolsModel::openLabel() const
{
    // The wording follows what the button does: while the outcome is uncertain, opening() goes to
    // retrying() and shows no dialog.
    return controller_ && controller_->uncertain() ? QStringLiteral("게시 상태 확인") : QStringLiteral("게시");
}

bool KnowledgePublicationToolsModel::openEnabled() const { return controller_ && controller_->current() && !controller_->busy(); }

QString KnowledgePublicationToolsModel::dialogTitle() const
{
    // Reviewing is tested before the revoke question, so its title wins if both flags are set.
    if (reviewing_)
        return QStringLiteral("게시할 내용 검토");
    if (confirmingRevoke_)
        return QStringLiteral("문서 묶음을 비공개로 전환할까요?");
    return QStringLiteral("문서 묶음 게시");
}

QVariant KnowledgePublicationToolsModel::dialogStyle()
{
    // The panel follows its content's width (548, or 708 while reviewing) up to 760.
    return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = 760});
}

QVariantList KnowledgePublicationToolsModel::documents() const
{
    QVariantList rows;
    if (!controller_)
        return rows;
    const QSet<QString> selected = controller_->selected();
    // The id can be dereferenced because bind offers only documents that passed toRequest, which
    // refuses a missing id.
    for (const auto& document : controller_->documents())
        rows.append(QVariantMap{{QStringLiteral("id"), *document.id},
                                {QStringLiteral("title"), document.title},
                                {QStringLiteral("internal"), document.internalRecommended},
                                {QStringLiteral("selected"), selected.contains(*document.id)}});
    return rows;
}

QString KnowledgePublicationToolsModel::confirmLabel() const
{
    if (busy())
        return QStringLiteral("처리 중…");
    const qsizetype count = controller_ ? controller_->selected().size() : 0;
    const bool reviewed = controller_ && controller_->reviewed();
    // With three documents selected this reads "3편 검토" before the review and "3편 게시" after it,
    // matching the branch that confirming() takes.
    return QStringLiteral("%1편 %2").arg(count).arg(reviewed ? QStringLiteral("게시") : QStringLiteral("검토"));
}

QString KnowledgePublicationToolsModel::reviewSummary() const
{
    // hasReviewDraft() must hold before review() and its draft are dereferenced, here and in
    // reviewDocuments().
    if (!hasReviewDraft())
        return QString();
    const KnowledgePublicationSnapshot& draft = *controller_->review()->draft;
    return QStringLiteral("가림 %1건 · %2편").arg(draft.redactions).arg(draft.documents.size());
}

QVariantList KnowledgePublicationToolsModel::reviewDocuments() const
{
    QVariantList rows;
    if (!hasReviewDraft())
        return rows;
    for (const auto& document : controller_->review()->draft->documents)
        rows.append(QVariantMap{{QStringLiteral("id"), document.id.value_or(QString())},
                                {QStringLiteral("title"), document.title},
                                {QStringLiteral("content"), document.content}});
    return rows;
}

int KnowledgePublicationToolsModel::noticeTone() const
{
    // The dereference of the controller and its notice below relies on noticeShown(); the other
    // notice getters open with the same test.
    if (!noticeShown())
        return ui::VarnelAlertStyle::Info;
    switch (*controller_->notice()) {
    case KnowledgePublicationNotice::published:
        return ui::VarnelAlertStyle::Success;
    case KnowledgePublicationNotice::revoked:
        return ui::VarnelAlertStyle::Info;
    // The five remaining notices, from a failed publish to a change by someone else, share the
    // danger tone.
    default:
        return ui::VarnelAlertStyle::Danger;
    }
}

QString KnowledgePublicationToolsModel::noticeTitle() const
{
    if (!noticeShown())
        return QString();
    // All seven notices are named and there is no default, so compilers that check enum switches
    // can point out a newly added one. The return after the switch serves no named value.
    switch (*controller_->notice()) {
    case KnowledgePublicationNotice::published:
        return QStringLiteral("문서 묶음을 게시했어요");
    case KnowledgePublicationNotice::revoked:
        return QStringLiteral("문서 묶음을 비공개로 전환했어요");
    case KnowledgePublicationNotice::revokeFailed:
        return QStringLiteral("비공개로 전환하지 못했어요");
    case KnowledgePublicationNotice::revokeUncertain:
        return QStringLiteral("비공개 전환 결과를 확인하지 못했어요");
    case KnowledgePublicationNotice::failed:
        return QStringLiteral("게시하지 못했어요");
    case KnowledgePublicationNotice::uncertain:
        return QStringLiteral("게시 결과를 확인하지 못했어요");
    case KnowledgePublicationNotice::changed:
        return QStringLiteral("다른 변경이 있어요. 새 내용을 확인해 주세요");
    }
    return QString();
}

QString KnowledgePublicationToolsModel::noticeMessage() const
{
    if (!noticeShown())
        return QString();
    const std::optional<KnowledgePublicationState>& state = controller_->state();
    QString message;
    switch (*controller_->notice()) {
    case KnowledgePublicationNotice::published:
        // Address and bundle are both needed for this line. Three documents with two masked
        // passages end it in "3편 · 가림 2건".
        if (state && state->publicUrl && state->published)
            message = QStringLiteral("%1 · %2편 · 가림 %3건")
                          .arg(addressWithoutScheme(*state->publicUrl))
                          .arg(state->published->documents.size())
                          .arg(state->published->redactions);
        break;
    case KnowledgePublicationNotice::revoked:
        message = QStringLiteral("기존 공개 주소에서는 문서를 볼 수 없어요.");
        break;
    case KnowledgePublicationNotice::revokeFailed:
        message = QStringLiteral("서버에서 기존 공개본이 유지되는 것을 확인했어요. 다시 시도해 주세요.");
        break;
    case KnowledgePublicationNotice::revokeUncertain:
        message = QStringLiteral("비공개로 전환됐을 수 있어요. 연결 후 상태를 확인하고 다시 시도해 주세요.");
        break;
    case KnowledgePublicationNotice::failed:
        // A known address means an earlier bundle is still public, so the text says it stays;
        // otherwise it says that nothing is published.
        message = state && state->publicUrl ? QStringLiteral("이번 변경은 반영되지 않았고 이전 공개본은 유지돼요.")
                                            : QStringLiteral("서버에서 공개본이 없는 상태를 확인했어요. 다시 시도해 주세요.");
        break;
    case KnowledgePublicationNotice::uncertain:
        message = QStringLiteral("게시됐을 수 있어요. 같은 검토본으로 확인하거나 다시 게시해 주세요.");
        break;
    case KnowledgePublicationNotice::changed:
        message = QStringLiteral("현재 게시 정보를 다시 확인한 뒤 검토해 주세요.");
        break;
    }
    if (controller_->error())
        message += u'\n' + *controller_->error();
    return message;
}

// Returns a fixed key for the set of actions to show, not text for the user. Whatever is neither
// published nor revoked gets "retry".
QString KnowledgePublicationToolsModel::noticeActions() const
{
    if (!noticeShown())
        return QString();
    switch (*controller_->notice()) {
    case KnowledgePublicationNotice::published:
        return QStringLiteral("published");
    case KnowledgePublicationNotice::revoked:
        return QStringLiteral("revoked");
    default:
        return QStringLiteral("retry");
    }
}

// The label is chosen from the notice, while retrying() chooses its action mostly from the
// controller's own answers. Change the two together, or the button may promise something other
// than what it does.
QString KnowledgePublicationToolsModel::retryLabel() const
{
    if (!noticeShown())
        return QString();
    switch (*controller_->notice()) {
    case KnowledgePublicationNotice::uncertain:
        return QStringLiteral("같은 내용 다시 게시");
    case KnowledgePublicationNotice::revokeFailed:
    case KnowledgePublicationNotice::revokeUncertain:
        return QStringLiteral("비공개 전환 재시도");
    case KnowledgePublicationNotice::changed:
        return QStringLiteral("게시 정보 확인");
    default:
        return QStringLiteral("다시 게시");
    }
}

void KnowledgePublicationToolsModel::open() { detach(opening(), QStringLiteral("knowledge publication open")); }

QCoro::Task<void> KnowledgePublicationToolsModel::opening()
{
    // Repeats the conditions of openEnabled(), since the controller may have become busy or lost
    // its port between the drawing of the button and the click.
    if (!controller_ || !controller_->current() || controller_->busy())
        co_return;
    // This cannot loop: retrying() comes back to opening() only when the controller is not
    // uncertain.
    if (controller_->uncertain()) {
        co_await retrying();
        co_return;
    }
    // The dialog is shown before the load is awaited, so it appears at once and fills in as the
    // controller reports changes.
    dialogOpen_ = true;
    emit changed();
    const QPointer<KnowledgePublicationController> bound = controller_.get();
    co_await bound->load();
}

void KnowledgePublicationToolsModel::close()
{
    // Ignored while a call is running, so the dialog stays until its outcome is known.
    if (busy())
        return;
    dialogOpen_ = confirmingRevoke_ = reviewing_ = false;
    emit changed();
}

void KnowledgePublicationToolsModel::confirm() { detach(confirming(), QStringLiteral("knowledge publication confirm")); }

QCoro::Task<void> KnowledgePublicationToolsModel::confirming()
{
    if (!controller_ || controller_->busy())
        co_return;
    // The guard tells whether the model still exists after a wait, and the pointer whether the
    // controller does. The guard has to be tested first, because reading controller_ needs a
    // living model.
    const LifetimeGuard guard = lifetime_.guard();
    const QPointer<KnowledgePublicationController> bound = controller_.get();
    if (bound->reviewed()) {
        co_await bound->publish();
        // The dialog closes only when publishing left a notice to show in its place. Without one
        // it stays open.
        if (guard.alive() && bound && bound == controller_.get() && bound->notice())
            close();
        co_return;
    }
    const bool prepared = co_await bound->prepare();
    // A failed prepare leaves the user on the selection. The comparison with controller_ keeps an
    // answer for an old binding from opening the review page of a new one.
    if (prepared && guard.alive() && bound && bound == controller_.get()) {
        reviewing_ = true;
        emit changed();
    }
}

void KnowledgePublicationToolsModel::copy() { detach(copying(), QStringLiteral("knowledge publication copy")); }

QCoro::Task<void> KnowledgePublicationToolsModel::copying()
{
    if (!controller_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    const QPointer<KnowledgePublicationController> bound = controller_.get();
    const bool copied = co_await bound->copyPublished();
    // copied_ is set only after the controller reports success, and stays set until the next bind.
    if (copied && guard.alive()) {
        copied_ = true;
        emit changed();
    }
}

void KnowledgePublicationToolsModel::retry() { detach(retrying(), QStringLiteral("knowledge publication retry")); }

QCoro::Task<void> KnowledgePublicationToolsModel::retrying()
{
    if (!controller_)
        co_return;
    const QPointer<KnowledgePublicationController> bound = controller_.get();
    // The order decides. An open outcome is settled first through retryUncertain(), then a failed
    // revoke is repeated, then a publish that is still possible; if none applies, the dialog opens
    // and loads the current state.
    if (bound->uncertain())
        co_await bound->retryUncertain();
    else if (bound->notice() == KnowledgePublicationNotice::revokeFailed)
        co_await bound->revoke();
    else if (bound->canPublish())
        co_await bound->publish();
    else
        co_await opening();
}

void KnowledgePublicationToolsModel::select(const QString& id, bool ticked)
{
    if (controller_)
        controller_->select(id, ticked);
}

void KnowledgePublicationToolsModel::askRevoke()
{
    // Only raises the question; nothing is sent until confirmRevoke().
    confirmingRevoke_ = true;
    emit changed();
}

void KnowledgePublicationToolsModel::cancelRevoke()
{
    // Once the revoke is running it can no longer be called off here, so the question stays up.
    if (busy())
        return;
    confirmingRevoke_ = false;
    emit changed();
}

void KnowledgePublicationToolsModel::confirmRevoke() { detach(revoking(), QStringLiteral("knowledge publication revoke")); }

QCoro::Task<void> KnowledgePublicationToolsModel::revoking()
{
    if (!controller_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    const QPointer<KnowledgePublicationController> bound = controller_.get();
    co_await bound->revoke();
    // Closes whatever the result, which the notice then reports.
    if (guard.alive())
        close();
}

void KnowledgePublicationToolsModel::leaveReview()
{
    // Goes back without acknowledging the draft, unlike acceptReview().
    reviewing_ = false;
    emit changed();
}

void KnowledgePublicationToolsModel::acceptReview()
{
    // The key ties the acknowledgement to the one draft under review. Without a draft key nothing
    // is acknowledged, but the page is left all the same.
    if (controller_ && controller_->review() && controller_->review()->draftKey)
        controller_->acknowledgeReview(*controller_->review()->draftKey);
    reviewing_ = false;
    emit changed();
}

void KnowledgePublicationToolsModel::openPublic()
{
    if (!controller_)
        return;
    const QPointer<KnowledgePublicationController> bound = controller_.get();
    // As in bind, the pointer travels as a parameter so that it outlives the temporary lambda.
    detach([](QPointer<KnowledgePublicationController> c) -> QCoro::Task<void> {
        if (c)
            co_await c->openPublished();
    }(bound), QStringLiteral("knowledge publication open address"));
}

void KnowledgePublicationToolsModel::dismissNotice()
{
    if (controller_)
        controller_->dismissNotice();
}

} // namespace varnel::renewal_app
