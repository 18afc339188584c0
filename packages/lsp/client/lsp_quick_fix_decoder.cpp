/*
 * Turns one JSON code action into a quick fix for a single document. Malformed input throws a
 * FormatError, while a well-formed action that cannot be applied comes back as a disabled fix with
 * a reason. The title, the server's own disabled mark, the command and the edits are looked at in
 * that order, and the first obstacle decides. Both edit encodings are read into the same
 * intermediate result, whose edits count only if it carries no reason, so an action is taken whole
 * or not at all.
 */
#include "lsp/client/lsp_quick_fix_decoder.h"

#include "base/failures.h"

namespace varnel::lsp {

namespace {
using varnel::Json;

const QString noSingleFileEdits = QStringLiteral("This action has no single-file text edits.");
const QString otherFile = QStringLiteral("Edits to another file are not supported.");

// Raised inside the reading when a text edit carries an annotation; it disables the whole action.
struct UnsupportedTextEdit {};

// Never returns, which is why callers can use a pointer right after checking it.
[[noreturn]] void fail(const char* message) { throw varnel::FormatError(QString::fromUtf8(message)); }

// A member that is absent or null reads as absent.
const Json* present(const Json& object, const char* name)
{
    const auto found = object.find(name);
    // The pointer leads into the given object and is valid only as long as that JSON lives.
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

bool isString(const Json* value, const std::string& expected) { return value && value->is_string() && value->get<std::string>() == expected; }

std::pair<qint64, qint64> position(const Json& range, const char* name)
{
    const Json* value = present(range, name);
    if (!value || !value->is_object())
        fail("Invalid TextEdit position.");
    const Json* line = present(*value, "line");
    const Json* character = present(*value, "character");
    // A number written as 1.0 is not an integer here and is refused, as is -1.
    const auto valid = [](const Json* n) { return n && n->is_number_integer() && (n->is_number_unsigned() || n->get<qint64>() >= 0); };
    if (!valid(line) || !valid(character))
        fail("TextEdit positions must be non-negative integers.");
    return {line->get<qint64>(), character->get<qint64>()};
}

LspTextEdit textEdit(const Json& edit)
{
    const Json* newText = edit.is_object() ? present(edit, "newText") : nullptr;
    if (!newText || !newText->is_string())
        fail("Invalid TextEdit.");
    // Tested before the range, so an annotated edit with a bad range disables the action instead
    // of throwing.
    if (present(edit, "annotationId"))
        throw UnsupportedTextEdit{};
    const Json* range = present(edit, "range");
    if (!range || !range->is_object())
        fail("TextEdit requires a range.");
    const auto [startLine, startCharacter] = position(*range, "start");
    const auto [endLine, endCharacter] = position(*range, "end");
    // Equal ends pass, as that is an insertion. 2:5 to 3:0 passes too, since characters are
    // compared only within one line; 2:5 to 2:4 is refused.
    if (endLine < startLine || (endLine == startLine && endCharacter < startCharacter))
        fail("TextEdit range is reversed.");
    return {varnel::fromStd(newText->get<std::string>()), {startLine, startCharacter, endLine, endCharacter}};
}

void appendEdits(const Json* edits, QList<LspTextEdit>& out)
{
    // A missing list arrives as null and is refused like any other non-list. An empty list is fine
    // and adds nothing.
    if (!edits || !edits->is_array())
        fail("Text edits must be a list.");
    for (const Json& edit : *edits)
        out.append(textEdit(edit));
}

// What a reader gathered. Once disabledReason is set, edits already appended are ignored by
// decode.
struct Collected {
    QList<LspTextEdit> edits;
    std::optional<qint64> version;
    std::optional<QString> disabledReason;
};

Collected fromChanges(const Json& changes, const std::string& uri)
{
    if (!changes.is_object())
        fail("WorkspaceEdit.changes must be an object.");
    Collected out;
    for (const auto& [name, edits] : changes.items()) {
        // The URI must match character for character. The first other file ends the reading, so
        // later entries are not even checked for form.
        if (name != uri) {
            out.disabledReason = otherFile;
            return out;
        }
        appendEdits(&edits, out.edits);
    }
    return out;
}

Collected fromDocumentChanges(const Json& documentChanges, const std::string& uri)
{
    if (!documentChanges.is_array())
        fail("WorkspaceEdit.documentChanges must be a list.");
    Collected out;
    for (const Json& change : documentChanges) {
        if (!change.is_object())
            fail("Invalid TextDocumentEdit.");
        // In the protocol a kind marks a file operation, and text edits have none. Its mere
        // presence counts here, even when null.
        if (change.contains("kind")) {
            out.disabledReason = QStringLiteral("File creation, rename and deletion are not supported.");
            return out;
        }
        const Json* document = present(change, "textDocument");
        const Json* documentUri = document && document->is_object() ? present(*document, "uri") : nullptr;
        if (!documentUri || !documentUri->is_string())
            fail("TextDocumentEdit requires a document URI.");
        if (documentUri->get<std::string>() != uri) {
            out.disabledReason = otherFile;
            return out;
        }
        if (const Json* version = present(*document, "version")) {
            if (!version->is_number_integer())
                fail("Invalid TextDocumentEdit version.");
            const qint64 number = version->get<qint64>();
            // Several entries may edit the same document, and one without a version is accepted:
            // 3, none, 3 gives 3, while 3 then 4 disables the action.
            if (out.version && *out.version != number) {
                out.disabledReason = QStringLiteral("Edits for different document versions are not supported.");
                return out;
            }
            out.version = number;
        }
        appendEdits(present(change, "edits"), out.edits);
    }
    return out;
}

Collected collect(const Json& edit, const std::string& uri)
{
    if (!edit.is_object())
        fail("CodeAction.edit must be a WorkspaceEdit.");
    const Json* changes = present(edit, "changes");
    const Json* documentChanges = present(edit, "documentChanges");
    // An encoding given as null counts as absent, so it does not clash with the other one.
    if (changes && documentChanges)
        return {{}, {}, QStringLiteral("An action with both edit encodings is not supported.")};
    try {
        if (changes)
            return fromChanges(*changes, uri);
        if (documentChanges)
            return fromDocumentChanges(*documentChanges, uri);
        // With neither encoding there are no edits, which decode reports as a disabled fix.
        return {};
    } catch (const UnsupportedTextEdit&) {
        // Edits read before the annotated one are lost with the reader's local result. A
        // FormatError is not caught here and reaches the caller of decode.
        return {{}, {}, QStringLiteral("Annotated edits are not supported.")};
    }
}
} // namespace

LspQuickFix LspQuickFixDecoder::decode(const Json& action, const QString& uri)
{
    const Json* title = action.is_object() ? present(action, "title") : nullptr;
    // Checked first because a disabled fix carries the title too.
    if (!title || !title->is_string() || title->get<std::string>().empty())
        fail("CodeAction requires a non-empty title.");
    LspQuickFix fix{varnel::fromStd(title->get<std::string>()), {}, {}, {}};
    const auto disabled = [&fix](QString reason) {
        fix.disabledReason = std::move(reason);
        // Returns a copy, and each use comes before edits and version are filled in, so a disabled
        // fix has neither.
        return fix;
    };

    // The server's own reason wins over the checks below, and an edit sent along with it is not
    // read.
    if (const Json* reason = present(action, "disabled")) {
        const Json* text = reason->is_object() ? present(*reason, "reason") : nullptr;
        if (!text || !text->is_string())
            fail("Invalid CodeAction.disabled reason.");
        const QString given = varnel::fromStd(text->get<std::string>());
        return disabled(given.isEmpty() ? QStringLiteral("The server disabled this action.") : given);
    }
    const Json* edit = present(action, "edit");
    if (const Json* command = present(action, "command")) {
        // This one command is tolerated next to an edit, and the resulting fix does not mention
        // it. A command given as a plain string is not an object and disables the action.
        const bool loggingOnly = command->is_object() && isString(present(*command, "command"), "dart.logAction");
        if (!loggingOnly || !edit)
            return disabled(QStringLiteral("Command-bearing actions are not supported."));
    }
    if (!edit)
        return disabled(noSingleFileEdits);
    Collected collected = collect(*edit, varnel::toStd(uri));
    if (collected.disabledReason)
        return disabled(*collected.disabledReason);
    // Reached, for instance, when changes is an empty object or lists the document with no edits.
    if (collected.edits.isEmpty())
        return disabled(noSingleFileEdits);
    fix.edits = std::move(collected.edits);
    fix.documentVersion = collected.version;
    return fix;
}

} // namespace varnel::lsp
