#pragma once
// A page model's undo and redo history as text edits, so it survives the move of a document to another
// page: the oldest reachable text, the edits up to the current text, and the edits along the redo stack.
// Offsets count UTF-16 code units of the text before each edit.

#include "base/json.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace varnel::editor {

struct VarnelMonacoTextEdit {
    qint64 start = 0;
    qint64 end = 0;
    QString text;
    bool operator==(const VarnelMonacoTextEdit&) const = default;
};

class VarnelMonacoHistory {
public:
    VarnelMonacoHistory(QString base, QList<VarnelMonacoTextEdit> steps, QList<VarnelMonacoTextEdit> redo, QString current);

    const QString& base() const { return base_; }
    const QList<VarnelMonacoTextEdit>& steps() const { return steps_; }
    const QList<VarnelMonacoTextEdit>& redo() const { return redo_; }
    const QString& current() const { return current_; }
    bool isEmpty() const { return steps_.isEmpty() && redo_.isEmpty(); }

    // {"base", "steps": [[start, end, text]...], "redo": [...], "current"}
    varnel::Json toJson() const;
    // None unless every field and every edit has exactly that shape.
    static std::optional<VarnelMonacoHistory> fromJson(const QVariant& value);

    bool operator==(const VarnelMonacoHistory&) const = default;

private:
    QString base_;
    QList<VarnelMonacoTextEdit> steps_;
    QList<VarnelMonacoTextEdit> redo_;
    QString current_;
};

} // namespace varnel::editor
