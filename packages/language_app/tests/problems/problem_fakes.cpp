/*
 * Lets quick fix tests run against real open documents while the views, the workbench and the
 * language server give scripted answers. The harness constructor hands its hooks to the use case,
 * and the hooks read the harness's fields when they run, so a test may set answers, failures and
 * gates after construction. Because the hooks capture `this`, a harness must not be copied or
 * moved while its use case is in use.
 */
#include "problem_fakes.h"



namespace varnel::testing {

std::shared_ptr<editor::EditorDocument> FakeDocumentRegistry::open(const QString& pathKey, const QString& text)
{
    return open(editor::contentHashOfText(text), QUrl::fromLocalFile(pathKey).fileName(), QStringLiteral("dart"), pathKey, text);
}

void typeInto(editor::EditorDocument& document, const QString& text)
{
    document.controller().setText(text);
    document.settleNow();
}

int undoSteps(editor::EditorDocument& document)
{
    int steps = 0;
    // Counts by undoing until nothing is left, then redoes the same number of steps, so a document
    // with one applied fix gives 1 and keeps its text.
    for (; document.controller().canUndo(); ++steps)
        document.controller().undo();
    for (int i = 0; i < steps; ++i)
        document.controller().redo();
    return steps;
}

QCoro::Task<std::optional<qint64>> ScriptedEditorView::commit(QString text, std::function<bool()> test)
{
    log_->append(name_ + QStringLiteral(" commit ") + text);
    // Runs after the log entry, so a commit that throws still shows in the log.
    if (commitFailure)
        commitFailure();
    co_return test() ? commitVersion : std::nullopt;
}

void ScriptedEditorView::settle(const QString& text, qint64 version) { log_->append(QStringLiteral("%1 settle %2 @%3").arg(name_, text).arg(version)); }

QCoro::Task<void> ScriptedEditorView::compensate(QString text, std::optional<qint64> version)
{
    log_->append(QStringLiteral("%1 compensate @%2").arg(name_, version ? QString::number(*version) : QStringLiteral("none")));
    if (compensateFailure)
        compensateFailure();
    co_return;
}

void ScriptedEditorView::release() { log_->append(name_ + QStringLiteral(" release")); }

varnel::Completer<> QuickFixHarness::completed()
{
    varnel::Completer<> done;
    done.complete();
    return done;
}

QuickFixHarness::QuickFixHarness()
{
    language_app::ProblemQuickFixUseCase::Hooks hooks;
    hooks.openProblem = [this](ui::VarnelProblemEntry entry, std::function<bool()>) -> QCoro::Task<bool> {
        co_return opens && registry.find(entry.path) != nullptr;
    };
    hooks.flushEditorInput = [this](QString pathKey) -> QCoro::Task<void> {
        ++flushes;
        // The coroutine waits on its own copy, which shares completion with the field, so a test
        // can put a new gate in the field meanwhile.
        const varnel::Completer<> gate = flushGate;
        co_await gate.future();
        // Taking the entry out keeps a second flush from typing it again; input for a document
        // that is not open stays pending.
        if (pendingInput.contains(pathKey)) {
            if (auto document = registry.find(pathKey))
                typeInto(*document, pendingInput.take(pathKey));
        }
    };
    hooks.captureEditorDocuments = [this](QString) -> QCoro::Task<std::optional<language_app::ProblemQuickFixSnapshot::ViewList>> {
        // A copy: QCoro moves out of a named lvalue given to co_return.
        co_return std::optional<language_app::ProblemQuickFixSnapshot::ViewList>(views);
    };
    hooks.requestQuickFixes = [this](QString, core::Diagnostic) -> QCoro::Task<lsp::LspQuickFixResult> {
        // Counted before the gate, so a test can wait for this count to know that a request is
        // being held.
        ++serverRequests;
        const varnel::Completer<> gate = serverGate;
        co_await gate.future();
        if (serverFailure)
            serverFailure();
        co_return lsp::LspQuickFixResult(answer);
    };
    useCase = std::make_shared<language_app::ProblemQuickFixUseCase>(&registry, &source, std::move(hooks));
}

core::Diagnostic diagnosticAt(qint64 line, qint64 character, QString message, core::DiagnosticSeverity severity, std::optional<QString> code)
{
    return core::Diagnostic{{line, character, line, character + 1}, severity, std::move(message), std::move(code), nullptr};
}

lsp::LspTextEdit editAt(qint64 startLine, qint64 startCharacter, qint64 endLine, qint64 endCharacter, QString newText)
{
    return lsp::LspTextEdit{std::move(newText), {startLine, startCharacter, endLine, endCharacter}};
}

} // namespace varnel::testing
