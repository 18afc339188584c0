#include "problem_fakes.h"

#include "base/failures.h"

#include <QUrl>
#include <algorithm>

namespace varnel::testing {

using varnel::FormatError;
using varnel::StateError;

FakeEditorDocument::FakeEditorDocument(FakeDocumentRegistry* registry, QString pathKey, QString text)
    : registry_(registry), pathKey_(std::move(pathKey)), text_(std::move(text)) {}

QString FakeEditorDocument::previewTextEdits(const QList<lsp::LspTextEdit>& edits, const QString& expectedText) const
{
    if (disposed_)
        throw StateError(QStringLiteral("The editor document is disposed."));
    if (text_ != expectedText)
        throw StateError(QStringLiteral("The buffer changed while the Quick Fix was being requested."));
    QList<qsizetype> starts{0};
    QList<qsizetype> ends;
    for (qsizetype i = 0; i < text_.size(); ++i) {
        if (text_[i] != u'\n' && text_[i] != u'\r')
            continue;
        ends.append(i);
        if (text_[i] == u'\r' && i + 1 < text_.size() && text_[i + 1] == u'\n')
            ++i;
        starts.append(i + 1);
    }
    ends.append(text_.size());
    const auto offsetOf = [&](qint64 line, qint64 character) {
        if (line < 0 || line >= starts.size() || character < 0)
            throw FormatError(QStringLiteral("Text edit position is outside the buffer."));
        const qsizetype offset = starts[line] + character;
        if (offset > ends[line])
            throw FormatError(QStringLiteral("Text edit column is outside the line."));
        if (offset > 0 && offset < text_.size() && text_[offset - 1].isHighSurrogate() && text_[offset].isLowSurrogate())
            throw FormatError(QStringLiteral("Text edit position splits a UTF-16 surrogate pair."));
        return offset;
    };
    struct Resolved {
        qsizetype start, end;
        QString newText;
    };
    QList<Resolved> resolved;
    for (const auto& edit : edits) {
        const qsizetype start = offsetOf(edit.range.startLine, edit.range.startCharacter);
        const qsizetype end = offsetOf(edit.range.endLine, edit.range.endCharacter);
        if (end < start)
            throw FormatError(QStringLiteral("Text edit range is reversed."));
        resolved.append({start, end, edit.newText});
    }
    std::stable_sort(resolved.begin(), resolved.end(), [](const Resolved& a, const Resolved& b) { return a.start < b.start; });
    QString out;
    qsizetype at = 0;
    for (const auto& edit : std::as_const(resolved)) {
        if (edit.start < at)
            throw FormatError(QStringLiteral("Text edits overlap."));
        out += QStringView(text_).mid(at, edit.start - at);
        out += edit.newText;
        at = edit.end;
    }
    out += QStringView(text_).mid(at);
    return out;
}

bool FakeEditorDocument::applyTextEdits(const QList<lsp::LspTextEdit>& edits, const QString& expectedText)
{
    const QString next = previewTextEdits(edits, expectedText);
    if (next == text_)
        return false;
    text_ = next;
    ++undoableEdits;
    registry_->notify();
    return true;
}

void FakeEditorDocument::settleNow()
{
    ++settles;
    if (onSettle)
        onSettle();
}

void FakeEditorDocument::type(const QString& text)
{
    text_ = text;
    registry_->notify();
}

std::shared_ptr<FakeEditorDocument> FakeDocumentRegistry::open(const QString& pathKey, const QString& text)
{
    auto document = std::make_shared<FakeEditorDocument>(this, pathKey, text);
    documents_.insert(pathKey, document);
    Q_EMIT changed();
    return document;
}

void FakeDocumentRegistry::close(const QString& pathKey)
{
    if (auto document = documents_.take(pathKey)) {
        document->dispose();
        Q_EMIT changed();
    }
}

std::optional<qint64> FakeEditorDocumentSource::versionOf(const QString& pathKey) const
{
    const auto found = versions_.constFind(pathKey);
    return found == versions_.cend() ? std::nullopt : std::optional<qint64>(*found);
}

qint64 FakeEditorDocumentSource::push(const QString& pathKey) { return ++versions_[pathKey]; }

QCoro::Task<std::optional<qint64>> ScriptedEditorView::commit(QString text, std::function<bool()> test)
{
    log_->append(name_ + QStringLiteral(" commit ") + text);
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
        const varnel::Completer<> gate = flushGate;
        co_await gate.future();
        if (pendingInput.contains(pathKey)) {
            if (auto document = std::dynamic_pointer_cast<FakeEditorDocument>(registry.find(pathKey)))
                document->type(pendingInput.take(pathKey));
        }
    };
    hooks.captureEditorDocuments = [this](QString) -> QCoro::Task<std::optional<language_app::ProblemQuickFixSnapshot::ViewList>> {
        // A copy: QCoro moves out of a named lvalue given to co_return.
        co_return std::optional<language_app::ProblemQuickFixSnapshot::ViewList>(views);
    };
    hooks.requestQuickFixes = [this](QString, core::Diagnostic) -> QCoro::Task<lsp::LspQuickFixResult> {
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
