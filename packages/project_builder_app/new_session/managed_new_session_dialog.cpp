/*
 * Holds the state of the new-session dialog and shows the dialog itself. The view reads options
 * and labels from the model and sends choices back, each answered by one change signal. A start
 * validates the choices, locks them, awaits the caller's start function and then unlocks with or
 * without an error text. The function that shows the dialog owns the wiring around it: it creates
 * the component and the model, lends the caller a way to close the dialog, and cleans up when it
 * ends.
 */
#include "project_builder_app/new_session/managed_new_session_dialog.h"

#include "base/async.h"
#include "base/failures.h"
#include "project_builder/completion/ide_ai_copy.h"
#include "vexa_kit/dialog/show_dialog.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariantMap>

namespace varnel::project_builder_app {

namespace {

const QString kRefusedOneAgent = QStringLiteral("앱을 고르고 할 일을 적어 주세요.");
const QString kRefusedAgents = QStringLiteral("앱·에이전트를 고르고 할 일을 적어 주세요.");
const QString kStartFailed = QStringLiteral("세션을 시작하지 못했어요. 잠시 후 다시 시도해 주세요.");
constexpr double kStackWidth = 420;
constexpr double kBodyPoints = 14;
constexpr double kLargestBodyPoints = 20;
constexpr double kNewSessionDialogWidth = 580;

// The separator appears only with a detail, so a provider without one shows its bare name.
QString newSessionProviderLabel(const core::AgentProvider& provider)
{
    if (provider.detail.isEmpty())
        return provider.displayName;
    return provider.displayName + QStringLiteral(" · ") + provider.detail;
}

// The text a failed start shows: a state error speaks for itself, a model failure in its own
// words, anything else in the general sentence.
QString newSessionFailureText(const std::exception_ptr& error)
{
    // Rethrowing is how the type behind an exception_ptr is found. The state error is caught
    // first, so its own message wins over the model failure's wording.
    try {
        std::rethrow_exception(error);
    } catch (const StateError& state) {
        return state.message();
    } catch (...) {
        return project_builder::IdeAiCopy::maybeOf(error).value_or(kStartFailed);
    }
}

} // namespace

// Either reason is enough: a content width under 420, or body text that grows past 20. At scale
// 1.4 the text is 14 × 1.4 = 19.6 and the selects stay side by side if the width allows; at 1.5 it
// is 21 and they stack.
bool managedNewSessionStacksSelects(double contentWidth, double textScale)
{
    return contentWidth < kStackWidth || kBodyPoints * textScale > kLargestBodyPoints;
}

// The provider keys are read from the member because the parameter has already been moved from.
// They are a snapshot whose order gives the providers their indexes. The prompt controller is a
// child of this model and goes with it.
ManagedNewSessionDialog::ManagedNewSessionDialog(ManagedNewSessionDialogInputs inputs, QObject* parent)
    : QObject(parent),
      inputs_(std::move(inputs)),
      providerKeys_(inputs_.providers.keys()),
      project_(inputs_.initialProject),
      provider_(inputs_.initialProvider),
      selection_(inputs_.editorContext),
      prompt_(new vexa_kit::TextEditingController(inputs_.initialPrompt, this))
{
}

QVariantList ManagedNewSessionDialog::projectOptions() const
{
    QVariantList options;
    for (const ManagedNewSessionApp& app : inputs_.projects)
        options.append(QVariantMap{{QStringLiteral("value"), app.path}, {QStringLiteral("label"), app.name}});
    return options;
}

// The value of an option is its position in the key snapshot, the same number that chooseProvider
// takes and provider returns.
QVariantList ManagedNewSessionDialog::providerOptions() const
{
    QVariantList options;
    for (qsizetype index = 0; index < providerKeys_.size(); ++index)
        options.append(QVariantMap{{QStringLiteral("value"), int(index)},
                                   {QStringLiteral("label"), newSessionProviderLabel(inputs_.providers.value(providerKeys_[index]))}});
    return options;
}

// Gives -1 when nothing is chosen, and also when the initial provider is not among the offered
// keys, since indexOf then finds nothing.
int ManagedNewSessionDialog::provider() const { return provider_ ? int(providerKeys_.indexOf(*provider_)) : -1; }

QString ManagedNewSessionDialog::selectionLine() const
{
    return selection_ ? QStringLiteral("기준: ") + selection_->label() : QString();
}

QString ManagedNewSessionDialog::branchLabel() const
{
    // The branch is read from the open workspace only.
    if (project_ == inputs_.initialProject && inputs_.branch && !inputs_.branch->isEmpty())
        return *inputs_.branch;
    return QStringLiteral("브랜치 정보 없음");
}

QString ManagedNewSessionDialog::startLabel() const
{
    return starting_ ? QStringLiteral("시작 중…") : QStringLiteral("세션 시작");
}

QVariant ManagedNewSessionDialog::dialogStyle() const
{
    return QVariant::fromValue(vexa_core::CoreDialogStyle{.panelMaxWidth = kNewSessionDialogWidth});
}

void ManagedNewSessionDialog::chooseProject(const QString& path)
{
    // Choosing the current project again must stop here, or it would drop the editor selection
    // below.
    if (starting_ || path == project_)
        return;
    project_ = path;
    // The selection belongs to the project the dialog was opened with. Going back to that project
    // brings its branch label back, but not the selection.
    selection_.reset();
    emit changed();
}

void ManagedNewSessionDialog::chooseProvider(int index)
{
    // An unset provider equals no key, so a first choice passes this test.
    if (starting_ || index < 0 || index >= providerKeys_.size() || provider_ == providerKeys_[index])
        return;
    provider_ = providerKeys_[index];
    emit changed();
}

void ManagedNewSessionDialog::setApprovalFirst(bool approvalFirst)
{
    if (starting_ || approvalFirst == approvalFirst_)
        return;
    approvalFirst_ = approvalFirst;
    emit changed();
}

QCoro::Task<void> ManagedNewSessionDialog::startAction()
{
    // One flag guards the whole start: a second press ends here, and the choices and the cancel
    // are ignored while it is set.
    if (starting_)
        co_return;
    const QString text = prompt_ ? prompt_->text().trimmed() : QString();
    bool projectOffered = false;
    // The initial project is taken over unchecked, so it has to be looked up among the offered
    // ones before a start.
    for (const ManagedNewSessionApp& app : inputs_.projects)
        projectOffered = projectOffered || app.path == project_;
    if (text.isEmpty() || !provider_ || !projectOffered || !inputs_.providers.contains(*provider_)) {
        // With fewer than two providers the text asks only for the app and the task, since there
        // is no agent to choose between.
        error_ = inputs_.providers.size() < 2 ? kRefusedOneAgent : kRefusedAgents;
        emit changed();
        co_return;
    }
    starting_ = true;
    error_.clear();
    emit changed();

    ManagedSessionDraft draft{
        .projectPath = project_,
        .providerKey = provider_,
        .prompt = text,
        .requireApproval = approvalFirst_,
        .editorContext = selection_,
    };
    // The start may close the dialog and take this model with it; only what is held here survives.
    const QPointer<ManagedNewSessionDialog> self(this);
    // Copied out of the model, because the function and whatever it captured must outlive a model
    // deleted during the await.
    const std::function<QCoro::Task<void>(ManagedSessionDraft)> onStart = inputs_.onStart;
    // The failure waits in a local: error_ may be touched only after the check that the model
    // still exists.
    std::optional<QString> failure;
    try {
        if (!onStart)
            throw StateError(kStartFailed);
        QCoro::Task<void> started = onStart(std::move(draft));
        co_await std::move(started);
    } catch (...) {
        failure = newSessionFailureText(std::current_exception());
    }
    // From here on members are used again, so this check has to come first after the await.
    if (!self)
        co_return;
    if (failure)
        error_ = *failure;
    // Unlocks after a success as well, so a dialog that is still open can be used again.
    starting_ = false;
    emit changed();
}

// Nobody awaits this start. A failure of the start function is caught inside the action and
// becomes the dialog's error text.
void ManagedNewSessionDialog::start() { detach(startAction(), QStringLiteral("starting a managed session")); }

void ManagedNewSessionDialog::cancel()
{
    if (!starting_)
        emit closeRequested();
}

QCoro::Task<void> showManagedNewSessionDialog(QQuickItem* context, ManagedNewSessionDialogInputs inputs)
{
    // Without an item that belongs to a QML engine nothing is shown, and the task ends without an
    // error.
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        co_return;
    // Ownership is a chain: the context owns the component, and the component owns the model.
    // Deleting the component therefore removes the model too.
    auto* component =
        new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/project_builder_app/ManagedNewSessionDialogView.qml")), context);
    // Must be read before the inputs are moved into the model. If the caller gave no shared
    // function, a private one takes its place, so the code below can assign to it without a null
    // test.
    const std::shared_ptr<std::function<void()>> close = inputs.close ? inputs.close : std::make_shared<std::function<void()>>();
    auto* model = new ManagedNewSessionDialog(std::move(inputs), component);
    *close = [watched = QPointer<ManagedNewSessionDialog>(model)] {
        // The caller may hold this function longer than the model lives; the guarded pointer turns
        // a late call into nothing.
        if (watched)
            watched->closeNow();
    };
    const QVariantMap initial{{QStringLiteral("model"), QVariant::fromValue<QObject*>(model)}};
    vexa_kit::ShowDialogOptions options{.barrierDismissible = false,
                                        .dialogStyle = vexa_core::CoreDialogStyle{.panelMaxWidth = kNewSessionDialogWidth},
                                        .name = QStringLiteral("managed.new_session")};
    // The context owns the component, and may go while the dialog is up.
    const QPointer<QQmlComponent> owned = component;
    // Both ways out do the same cleanup. The shared function is emptied first, so its holder must
    // test it before a call: calling an empty std::function throws.
    try {
        QCoro::Task<std::optional<bool>> shown =
            vexa_kit::showDialog<bool>(vexa_kit::dialogBuilderOf(component, initial), context, std::move(options));
        co_await std::move(shown);
    } catch (...) {
        *close = {};
        if (owned)
            owned->deleteLater();
        // Passed on after the cleanup, so the awaiting caller still learns that the dialog failed.
        throw;
    }
    *close = {};
    // If the context went first, it has already deleted its child component and the guarded
    // pointer is null.
    if (owned)
        owned->deleteLater();
}

} // namespace varnel::project_builder_app
