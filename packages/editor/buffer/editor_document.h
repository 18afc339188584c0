#pragma once
// One open text file of a workspace: the text being edited (held by its line-editing controller) and
// the DocumentBuffer that records what is known of the file on disk. Edits settle 300 ms after the
// last change of the controller's value: the text is hashed then, and `changed` fires only when the
// buffer value changes, so listeners hear of typing once per settling at most.
//
// After `dispose` the document ignores its timer and refuses text edits; the registry disposes the
// documents it releases, and anyone still holding one sees it disposed.

#include "base/clock.h"
#include "base/lifetime.h"
#include "core/entity/document_buffer.h"
#include "editor/buffer/line_editing_controller.h"
#include "editor/buffer/varnel_editor_selection_snapshot.h"
#include "lsp/client/lsp_quick_fix.h"

#include <QObject>
#include <chrono>
#include <optional>

namespace varnel::editor {

// The bare hex SHA-256 of the text's UTF-8 bytes.
QString contentHashOfText(const QString& text);
// contentHashOfText(lines.text()), without building the text or its bytes whole.
QString contentHashOfLines(const EditorLines& lines);

class EditorDocument : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDirtyDebounce{300};

    // Only the registry makes documents. `timers` must outlive the document.
    EditorDocument(QString diskHash, QString displayName, QString languageId, QString pathKey, QString text,
                   varnel::TimerSource& timers);
    ~EditorDocument() override;

    LineEditingController& controller() { return controller_; }
    const LineEditingController& controller() const { return controller_; }
    const core::DocumentBuffer& buffer() const { return buffer_; }
    const QString& pathKey() const { return buffer_.path; }
    QString text() const { return controller_.text(); }
    // The 0-based line the view is to scroll to; none until the first `revealAt`.
    std::optional<int> revealedLine() const { return revealedLine_; }
    bool isDisposed() const { return disposed_; }

    // Hash of the current text, computed on every call.
    QString currentContentHash() const { return contentHashOfLines(controller_.lines()); }
    // Whether the text differs from the disk, counting an edit that has not settled yet.
    bool hasUnsavedChanges() const;
    // Settles now instead of when the timer fires.
    void settleNow();
    // Records a successful write of `diskHash`. When `savedText` is given and the text has moved on
    // since, the document stays dirty.
    void markSavedAs(const QString& diskHash, const std::optional<QString>& savedText = std::nullopt);
    void markExternalChange(core::DocumentExternalChange change);
    // Takes `diskHash` as the content the text is based on from now on (empty: no file on disk), for
    // edits kept over an outside change; dirty when the text differs from it.
    void adoptDiskHash(const QString& diskHash);
    // Replaces the text by the disk's as one undoable step and marks the document clean.
    void replaceWithDiskContent(const QString& diskHash, const QString& text);
    // Places a caret at the 1-based column and line (both clamped) and asks the view to scroll there,
    // telling listeners even when the line is the one already revealed.
    void revealAt(int column, int line);

    // The text after the edits, checked against `expectedText`; see the failure texts in the .cpp.
    QString previewTextEdits(const QList<lsp::LspTextEdit>& edits, const QString& expectedText) const;
    // Applies the previewed result as one undoable step with a caret at the start; false when it
    // changes nothing.
    bool applyTextEdits(const QList<lsp::LspTextEdit>& edits, const QString& expectedText);
    VarnelEditorSelectionSnapshot selectionSnapshot() const;

    void dispose();

signals:
    // The buffer value changed.
    void changed();
    void revealedLineChanged();

private:
    void onEdited();
    void recomputeDirty();
    void update(const core::DocumentBuffer& buffer);
    void cancelTimer();

    core::DocumentBuffer buffer_;
    LineEditingController controller_;
    std::optional<int> revealedLine_;
    varnel::TimerSource& timers_;
    // Each scheduled settling carries the generation it was started in; a newer one overtakes it.
    quint64 timerGeneration_ = 0;
    bool timerPending_ = false;
    bool disposed_ = false;
    varnel::Lifetime lifetime_{QStringLiteral("the editor document")};
};

} // namespace varnel::editor
