#pragma once
// One open document at the moment its quick fixes were requested. A fix is applied only while the
// snapshot still describes the live document (same document object, same text, same version sent to
// the server, every captured editor view still current on the same text); anything else is refused
// with "The Quick Fix snapshot is stale." before the document changes. Fixes go into the open buffer,
// never to disk.
//
// Captured editor views take part in a commit/compensate protocol: each is committed before the
// buffer is edited, settled once all committed, and compensated in reverse order when any later step
// fails. Views are released at the end either way.

#include "editor/buffer/document_buffer_registry.h"
#include "editor/lsp/editor_document_source.h"
#include "editor/webeditor/varnel_monaco_edit_snapshot.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::language_app {

class ProblemQuickFixSnapshot : public std::enable_shared_from_this<ProblemQuickFixSnapshot> {
public:
    using ViewList = QList<std::shared_ptr<editor::VarnelMonacoEditSnapshot>>;

    // The text and the version are read from the document and the source now.
    ProblemQuickFixSnapshot(editor::DocumentBufferRegistry* registry, editor::EditorDocumentSource* source, std::shared_ptr<editor::EditorDocument> document,
                            ViewList views);

    const QString& text() const { return text_; }
    std::optional<qint64> version() const { return version_; }
    const std::shared_ptr<editor::EditorDocument>& document() const { return document_; }

    bool isCurrent() const;
    // True when the document's text changed, false when the edits changed nothing. `willApply` runs
    // once right before the document is edited; `isCurrent` is the caller's test that the fix is
    // still wanted. The snapshot keeps itself alive until the answer.
    QCoro::Task<bool> apply(lsp::LspQuickFix fix, std::function<void()> willApply, std::function<bool()> isCurrent);

private:
    struct Held {
        std::shared_ptr<editor::VarnelMonacoEditSnapshot> view;
        std::optional<qint64> version;
    };

    QCoro::Task<bool> applyKept(std::shared_ptr<ProblemQuickFixSnapshot> self, lsp::LspQuickFix fix, std::function<void()> willApply,
                                std::function<bool()> callerIsCurrent);
    static QCoro::Task<void> compensate(QList<Held> held, QString newText, std::exception_ptr failure);

    QPointer<editor::DocumentBufferRegistry> registry_;
    QPointer<editor::EditorDocumentSource> source_;
    std::shared_ptr<editor::EditorDocument> document_;
    const ViewList views_;
    QString text_;
    std::optional<qint64> version_;
};

} // namespace varnel::language_app
