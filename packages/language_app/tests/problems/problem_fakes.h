#pragma once
// Stand-ins for the editor side of the quick fixes and the problems list: open documents with a
// registry and a versioned source, scripted editor views and the workbench hooks.

#include "base/completer.h"
#include "language_app/problems/document_buffer_registry.h"
#include "language_app/problems/editor_document_source.h"
#include "language_app/problems/problem_quick_fix_use_case.h"
#include "language_app/problems/varnel_diagnostics_sink.h"
#include "language_app/problems/varnel_monaco_edit_snapshot.h"

#include <QHash>
#include <QStringList>
#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace varnel::testing {

class FakeDocumentRegistry;

// Text edits as the editors apply them: LF, CR and CR LF line breaks, UTF-16 columns.
class FakeEditorDocument final : public language_app::EditorDocument {
public:
    FakeEditorDocument(FakeDocumentRegistry* registry, QString pathKey, QString text);

    QString pathKey() const override { return pathKey_; }
    QString text() const override { return text_; }
    QString previewTextEdits(const QList<lsp::LspTextEdit>& edits, const QString& expectedText) const override;
    bool applyTextEdits(const QList<lsp::LspTextEdit>& edits, const QString& expectedText) override;
    void settleNow() override;

    // What a person typing does: the text changes and the registry's listeners hear of it.
    void type(const QString& text);
    void dispose() { disposed_ = true; }

    int settles = 0;
    int undoableEdits = 0;
    // Runs at every settle (the source pushing a new version, for example).
    std::function<void()> onSettle;

private:
    FakeDocumentRegistry* registry_;
    QString pathKey_;
    QString text_;
    bool disposed_ = false;
};

class FakeDocumentRegistry final : public language_app::DocumentBufferRegistry {
public:
    std::shared_ptr<language_app::EditorDocument> find(const QString& pathKey) const override { return documents_.value(pathKey); }
    std::shared_ptr<FakeEditorDocument> open(const QString& pathKey, const QString& text);
    void close(const QString& pathKey);
    void notify() { Q_EMIT changed(); }

private:
    QHash<QString, std::shared_ptr<FakeEditorDocument>> documents_;
};

class FakeEditorDocumentSource final : public language_app::EditorDocumentSource {
public:
    QList<core::TextDocumentSnapshot> openDocuments() const override { return {}; }
    std::optional<qint64> versionOf(const QString& pathKey) const override;
    // The next version of the path key, as a push to the language server makes it.
    qint64 push(const QString& pathKey);

private:
    QHash<QString, qint64> versions_;
};

// An editor view whose answers the test sets; every call is written to a shared log.
class ScriptedEditorView final : public language_app::VarnelMonacoEditSnapshot {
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

    FakeDocumentRegistry registry;
    FakeEditorDocumentSource source;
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
