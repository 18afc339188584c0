/*
 * Mirrors text and selection between the document's controller and the view's own controller,
 * forge_. A change on either side runs fromDocument or fromForge, and syncing_ makes the echo from
 * the other side return at once. lastMirrored_ and mirroredGeneration_ record the state both sides
 * last agreed on, which tells a selection move from an edit and lets small edits cross as ranges.
 * Diagnostics and tokens are published again whenever an input changes, and reveals wait for a
 * frame on which the view has a height.
 */
#include "editor/view/varnel_forge_surface.h"

#include "editor/view/varnel_code_view.h"

namespace varnel::editor {

namespace {

// Sets a flag for the duration of a scope, clearing it also when the scope ends by an exception.
class ForgeSyncGuard {
public:
    // The destructor clears the flag whatever it was before, so guards must not nest; both sync
    // directions test the flag before making one.
    explicit ForgeSyncGuard(bool& flag)
        : flag_(flag)
    {
        flag_ = true;
    }
    ~ForgeSyncGuard() { flag_ = false; }

private:
    bool& flag_;
};

} // namespace

// canUndo is also false once the document is gone, so the check covers the pointer as well.
void VarnelDocumentHistory::undo()
{
    if (canUndo())
        document_->undo();
}

void VarnelDocumentHistory::redo()
{
    if (canRedo())
        document_->redo();
}

VarnelForgeSurface::VarnelForgeSurface(QQuickItem* parent)
    : QQuickItem(parent)
    , lastMirrored_(QString())
{
    frames_ = &ownFrames_;
    view_ = new VarnelCodeView(this);
    view_->setObjectName(QStringLiteral("varnel.forge.input"));
    view_->setScrollPastEnd(true);
    view_->setController(&forge_);
    connect(&forge_, &VarnelCodeController::linesReplaced, this, [this](int first, int removed, int inserted) {
        // Edits made while syncing came from the document and have no need to go back.
        if (syncing_)
            return;
        // A second change before the first has crossed may count lines in a text the first already
        // shifted, so the two are not merged and the whole text crosses instead.
        if (pendingLines_)
            pendingWhole_ = true;
        pendingLines_ = ForgeLineChange{first, removed, inserted};
    });
    // This signal drives the copying; linesReplaced only records which lines the copy may limit
    // itself to.
    connect(&forge_, &VarnelCodeController::changed, this, &VarnelForgeSurface::fromForge);
    refreshStyle();
}

VarnelForgeSurface::~VarnelForgeSurface()
{
    disconnect(documentConnection_);
    disconnect(caretConnection_);
    disconnect(tokenConnection_);
    disconnect(revealConnection_);
    disconnect(shellFocusConnection_);
    // The view is a child item, destroyed by the base class after this object's members, so it has
    // to let go of history_ beforehand.
    view_->setUndoRedo(nullptr);
}

void VarnelForgeSurface::setController(LineEditingController* controller)
{
    if (controller == document_)
        return;
    disconnect(documentConnection_);
    disconnect(caretConnection_);
    document_ = controller;
    history_ = std::make_unique<VarnelDocumentHistory>(controller);
    view_->setUndoRedo(history_.get());
    lastMirrored_ = EditorLines(QString());
    // Another document's text replaces the view's whole, not by its differences from the last one.
    mirroredGeneration_ = -1;
    pendingLines_.reset();
    pendingWhole_ = false;
    if (document_) {
        fromDocument();
        documentConnection_ =
            connect(document_, &LineEditingController::valueChanged, this, &VarnelForgeSurface::fromDocument);
        caretConnection_ = connect(document_, &LineEditingController::caretVisibleRequested, view_,
                                   &VarnelCodeView::ensureCaretVisible);
    }
    // Marks and tokens refer to lines, so they are given again once the new text is in place.
    republish();
}

void VarnelForgeSurface::setSyntaxScheme(const VarnelSyntaxScheme& scheme)
{
    scheme_ = scheme;
    refreshStyle();
    republish();
}

void VarnelForgeSurface::setStyle(const VarnelEditorStyle& style)
{
    style_ = style;
    refreshStyle();
    republish();
}

void VarnelForgeSurface::setHighlightModes(const VarnelHighlightModes& modes)
{
    modes_ = modes;
    refreshStyle();
    republish();
}

void VarnelForgeSurface::republish()
{
    // The view's marks and tokens are worked out from the inputs, so any input change gives them anew.
    publishDiagnostics();
    publishTokens();
}

void VarnelForgeSurface::refreshStyle()
{
    // The view's face is the application's mono family at 13 in the scheme's foreground, with the
    // style's fallbacks and line height, and the scheme's highlight theme over the given modes.
    VarnelEditorStyle style = style_;
    // The overrides go into a copy, and style_ keeps what the caller gave for the next refresh.
    style.fontSize = 13;
    style.fontFamily = QStringLiteral("packages/ui/GeistMono");
    style.textColor = scheme_.foreground();
    if (modes_.isEmpty())
        style.codeTheme.reset();
    else
        style.codeTheme = VarnelCodeTheme{.languages = modes_, .theme = VarnelEditorTheme::toHighlightTheme(scheme_)};
    view_->setStyle(style);
    view_->setLanguage(modes_.isEmpty() ? QString() : modes_.firstKey());
}

void VarnelForgeSurface::setDiagnostics(const VarnelGutterDiagnostics& diagnostics)
{
    diagnostics_ = diagnostics;
    republish();
}

void VarnelForgeSurface::setTokenSink(VarnelSemanticTokenSink* sink, const QString& key)
{
    disconnect(tokenConnection_);
    tokenSink_ = sink;
    tokenKey_ = key;
    if (tokenSink_)
        tokenConnection_ = connect(tokenSink_, &VarnelSemanticTokenSink::changed, this, &VarnelForgeSurface::publishTokens);
    republish();
}

int VarnelForgeSurface::documentToForgeOffset(const QString& text, int utf16Offset)
{
    Q_UNUSED(text);
    return utf16Offset;
}

int VarnelForgeSurface::forgeToDocumentOffset(const QString& text, int forgeOffset)
{
    Q_UNUSED(text);
    return forgeOffset;
}

int VarnelForgeSurface::forgeOffsetOf(const VarnelCodeController& forge, LinePosition position)
{
    const int utf16 = forge.offsetOf({position.line, position.column});
    // The clamp only keeps the line lookup in range for a position past the last line; offsetOf
    // receives the position as given.
    return documentToForgeOffset(forge.line(std::clamp(position.line, 0, forge.lineCount() - 1)), utf16);
}

LinePosition VarnelForgeSurface::documentPositionOf(const VarnelCodeController& forge, int offset)
{
    const VarnelCodePosition at = forge.positionOf(offset);
    return {at.line, forgeToDocumentOffset(forge.line(at.line), at.character)};
}

// Brings the view up to the document: by the changed run when the view still holds the last
// mirrored lines, otherwise by comparing all lines and setting the whole text if they differ. The
// selection goes last because its offsets are worked out against the new text.
void VarnelForgeSurface::fromDocument()
{
    if (syncing_ || !document_)
        return;
    ForgeSyncGuard guard(syncing_);
    // The document's lines hold no line breaks of any kind, so joining them by "\n" is the text with
    // its breaks normalised.
    const EditorLines& lines = document_->lines();
    if (forge_.editGeneration() == mirroredGeneration_ && !pendingLines_) {
        // Every edit of the view has crossed, so the view holds the last mirrored lines and only the
        // run the document changed since needs to cross.
        if (const auto change = lastMirrored_.changedLines(lines))
            replaceForgeLines(*change, lines);
    } else {
        // This branch is reached for a new document or when the view has edits that have not
        // crossed. Equal text is left alone, so the view is not reset for nothing.
        const auto forgeHolds = [&] {
            if (forge_.lineCount() != lines.count())
                return false;
            for (int line = 0; line < lines.count(); ++line)
                if (forge_.line(line) != lines.at(line))
                    return false;
            return true;
        };
        if (!forgeHolds())
            forge_.setText(lines.text());
    }
    lastMirrored_ = lines;
    // Read after the writes above, which can advance the generation themselves; an older number
    // would make fromForge take the document's own change for typing.
    mirroredGeneration_ = forge_.editGeneration();
    pendingLines_.reset();
    pendingWhole_ = false;
    const LineSelection& selection = document_->selection();
    forge_.setSelection({forgeOffsetOf(forge_, selection.base), forgeOffsetOf(forge_, selection.extent), false,
                         VarnelCodeAffinity::downstream});
}

void VarnelForgeSurface::replaceForgeLines(EditorLines::ChangedLines change, const EditorLines& lines)
{
    // A run that only adds or only removes lines takes a neighbouring line along, so that whole lines
    // are replaced by whole lines and no line break has to be added or taken on its own.
    if (change.oldEnd == change.first || change.newEnd == change.first) {
        // A line added at index 3 arrives as old [3, 3) and new [3, 4) and becomes old [2, 3) and
        // new [2, 4). At index 0 there is no line before, so old [0, 0) and new [0, 1) grow at the
        // end to [0, 1) and [0, 2).
        if (change.first > 0) {
            --change.first;
        } else {
            ++change.oldEnd;
            ++change.newEnd;
        }
    }
    QStringList replacement;
    replacement.reserve(change.newEnd - change.first);
    for (int line = change.first; line < change.newEnd; ++line)
        replacement.append(lines.at(line));
    const int start = forge_.lineStart(change.first);
    // The range stops before the last line's break, matching the joined replacement, which has no
    // trailing break either.
    const int end = forge_.lineStart(change.oldEnd - 1) + int(forge_.line(change.oldEnd - 1).size());
    // The caret given here is provisional; fromDocument sets the real selection right after.
    forge_.replaceRange(start, end, replacement.join(u'\n'), VarnelCodeSelection::caret(start));
}

// Carries the view's state to the document. An unchanged generation means that only the selection
// can have moved; otherwise the recorded line range crosses, or the whole text when there is no
// single usable range.
void VarnelForgeSurface::fromForge()
{
    if (syncing_ || !document_)
        return;
    ForgeSyncGuard guard(syncing_);
    const VarnelCodeSelection& forgeSelection = forge_.selection();
    const LineSelection selection{documentPositionOf(forge_, forgeSelection.base),
                                  documentPositionOf(forge_, forgeSelection.extent), TextAffinity::downstream};
    if (forge_.editGeneration() == mirroredGeneration_) {
        // Setting only a selection that differs spares the document a needless change.
        if (document_->selection() != selection)
            document_->setSelection(selection);
        return;
    }
    const std::optional<ForgeLineChange> change = pendingWhole_ ? std::nullopt : pendingLines_;
    pendingLines_.reset();
    pendingWhole_ = false;
    mirroredGeneration_ = forge_.editGeneration();
    // replaceChangedLines reads the last removed line, so at least one line must have been
    // replaced.
    if (change && change->removed > 0) {
        replaceChangedLines(change->first, change->removed, change->inserted);
        // The replacement leaves a caret of its own, so the view's selection is applied afterwards
        // where the two differ.
        if (document_->selection() != selection)
            document_->setSelection(selection);
    } else {
        document_->setValue({EditorLines(forge_.lines()), selection, std::nullopt});
    }
    // Taken from the document rather than the view, so the next comparison starts from what the
    // document really holds.
    lastMirrored_ = document_->lines();
}

// Trims the common start of the first lines and the common end of the last lines, then replaces
// what is left. lastMirrored_ must still hold the text from before the edit, which is why
// fromForge updates it only after this call. Turning "foo bar" into "foo xbar" gives a prefix of 4
// and a suffix of 3, so just "x" is inserted at column 4.
void VarnelForgeSurface::replaceChangedLines(int first, int removed, int inserted)
{
    // Only the part of the touched lines that changed crosses, so the document's caret after the
    // replacement is where typing left the view's, and no line outside is compared or copied.
    const QString& oldFirst = lastMirrored_.at(first);
    const QString& oldLast = lastMirrored_.at(first + removed - 1);
    const QString& newFirst = forge_.line(first);
    const QString& newLast = forge_.line(first + inserted - 1);
    int prefix = 0;
    const int prefixLimit = int(std::min(oldFirst.size(), newFirst.size()));
    while (prefix < prefixLimit && oldFirst.at(prefix) == newFirst.at(prefix))
        ++prefix;
    int suffixLimit = int(std::min(oldLast.size(), newLast.size()));
    // Within a single line the suffix must not reach into the prefix. For "aa" becoming "aaa" the
    // prefix is 2, and without this limit the suffix would count the same two characters again;
    // with it the suffix is 0 and one "a" is inserted at column 2.
    if (removed == 1)
        suffixLimit = std::min(suffixLimit, int(oldFirst.size()) - prefix);
    if (inserted == 1)
        suffixLimit = std::min(suffixLimit, int(newFirst.size()) - prefix);
    int suffix = 0;
    while (suffix < suffixLimit && oldLast.at(oldLast.size() - 1 - suffix) == newLast.at(newLast.size() - 1 - suffix))
        ++suffix;
    QString text = forge_.lines().mid(first, inserted).join(u'\n');
    // The joined text starts with the prefix and ends with the suffix. Splitting "abcd" after "ab"
    // joins to five characters, and dropping two at each end leaves just the line break.
    text = text.mid(prefix, text.size() - prefix - suffix);
    document_->replaceRange({first, prefix}, {first + removed - 1, int(oldLast.size()) - suffix}, text);
}

void VarnelForgeSurface::publishDiagnostics()
{
    QList<VarnelCodeDiagnostic> list;
    // The map is keyed by 0-based line, and each mark covers only the first column of its line.
    for (auto it = diagnostics_.cbegin(); it != diagnostics_.cend(); ++it)
        list.append({.severity = it->severity == VarnelGutterSeverity::error ? 1 : 2,
                     .start = {it.key(), 0},
                     .end = {it.key(), 1},
                     .message = it->message});
    forge_.setDiagnostics(list);
    view_->setGutterLabels([this](int line) { return gutterLabel(line); });
}

QString VarnelForgeSurface::gutterLabel(int line) const
{
    const auto found = diagnostics_.constFind(line - 1);
    if (found == diagnostics_.cend())
        return QString::number(line);
    return QStringLiteral("%1 %2").arg(line).arg(gutterMarkOf(found->severity));
}

void VarnelForgeSurface::publishTokens()
{
    // Without a sink or a key the list stays empty and is still sent, which clears the tokens of
    // an earlier source.
    QList<VarnelCodeSemanticToken> tokens;
    if (tokenSink_ && !tokenKey_.isEmpty()) {
        for (const VarnelRoleToken& token : tokenSink_->tokensOf(tokenKey_))
            tokens.append({.line = int(token.line),
                           .start = int(token.startCharacter),
                           .length = int(token.length),
                           .typeIndex = int(token.role),
                           .modifiers = token.deprecated ? 16 : 0,
                           .typeName = lspName(token.role)});
    }
    forge_.setSemanticTokens(tokens);
}

void VarnelForgeSurface::setRevealRequest(EditorDocument* document)
{
    disconnect(revealConnection_);
    revealSource_ = document;
    revealHandled_ = false;
    if (revealSource_) {
        revealConnection_ = connect(revealSource_, &EditorDocument::revealedLineChanged, this, [this] {
            // Every new request from the document reopens the reveal, even after an earlier one
            // was applied.
            revealHandled_ = false;
            onReveal();
        });
    }
    // The document may already hold a line to reveal, for which no signal will come.
    onReveal();
}

void VarnelForgeSurface::setFrameScheduler(vexa_kit::FrameScheduler* scheduler)
{
    frames_ = scheduler ? scheduler : &ownFrames_;
}

std::optional<int> VarnelForgeSurface::revealRequest() const
{
    if (!revealSource_ || revealHandled_)
        return std::nullopt;
    return revealSource_->revealedLine();
}

void VarnelForgeSurface::onReveal()
{
    // Requests made while a callback is waiting share it; the line is read when the callback runs,
    // so the latest one wins.
    if (!revealRequest() || revealPending_)
        return;
    revealPending_ = true;
    frames_->addPostFrameCallback(this, [this] {
        // Cleared first, because applyReveal may call onReveal to wait another frame, and that
        // returns early while the flag is set.
        revealPending_ = false;
        applyReveal();
    });
}

void VarnelForgeSurface::applyReveal()
{
    const std::optional<int> line = revealRequest();
    if (!line)
        return;
    // The view's scroll range is known once it has a size.
    if (view_->height() > 0) {
        revealRetries_ = 0;
        if (forge_.lineCount() > 0)
            view_->scrollToLine(std::clamp(*line, 0, forge_.lineCount() - 1));
        revealHandled_ = true;
        return;
    }
    // The counter is compared before it grows: five attempts find 0 to 4 and wait again, and the
    // sixth finds 5 and gives up. revealHandled_ stays false, so a later call to onReveal tries
    // afresh.
    if (revealRetries_++ >= kRevealFrames - 1) {
        // Dropped; the document's request stays until it changes.
        revealRetries_ = 0;
        return;
    }
    onReveal();
}

void VarnelForgeSurface::setShellFocusItem(QQuickItem* item)
{
    disconnect(shellFocusConnection_);
    shellFocus_ = item;
    if (shellFocus_)
        shellFocusConnection_ =
            connect(shellFocus_, &QQuickItem::activeFocusChanged, this, &VarnelForgeSurface::forwardShellFocus);
}

void VarnelForgeSurface::forwardShellFocus()
{
    // The signal also comes when the item loses focus, and that must not pull focus into the view.
    if (shellFocus_ && shellFocus_->hasActiveFocus())
        view_->forceActiveFocus(Qt::OtherFocusReason);
}

void VarnelForgeSurface::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The view's height comes from here, and a waiting reveal can be applied only once it is above
    // zero.
    view_->setSize(newGeometry.size());
}

} // namespace varnel::editor
