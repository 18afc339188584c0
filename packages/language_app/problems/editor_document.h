#pragma once
// An open editor document as the quick fixes use it: its path key, its whole current text, and text
// edits previewed or applied against the text a fix was computed for. The editors own the real one.
//
// previewTextEdits fails with a state error when the document is disposed or its text is no longer
// `expectedText`, and with a format error when an edit lies outside the text, splits a surrogate
// pair, is reversed or overlaps another. applyTextEdits fails the same way; it gives false when the
// edits change nothing and otherwise replaces the text in one undoable step.

#include "lsp/client/lsp_quick_fix.h"

#include <QList>
#include <QString>

namespace varnel::language_app {

class EditorDocument {
public:
    virtual ~EditorDocument() = default;

    virtual QString pathKey() const = 0;
    virtual QString text() const = 0;
    virtual QString previewTextEdits(const QList<lsp::LspTextEdit>& edits, const QString& expectedText) const = 0;
    virtual bool applyTextEdits(const QList<lsp::LspTextEdit>& edits, const QString& expectedText) = 0;
    // Runs the pending content check at once, so a changed text reaches the language server now.
    virtual void settleNow() = 0;
};

} // namespace varnel::language_app
