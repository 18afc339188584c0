#include "settings_app/trust/confirm_workspace_trust.h"

#include "settings_app/trust/workspace_trust_dialog.h"

#include <QPointer>
#include <QQuickItem>

namespace varnel::settings_app {

namespace {

class DialogQuestion final : public WorkspaceTrustQuestion {
public:
    QCoro::Task<std::optional<core::WorkspaceTrust>> ask(QQuickItem* context, QString path, std::optional<QString> remoteUrl,
                                                         std::optional<QString> restrictedNote) override
    {
        return showWorkspaceTrustDialog(context, std::move(path), std::move(remoteUrl),
                                        WorkspaceTrustDialogOptions{.restrictedNote = std::move(restrictedNote)});
    }
};

} // namespace

WorkspaceTrustQuestion& WorkspaceTrustQuestion::dialog()
{
    static DialogQuestion question;
    return question;
}

QCoro::Task<std::optional<core::WorkspaceTrust>> confirmWorkspaceTrust(const WorkspaceTrustStore& store, QQuickItem* context,
                                                                       QString path, TrustReason reason,
                                                                       std::optional<QString> restrictedNote,
                                                                       WorkspaceTrustQuestion* question)
{
    const QPointer<QQuickItem> anchor(context);
    if (restrictedNote && restrictedNote->isEmpty())
        restrictedNote.reset();
    const workspace::LocatedRepository located = store.resolver().locate(path);
    QCoro::Task<std::optional<WorkspaceTrustRecord>> reading = store.recordFor(located.key);
    const std::optional<WorkspaceTrustRecord> stored = co_await std::move(reading);
    // A record made for another remote at this path no longer speaks for the repository.
    if (stored && store.stillApplies(*stored)) {
        if (stored->trust == core::WorkspaceTrust::trusted)
            co_return core::WorkspaceTrust::trusted;
        if (!restrictedNote)
            co_return core::WorkspaceTrust::untrusted;
    }
    // A view destroyed while the record was read asks nothing; the dialog itself refuses a view
    // that is no longer in a window.
    if (context && !anchor)
        co_return std::nullopt;
    const std::optional<QString> remoteUrl = store.resolver().remoteUrlOf(located.key);
    WorkspaceTrustQuestion& asking = question ? *question : WorkspaceTrustQuestion::dialog();
    QCoro::Task<std::optional<core::WorkspaceTrust>> shown = asking.ask(anchor, located.key.path, remoteUrl, restrictedNote);
    const std::optional<core::WorkspaceTrust> answer = co_await std::move(shown);
    if (!answer)
        co_return std::nullopt;
    QCoro::Task<WorkspaceTrustRecord> recording = store.record(located.key, *answer, reason, remoteUrl);
    co_await std::move(recording);
    co_return answer;
}

} // namespace varnel::settings_app
