#pragma once
// The editor side of the quick fixes and the problems list: real open documents with their registry
// and source, scripted editor views and the workbench hooks.

#include "base/completer.h"
#include "base/testing/fake_time.h"
#include "editor/buffer/document_buffer_registry.h"
#include "editor/lsp/editor_document_source.h"
#include "language_app/problems/problem_quick_fix_use_case.h"
#include "editor/diagnostics/varnel_diagnostics_sink.h"
#include "editor/webeditor/varnel_monaco_edit_snapshot.h"

#include <QHash>
#include <QStringList>
#include <QUrl>
#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace varnel::testing {

// The real registry with the two moves the tests make: opening a document as a clean read of `text`
// gives it, and closing it with its edits dropped.
class FakeDocumentRegistry final : public editor::DocumentBufferRegistry {
public:
    using editor::DocumentBufferRegistry::DocumentBufferRegistry;
    using editor::DocumentBufferRegistry::open;

    std::shared_ptr<editor::EditorDocument> open(const QString& pathKey, const QString& text);
    void close(const QString& pathKey) { release(pathKey, true); }
};

// What a person typing does: the text changes and, once it settles, the language server hears of it.
void typeInto(editor::EditorDocument& document, const QString& text);
// The steps undo can take back; leaves the document as it was.
int undoSteps(editor::EditorDocument& document);

// An editor view whose answers the test sets; every call is written to a shared log.
class ScriptedEditorView final : public editor::VarnelMonacoEditSnapshot {
public:
    ScriptedEditorView(QString name, QString text, QStringList* log) : name_(std::move(name)), text_(std::move(text)), log_(log) {}

    QString text() const override { return text_; }
    bool isCurrent() const override { return current; }
    QCoro::Task<std::optional<qint64>> commit(QString text, std::function<bool()> test) override;
    void settle(const QString& text, qint64 version) override;
    QCoro::Task<void> compensate(QString text, std::optional<qint64> version) override;
    void release() override;

    bool current = true;
    std::optional<qint64> commitVersion = 7;
    // Thrown by commit or compensate when set.
    std::function<void()> commitFailure;
    std::function<void()> compensateFailure;

private:
    QString name_;
    QString text_;
    QStringList* log_;
};

// The workbench's hooks over the fakes: opening a problem succeeds when its document is open, the
// server's answer is set by the test and can be held back.
struct QuickFixHarness {
    QuickFixHarness();
    std::shared_ptr<language_app::ProblemQuickFixUseCase> useCase;

    // Settling is driven by settleNow, never by the clock.
    FakeTime time;
    FakeDocumentRegistry registry{time};
    editor::EditorDocumentSource source{registry, [](const QString& pathKey) { return QUrl::fromLocalFile(pathKey).toString(); }};
    bool opens = true;
    std::optional<language_app::ProblemQuickFixSnapshot::ViewList> views;
    // Input typed into the view but not yet in the document, flushed by the flush hook.
    QHash<QString, QString> pendingInput;
    lsp::LspQuickFixResult answer = lsp::LspQuickFixResult::unsupported();
    std::function<void()> serverFailure;
    // Replaced to hold requests or flushes back until the test completes them.
    varnel::Completer<> serverGate = completed();
    varnel::Completer<> flushGate = completed();
    int serverRequests = 0;
    int flushes = 0;

    static varnel::Completer<> completed();
};

core::Diagnostic diagnosticAt(qint64 line, qint64 character, QString message, core::DiagnosticSeverity severity = core::DiagnosticSeverity::error,
                              std::optional<QString> code = std::nullopt);
lsp::LspTextEdit editAt(qint64 startLine, qint64 startCharacter, qint64 endLine, qint64 endCharacter, QString newText);

} // namespace varnel::testing
