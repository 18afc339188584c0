#pragma once
// The "새 세션" dialog: the person picks the app and, when there is a choice, the agent, writes the
// task and decides whether file changes wait for approval. It only collects and checks the choices;
// the opener's `onStart` starts the conversation, and its failure stays on screen in the dialog.

#include "core/contract/agent_provider.h"
#include "project_builder_app/managed/managed_agent_host.h"
#include "project_builder_app/managed/managed_editor_context.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::project_builder_app {

struct ManagedSessionDraft {
    QString projectPath;
    std::optional<ManagedProviderKey> providerKey;
    QString prompt;
    bool requireApproval = false;
    std::optional<ManagedEditorContext> editorContext;
    bool operator==(const ManagedSessionDraft&) const = default;
};

struct ManagedNewSessionApp {
    QString path;
    QString name;
    bool operator==(const ManagedNewSessionApp&) const = default;
};

struct ManagedNewSessionDialogInputs {
    // In the order they are offered.
    QList<ManagedNewSessionApp> projects;
    QString initialProject;
    QMap<ManagedProviderKey, core::AgentProvider> providers;
    std::optional<ManagedProviderKey> initialProvider;
    QString ownerName;
    std::optional<QString> branch;
    std::optional<ManagedEditorContext> editorContext;
    QString initialPrompt;
    // Awaited once per start attempt; closes the dialog through `close` when it succeeds.
    std::function<QCoro::Task<void>(ManagedSessionDraft)> onStart;
    // Filled by whoever shows the dialog with what closes it, for the opener's `onStart` to call.
    std::shared_ptr<std::function<void()>> close = std::make_shared<std::function<void()>>();
};

// The two pairs of selects stack when the content is narrower than 420 or 14-point text grows past
// 20 points.
bool managedNewSessionStacksSelects(double contentWidth, double textScale);

// One open dialog's choices and its start action. Made with the inputs and left for the view to show.
class ManagedNewSessionDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The new session dialog's model is made in C++.")
    Q_PROPERTY(QVariantList projectOptions READ projectOptions CONSTANT)
    Q_PROPERTY(QString project READ project NOTIFY changed)
    Q_PROPERTY(bool providerShown READ providerShown CONSTANT)
    Q_PROPERTY(QVariantList providerOptions READ providerOptions CONSTANT)
    // The chosen agent's position in `providerOptions`, -1 for none.
    Q_PROPERTY(int provider READ provider NOTIFY changed)
    // "기준: <label>", empty once no selection is attached.
    Q_PROPERTY(QString selectionLine READ selectionLine NOTIFY changed)
    Q_PROPERTY(varnel::vexa_kit::TextEditingController* prompt READ prompt CONSTANT)
    Q_PROPERTY(QString ownerName READ ownerName CONSTANT)
    Q_PROPERTY(QString branchLabel READ branchLabel NOTIFY changed)
    Q_PROPERTY(bool approvalFirst READ approvalFirst NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    // The panel's width, for the kit dialog.
    Q_PROPERTY(QVariant dialogStyle READ dialogStyle CONSTANT)

public:
    explicit ManagedNewSessionDialog(ManagedNewSessionDialogInputs inputs, QObject* parent = nullptr);

    QVariantList projectOptions() const;
    const QString& project() const { return project_; }
    bool providerShown() const { return inputs_.providers.size() >= 2; }
    QVariantList providerOptions() const;
    int provider() const;
    QString selectionLine() const;
    vexa_kit::TextEditingController* prompt() const { return prompt_; }
    const QString& ownerName() const { return inputs_.ownerName; }
    QString branchLabel() const;
    bool approvalFirst() const { return approvalFirst_; }
    const QString& error() const { return error_; }
    bool starting() const { return starting_; }
    QString startLabel() const;
    QVariant dialogStyle() const;
    const std::optional<ManagedEditorContext>& selection() const { return selection_; }

    // Another app drops the attached selection for good.
    Q_INVOKABLE void chooseProject(const QString& path);
    Q_INVOKABLE void chooseProvider(int index);
    Q_INVOKABLE void setApprovalFirst(bool approvalFirst);
    Q_INVOKABLE bool stacksSelects(double contentWidth, double textScale) const
    {
        return managedNewSessionStacksSelects(contentWidth, textScale);
    }
    // "보내기" and "세션 시작": starts unless a start is running; completes when it is settled.
    QCoro::Task<void> startAction();
    Q_INVOKABLE void start();
    // The close button and "취소": nothing while starting.
    Q_INVOKABLE void cancel();
    // Closes whatever the dialog is doing; the opener's way after a successful start.
    void closeNow() { emit closeRequested(); }

signals:
    void changed();
    void closeRequested();

private:
    ManagedNewSessionDialogInputs inputs_;
    QList<ManagedProviderKey> providerKeys_;
    QString project_;
    std::optional<ManagedProviderKey> provider_;
    bool approvalFirst_ = true;
    std::optional<ManagedEditorContext> selection_;
    bool starting_ = false;
    QString error_;
    QPointer<vexa_kit::TextEditingController> prompt_;
};

// Shows the dialog as a modal kit dialog over `context` and completes when it has closed. Without an
// engine above `context` it shows nothing.
QCoro::Task<void> showManagedNewSessionDialog(QQuickItem* context, ManagedNewSessionDialogInputs inputs);

} // namespace varnel::project_builder_app
