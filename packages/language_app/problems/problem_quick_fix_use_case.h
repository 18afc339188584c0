#pragma once
// Prepares a snapshot of a problem's open document and asks the language server for its fixes. The
// workbench provides the hooks: opening the problem in the editor, flushing input typed into editor
// views but not yet in the document, capturing editor views, and the server's quick-fix request.
// Listeners hear every change of the set of open documents and of any open document.

#include "core/contract/diagnostic.h"
#include "language_app/problems/problem_quick_fix_snapshot.h"
#include "ui/problems/varnel_problem_entry.h"
#include "lsp/client/lsp_quick_fix_result.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::language_app {

class ProblemQuickFixUseCase {
public:
    struct Hooks {
        // Opens the entry's file at the problem; gives whether it was opened and is still wanted.
        std::function<QCoro::Task<bool>(ui::VarnelProblemEntry entry, std::function<bool()> isCurrent)> openProblem;
        std::function<QCoro::Task<void>(QString pathKey)> flushEditorInput;
        // The editor views showing the path key, or none.
        std::function<QCoro::Task<std::optional<ProblemQuickFixSnapshot::ViewList>>(QString pathKey)> captureEditorDocuments;
        std::function<QCoro::Task<lsp::LspQuickFixResult>(QString uri, core::Diagnostic diagnostic)> requestQuickFixes;
    };

    // The entry's path is used as the registry's path key.
    ProblemQuickFixUseCase(editor::DocumentBufferRegistry* registry, editor::EditorDocumentSource* source, Hooks hooks);

    // None when the request was overtaken (`isCurrent`, asked after every wait, turned false) or the
    // document is not open.
    QCoro::Task<std::shared_ptr<ProblemQuickFixSnapshot>> prepare(ui::VarnelProblemEntry entry, std::function<bool()> isCurrent);
    QCoro::Task<lsp::LspQuickFixResult> call(QString uri, core::Diagnostic diagnostic);
    // Pushes pending editor input into the document and announces a changed text at once.
    QCoro::Task<void> flushPendingInput(QString pathKey);

    QMetaObject::Connection addListener(QObject* context, std::function<void()> listener);
    void removeListener(const QMetaObject::Connection& connection);

private:
    QPointer<editor::DocumentBufferRegistry> registry_;
    QPointer<editor::EditorDocumentSource> source_;
    Hooks hooks_;
};

} // namespace varnel::language_app
