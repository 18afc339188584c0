#pragma once
// Replaces the matches of a search in the files that had hits, through their open editor documents:
// each file is opened (or its open document reused), its whole text replaced as one undoable step
// and saved through the ordinary save, so the editor's dirty marks and save checks stay in charge.
// Files are handled one after another; a failure for one file is reported and the others go on.
//
// The pattern is applied line by line, as the search matched it, so a replacement never joins or
// splits lines the search reported separately; the replacement text is inserted as it is, with no
// group references.

#include "core/entity/human_write_result.h"
#include "editor/buffer/editor_document.h"
#include "search_app/search/replace_all_report.h"

#include <QCoroTask>
#include <QRegularExpression>
#include <functional>
#include <memory>

namespace varnel::search_app {

// The open document under a path key, or none (an image preview has none).
using FindOpenDocument = std::function<std::shared_ptr<editor::EditorDocument>(const QString& path)>;
// Opens the file in the editor, reusing an open tab; true when it is shown.
using EnsureDocumentOpen = std::function<QCoro::Task<bool>(const QString& path)>;
// The workbench's save of one open document.
using SaveOpenDocument = std::function<QCoro::Task<core::HumanWriteResult>(const QString& path)>;

QCoro::Task<ReplaceAllReport> replaceAllInBuffers(FindOpenDocument find, EnsureDocumentOpen ensureOpen, QList<QString> paths,
                                                  QRegularExpression pattern, bool preserveCase, QString replacement,
                                                  SaveOpenDocument save);

// The text with every match of `pattern` in each of its lines replaced; empty matches advance by
// one code point, never splitting a surrogate pair.
QString replaceMatchesByLine(const QString& text, const QRegularExpression& pattern, bool preserveCase,
                             const QString& replacement);

} // namespace varnel::search_app
