/*
 * Carries one chat request from picked widgets and git's file listing to a checked edit. The
 * feedback is vetted first, then sources are chosen from the listing, the model is asked, and its
 * reply is decoded and verified against the texts it was shown. Without a listing or usable
 * sources, control moves to an answer-only turn that returns no file changes. Nothing is written
 * here: the resulting before and after texts are what apply() later compares with the disk and
 * writes.
 */
#include "project_builder/edits/workspace_editor.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "core/contract/ide_ai_failure.h"
#include "core/contract/process_start_error.h"
#include "project_builder/edits/edit_prompts.h"
#include "project_builder/edits/edit_reply.h"
#include "project_builder/edits/proposal_sources.h"
#include "project_builder/edits/edit_refusals.h"
#include "project_builder/edits/workspace_edit_failure.h"
#include "workspace/git/git_command.h"

namespace varnel::project_builder {

namespace {

using core::IdeAiFailure;
using core::IdeAiFailureKind;

// Counted in UTF-16 units over the joined chunks; an answer of exactly 64,000 still passes.
constexpr qsizetype maxAnswerUnits = 64000;

// Both refusals depend on the built message alone, so they can be raised before git or the model
// is started.
void checkFeedback(const ScreenFeedbackMessage& message)
{
    if (message.screenshotCount() > 0)
        throw WorkspaceEditFailure(refusals::screenshots);
    if (message.byteLength() > ScreenFeedbackMessage::maxByteLength)
        throw WorkspaceEditFailure(refusals::feedbackTooLarge);
}

// Git's NUL-separated listing of tracked and unignored files; none when git is missing or fails.
// The repository's own fsmonitor hook stays off: opening a chat in a cloned folder runs nothing of it.
QCoro::Task<std::optional<QString>> gitFiles(core::ProcessLauncher& launcher, QString root)
{
    // "-z" ends paths with NUL and leaves them unquoted, so names with spaces, line feeds or
    // Hangul arrive intact.
    core::ProcessLaunchRequest request = workspace::gitCommand(
        root, {QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("--cached"), QStringLiteral("--others"),
               QStringLiteral("--exclude-standard")});
    bool started = true;
    core::ProcessRunResult result;
    try {
        result = co_await launcher.run(std::move(request));
    } catch (const core::ProcessStartError&) {
        // A failed start is folded into the same empty result as a non-zero exit; other exceptions
        // pass through to the caller.
        started = false;
    }
    if (!started || result.exitCode != 0)
        co_return std::nullopt;
    co_return result.stdout;
}

QString compact(const Json& payload)
{
    return QString::fromUtf8(dumpJson(payload));
}

// The whole answer of one completion; cancelled and IdeAiFailure(truncated) once it grows past
// 64,000 units.
QCoro::Task<QString> completeText(const AccessCheckedCompleter& completer, QString text, QString system)
{
    QString joined;
    bool tooLong = false;
    {
        // The inner block ends the generator's life before the length error is thrown below, so
        // the stream is not held open while the failure travels up.
        QCoro::AsyncGenerator<QString> stream = completer.complete(std::move(text), std::move(system));
        for (auto chunk = co_await stream.begin(); chunk != stream.end(); co_await ++chunk) {
            joined += *chunk;
            if (joined.size() > maxAnswerUnits) {
                tooLong = true;
                break;
            }
        }
    }
    if (tooLong)
        throw IdeAiFailure(IdeAiFailureKind::truncated);
    co_return joined;
}

// A turn without project files. With picked widgets there is nothing to answer from, so `failure` is
// raised at once; it is also raised when the model says the request needs the open app.
QCoro::Task<WorkspaceEdit> answerWithoutSources(const AccessCheckedCompleter& completer, QString root,
                                                BuilderRequest request, QList<QString> conversation, const char16_t* failure)
{
    // Raised before the completion, so no model call is spent on a request that cannot be
    // answered.
    if (!request.selections.isEmpty())
        throw WorkspaceEditFailure(failure);
    const Json payload{{"conversation", conversationJson(conversation)}, {"request", toStd(request.request)}};
    const QString payloadText = compact(payload);
    const QString system = answerOnlyPrompt();
    const QString text = co_await completeText(completer, payloadText, system);
    DecodedReply decoded;
    bool needsProject = false;
    try {
        decoded = decodeReply(text, false);
        const auto flag = decoded.object.find("needsProject");
        // A missing or non-boolean flag is treated like malformed JSON: the handler below turns
        // both into IdeAiFailure(failed), so an unclear reply is not taken for an answer.
        if (flag == decoded.object.end() || !flag->is_boolean())
            throw FormatError(QStringLiteral("\"needsProject\" is not a boolean"));
        needsProject = flag->get<bool>();
    } catch (const FormatError&) {
        throw IdeAiFailure(IdeAiFailureKind::failed);
    }
    if (needsProject)
        throw WorkspaceEditFailure(failure);
    // Two empty maps make hasChanges() false, marking this as an answer without edits.
    co_return WorkspaceEdit{root, decoded.reply, {}, {}};
}

} // namespace

QCoro::Task<WorkspaceEdit> WorkspaceEditor::propose(BuilderRequest request, QList<QString> conversation, std::function<void()> onPlanning)
{
    std::optional<ScreenFeedbackMessage> feedback;
    if (!request.selections.isEmpty()) {
        feedback.emplace(request.feedbackContext, request.selections, request.includeScreenshots);
        checkFeedback(*feedback);
    }
    // The resolved path is stored in the edit's directory, and apply() refuses an edit whose
    // directory differs from the resolved root, so both sides must resolve links the same way.
    const QString root = posix::realPath(request.projectPath);

    const std::optional<QString> listing = co_await gitFiles(launcher_, root);
    if (!listing)
        co_return co_await answerWithoutSources(completer_, root, std::move(request), std::move(conversation), refusals::noRepository);
    // Points into `feedback`, which stays in this coroutine's frame across the awaits; null stands
    // for a request without picked widgets.
    const ScreenFeedbackMessage* message = feedback ? &*feedback : nullptr;
    const ProposalSources sources = chooseSources(root, *listing, message);
    if (sources.isEmpty())
        co_return co_await answerWithoutSources(completer_, root, std::move(request), std::move(conversation), refusals::noSources);

    if (onPlanning)
        onPlanning();
    QString system = editPrompt();
    if (feedback)
        system += u'\n' + selectionPrompt();
    const QString payload = compact(proposalPayload(conversation, request.request, message, sources));

    QString text;
    try {
        text = co_await completeText(completer_, payload, system);
    } catch (const IdeAiFailure& failure) {
        // An overlong proposal becomes a refusal with its own sentence for the person; other model
        // failures keep their type. The answer-only path does no such translation.
        if (failure.kind() == IdeAiFailureKind::truncated)
            throw WorkspaceEditFailure(refusals::proposalTooLarge);
        throw;
    }

    WorkspaceEdit edit{root, {}, {}, {}};
    try {
        const DecodedReply decoded = decodeReply(text, true);
        // When the selections hold questions only, edits in the reply are dropped rather than
        // refused, and the written answer is still returned.
        const QList<ReplyEdit> edits = feedback && feedback->questionsOnly() ? QList<ReplyEdit>{} : decoded.edits;
        // Verification gets the texts supplied to the model. A file changed since then is caught
        // later, when apply() compares the disk with `before`.
        std::pair<FileTexts, FileTexts> texts = verifyEdits(edits, sources.supplied);
        edit.reply = decoded.reply;
        edit.before = std::move(texts.first);
        edit.after = std::move(texts.second);
    } catch (...) {
        // Decoding and verification failures of any type end as one refusal, and the partly filled
        // edit is never returned.
        throw WorkspaceEditFailure(refusals::unverified);
    }
    co_return edit;
}

} // namespace varnel::project_builder
