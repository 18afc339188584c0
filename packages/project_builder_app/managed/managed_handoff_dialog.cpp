/*
 * Runs the hand-off dialog from its starting text to the call on the host. showManagedHandoff
 * picks the agents on offer, builds the starting packet and the transcript, and waits for
 * showManagedHandoffDialog, which puts a ManagedHandoffDialog model behind the QML view. The
 * person edits that model; submit stores a draft in it and asks the view to close, and the waiting
 * coroutine reads the draft back. The draft then goes to the host as a revision or as a new
 * hand-off. Objects that may disappear during the wait are held through guarded pointers.
 */
#include "project_builder_app/managed/managed_handoff_dialog.h"

#include "vexa_kit/dialog/show_dialog.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSet>
#include <QVariantMap>

namespace varnel::project_builder_app {

namespace {

// Besides fixing the display name, this key decides in showManagedHandoff which agents are
// offered.
const ManagedProviderKey kBuiltInProvider{core::AgentBackendKind::varnelAgent, QStringLiteral("varnel")};
const QString kPacketRefused = QStringLiteral("목표를 포함하고 넘길 내용을 24,000자 이내로 줄여 주세요.");
constexpr double kHandoffDialogWidth = 580;

} // namespace

QString managedHandoffProviderName(const ManagedProviderKey& key, const core::AgentProvider& provider)
{
    return key == kBuiltInProvider ? QStringLiteral("Varnel AI") : provider.displayName;
}

// keys_ is filled from the member providers_, not from the moved-from parameter; this relies on
// providers_ being declared before it. keys_ fixes the order that button indexes refer to.
ManagedHandoffDialog::ManagedHandoffDialog(QMap<ManagedProviderKey, core::AgentProvider> providers, const ManagedHandoffPacket& packet,
                                           QList<QString> transcript, bool revising, QObject* parent)
    : QObject(parent),
      providers_(std::move(providers)),
      keys_(providers_.keys()),
      transcript_(std::move(transcript)),
      revising_(revising)
{
    // The position is the field's number everywhere: 0 goal, 1 completed, 2 remaining, 3 rules.
    // submit passes the texts to the packet in the same order, so a change here must be made there
    // too.
    const QString texts[fieldCount] = {packet.goal(), packet.completed(), packet.remaining(), packet.rules()};
    for (int number = 0; number < fieldCount; ++number)
        fields_[number] = new vexa_kit::TextEditingController(texts[number], this);
    // An agent with the id "codex" is preselected when there is one, otherwise the first in key
    // order. With no agents chosen_ stays empty, which disables submitting.
    for (const ManagedProviderKey& key : keys_) {
        if (key.id == QStringLiteral("codex")) {
            chosen_ = key;
            break;
        }
    }
    if (!chosen_ && !keys_.isEmpty())
        chosen_ = keys_.first();
}

QString ManagedHandoffDialog::title() const
{
    return revising_ ? QStringLiteral("넘길 내용 고치기") : QStringLiteral("다른 에이전트로 이어서 하기");
}

QVariantList ManagedHandoffDialog::providerButtons() const
{
    QVariantList buttons;
    // The buttons follow keys_, so a button's position is the index that choose expects.
    for (const ManagedProviderKey& key : keys_)
        buttons.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("managed.handoff.provider.") + key.id},
                                   {QStringLiteral("label"), managedHandoffProviderName(key, providers_.value(key))},
                                   {QStringLiteral("selected"), chosen_ == key}});
    return buttons;
}

QVariantList ManagedHandoffDialog::included() const
{
    QVariantList flags;
    for (bool flag : included_)
        flags.append(flag);
    return flags;
}

QString ManagedHandoffDialog::transcriptCaption() const
{
    return QStringLiteral("메시지 ") + QString::number(transcript_.size()) + QStringLiteral("개는 기본으로 빼요");
}

QString ManagedHandoffDialog::submitLabel() const
{
    if (revising_)
        return QStringLiteral("수정 내용 확인");
    // Without a known chosen agent the label falls back to a general word for an agent, so it
    // still reads as a sentence.
    const bool known = chosen_ && providers_.contains(*chosen_);
    const QString name = known ? managedHandoffProviderName(*chosen_, providers_.value(*chosen_)) : QStringLiteral("에이전트");
    return name + QStringLiteral(" 로 넘기기");
}

QVariant ManagedHandoffDialog::dialogStyle() const
{
    return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = kHandoffDialogWidth});
}

vexa_kit::TextEditingController* ManagedHandoffDialog::field(int number) const
{
    return number >= 0 && number < fieldCount ? fields_[number] : nullptr;
}

void ManagedHandoffDialog::choose(int index)
{
    // Choosing the current agent again is ignored as well, so changed is emitted for real changes
    // alone.
    if (index < 0 || index >= keys_.size() || chosen_ == keys_[index])
        return;
    chosen_ = keys_[index];
    emit changed();
}

void ManagedHandoffDialog::setIncluded(int number, bool included)
{
    if (number < 0 || number >= fieldCount || included_[number] == included)
        return;
    included_[number] = included;
    emit changed();
}

void ManagedHandoffDialog::setTranscriptIncluded(bool included)
{
    if (transcriptIncluded_ == included)
        return;
    transcriptIncluded_ = included;
    emit changed();
}

void ManagedHandoffDialog::submit()
{
    if (!chosen_)
        return;
    QString texts[fieldCount];
    // A field left out is sent as an empty string while its controller keeps the text, so
    // including it again brings the text back. With number 1 excluded the packet gets the goal, an
    // empty completed part, the remaining work and the rules.
    for (int number = 0; number < fieldCount; ++number)
        texts[number] = included_[number] ? fields_[number]->text() : QString();
    // The packet's constructor does the checking and throws when it refuses the texts. The dialog
    // then stays open with its fields as they were, and result_ is not set.
    try {
        ManagedHandoffPacket packet(texts[0], texts[1], texts[2], texts[3], transcriptIncluded_ ? transcript_ : QList<QString>());
        result_ = ManagedHandoffDraft{*chosen_, std::move(packet)};
    } catch (...) {
        error_ = kPacketRefused;
        emit changed();
        return;
    }
    // The result is stored before this signal, because the coroutine reads it once the dialog has
    // closed. cancel emits the same signal without storing anything, which is how the two are told
    // apart.
    emit closeRequested();
}

QCoro::Task<std::optional<ManagedHandoffDraft>> showManagedHandoffDialog(QQuickItem* context,
                                                                         QMap<ManagedProviderKey, core::AgentProvider> providers,
                                                                         ManagedHandoffPacket packet, QList<QString> transcript,
                                                                         bool revising)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        co_return std::nullopt;
    auto* component =
        new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/project_builder_app/ManagedHandoffDialogView.qml")), context);
    // The model is a child of the component, so deleting the component removes both.
    auto* model = new ManagedHandoffDialog(std::move(providers), packet, std::move(transcript), revising, component);
    const QVariantMap initial{{QStringLiteral("model"), QVariant::fromValue<QObject*>(model)}};
    vexa_kit::ShowDialogOptions options{.dialogStyle = vexa_core::CoreDialogStyle{.panelMaxWidth = kHandoffDialogWidth},
                                        .name = QStringLiteral("managed.handoff.dialog")};
    // The context owns the component, and may go while the dialog is up.
    const QPointer<QQmlComponent> owned = component;
    const QPointer<ManagedHandoffDialog> watched = model;
    std::optional<ManagedHandoffDraft> result;
    try {
        QCoro::Task<std::optional<bool>> shown =
            vexa_kit::showDialog<bool>(vexa_kit::dialogBuilderOf(component, initial), context, std::move(options));
        // The bool the dialog returns is not used; what counts is the draft in the model.
        co_await std::move(shown);
    } catch (...) {
        if (owned)
            owned->deleteLater();
        throw;
    }
    // The draft is copied out before the component, and the model with it, is scheduled for
    // deletion. If the context took the model along, the result stays empty and reads as a cancel.
    if (watched)
        result = watched->result();
    if (owned)
        owned->deleteLater();
    co_return result;
}

ManagedHandoffPacket managedHandoffStartingPacket(const ManagedHandoffSource& source)
{
    // The conversation must not be null; showManagedHandoff checks this before calling.
    const ManagedAgentConversation& conversation = *source.conversation;
    if (const std::shared_ptr<const ManagedHandoff> handoff = conversation.handoff())
        return handoff->packet;
    QString goal;
    // The goal is the first message from the user and stays empty when there is none.
    for (const ManagedAgentMessage& message : conversation.messages()) {
        if (message.fromUser) {
            goal = message.text;
            break;
        }
    }
    QList<QString> paths;
    QSet<QString> seen;
    if (source.bridge) {
        for (const ManagedFileProposal& proposal : source.bridge->proposals()) {
            // A bridge can hold proposals of other sessions, and ones that were not applied;
            // neither counts as work done here.
            if (proposal.phase != ManagedEditPhase::applied || proposal.context.sessionId() != conversation.id())
                continue;
            for (const QString& path : proposal.paths) {
                // A file changed by several proposals is listed once, at its first place. Applied
                // proposals with the paths a, b and b, c give "적용된 파일 3개 · a · b · c".
                if (!seen.contains(path)) {
                    seen.insert(path);
                    paths.append(path);
                }
            }
        }
    }
    const QString completed = paths.isEmpty() ? QString()
                                              : QStringLiteral("적용된 파일 ") + QString::number(paths.size()) + QStringLiteral("개 · ")
                                                    + paths.join(QStringLiteral(" · "));
    return ManagedHandoffPacket(goal, completed);
}

QList<QString> managedHandoffTranscript(const ManagedAgentConversation& conversation)
{
    QList<QString> lines;
    for (const ManagedAgentMessage& message : conversation.messages())
        lines.append((message.fromUser ? QStringLiteral("사용자") : QStringLiteral("에이전트")) + QStringLiteral(": ") + message.text);
    return lines;
}

QCoro::Task<void> showManagedHandoff(QQuickItem* context, ManagedHandoffSource source, bool revising)
{
    if (!source.host || !source.conversation)
        co_return;
    QMap<ManagedProviderKey, core::AgentProvider> providers = source.host->providers();
    for (auto it = providers.begin(); it != providers.end();) {
        const bool builtIn = it.key() == kBuiltInProvider;
        // Revising keeps the built-in agent alone, and a hand-off keeps all the others. The map is
        // a copy, so erasing leaves the host's own list as it was; erase returns the next
        // iterator, which keeps the loop valid.
        it = builtIn != revising ? providers.erase(it) : std::next(it);
    }
    // The host may go while the dialog is up.
    const QPointer<ManagedAgentHost> host = source.host;
    // This runs outside the try below, so a packet that cannot be built throws to the caller.
    ManagedHandoffPacket packet = managedHandoffStartingPacket(source);
    QList<QString> transcript = managedHandoffTranscript(*source.conversation);
    QCoro::Task<std::optional<ManagedHandoffDraft>> shown =
        showManagedHandoffDialog(context, std::move(providers), std::move(packet), std::move(transcript), revising);
    const std::optional<ManagedHandoffDraft> draft = co_await std::move(shown);
    // A closed dialog and a host that went away in the meantime both end the flow with nothing
    // changed.
    if (!draft || !host)
        co_return;
    const QString id = source.conversation->id();
    try {
        if (revising) {
            // Only the packet of the draft is used when revising; the chosen agent plays no part.
            QCoro::Task<void> revision = host->reviseHandoff(id, draft->packet);
            co_await std::move(revision);
        } else {
            QCoro::Task<std::shared_ptr<ManagedAgentConversation>> handing = host->handoff(draft->packet, draft->provider, id);
            const std::shared_ptr<ManagedAgentConversation> target = co_await std::move(handing);
            if (target && source.selectSession)
                source.selectSession(target->id());
        }
    } catch (...) {
        // The host records what went wrong on the hand-off itself, and the notice shows that.
    }
}

} // namespace varnel::project_builder_app
