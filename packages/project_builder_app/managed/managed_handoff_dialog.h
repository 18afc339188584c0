#pragma once
// The dialog in which the person hands a managed conversation over to another agent, or corrects the
// hand-off text a receiving agent summarised, and the flow that opens it and carries out its result.

#include "core/contract/agent_provider.h"
#include "project_builder_app/managed/managed_agent_conversation.h"
#include "project_builder_app/managed/managed_agent_file_bridge.h"
#include "project_builder_app/managed/managed_agent_handoff.h"
#include "project_builder_app/managed/managed_agent_host.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::project_builder_app {

// The dialog's result.
struct ManagedHandoffDraft {
    ManagedProviderKey provider;
    ManagedHandoffPacket packet;
    bool operator==(const ManagedHandoffDraft&) const = default;
};

// What the hand-off views read of the chat view that shows them.
struct ManagedHandoffSource {
    ManagedAgentHost* host = nullptr;
    std::shared_ptr<ManagedAgentConversation> conversation;
    std::shared_ptr<ManagedAgentFileBridge> bridge;
    std::function<void(QString conversationId)> selectSession;
};

// The name a receiving agent goes by; the built-in one is always "Varnel AI".
QString managedHandoffProviderName(const ManagedProviderKey& key, const core::AgentProvider& provider);

// One open dialog: four fields of the packet, which of them go along, whether the transcript goes
// along, the chosen agent and the error of a submit that failed.
class ManagedHandoffDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The hand-off dialog's model is made in C++.")
    Q_PROPERTY(bool revising READ revising CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    // {key, label, selected} per agent, in the map's order.
    Q_PROPERTY(QVariantList providerButtons READ providerButtons NOTIFY changed)
    Q_PROPERTY(QVariantList included READ included NOTIFY changed)
    Q_PROPERTY(bool transcriptIncluded READ transcriptIncluded NOTIFY changed)
    Q_PROPERTY(QString transcriptCaption READ transcriptCaption CONSTANT)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY changed)
    Q_PROPERTY(bool submitEnabled READ submitEnabled NOTIFY changed)
    // The panel's width, for the kit dialog.
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)

public:
    static constexpr int fieldCount = 4;

    ManagedHandoffDialog(QMap<ManagedProviderKey, core::AgentProvider> providers, const ManagedHandoffPacket& packet,
                         QList<QString> transcript, bool revising, QObject* parent = nullptr);

    bool revising() const { return revising_; }
    QString title() const;
    QVariantList providerButtons() const;
    QVariantList included() const;
    bool transcriptIncluded() const { return transcriptIncluded_; }
    QString transcriptCaption() const;
    const QString& error() const { return error_; }
    QString submitLabel() const;
    bool submitEnabled() const { return chosen_.has_value(); }
    QVariant dialogStyle() const;
    const std::optional<ManagedProviderKey>& chosen() const { return chosen_; }
    const std::optional<ManagedHandoffDraft>& result() const { return result_; }

    Q_INVOKABLE varnel::vexa_kit::TextEditingController* field(int number) const;
    Q_INVOKABLE void choose(int index);
    Q_INVOKABLE void setIncluded(int number, bool included);
    Q_INVOKABLE void setTranscriptIncluded(bool included);
    // Builds the packet of what is included and closes with it, or stays open with the error.
    Q_INVOKABLE void submit();
    // The close button and "취소": no result.
    Q_INVOKABLE void cancel() { emit closeRequested(); }

signals:
    void changed();
    void closeRequested();

private:
    QMap<ManagedProviderKey, core::AgentProvider> providers_;
    QList<ManagedProviderKey> keys_;
    QList<QString> transcript_;
    bool revising_;
    std::array<vexa_kit::TextEditingController*, fieldCount> fields_{};
    std::array<bool, fieldCount> included_{true, true, true, true};
    bool transcriptIncluded_ = false;
    std::optional<ManagedProviderKey> chosen_;
    QString error_;
    std::optional<ManagedHandoffDraft> result_;
};

// Shows the dialog modally over `context`; none when it was closed or cancelled, or without an engine.
QCoro::Task<std::optional<ManagedHandoffDraft>> showManagedHandoffDialog(QQuickItem* context,
                                                                         QMap<ManagedProviderKey, core::AgentProvider> providers,
                                                                         ManagedHandoffPacket packet, QList<QString> transcript,
                                                                         bool revising);

// The packet the dialog starts from: the hand-off's own, else the first request as the goal and the
// session's applied files as what was done. Fails before any dialog when it cannot be built.
ManagedHandoffPacket managedHandoffStartingPacket(const ManagedHandoffSource& source);
// "사용자: …" / "에이전트: …", one line per message.
QList<QString> managedHandoffTranscript(const ManagedAgentConversation& conversation);

// Opens the dialog for the source's conversation and carries out its result: a revision of the
// hand-off, or a hand-off to the chosen agent whose new conversation is then selected. Errors of that
// last step are left to the host's record, which the notice shows.
QCoro::Task<void> showManagedHandoff(QQuickItem* context, ManagedHandoffSource source, bool revising = false);

} // namespace varnel::project_builder_app
