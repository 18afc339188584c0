#pragma once
// The code editor users type into: it shows one document in the code view and keeps the view's text
// and the document's line-editing controller in step both ways. The document stays the source of
// truth; the view holds a copy with "\n" line breaks. A sync guard makes each direction one step that
// cannot re-enter itself through the other's notification. The surface also gives the view the
// gutter diagnostics and the document's semantic tokens.
//
// Edits cross by range where the view reports the lines it changed, so a keystroke in a large
// document never copies the whole text; anything else crosses as the whole text, with the same result.

#include "editor/buffer/editor_document.h"
#include "editor/buffer/line_editing_controller.h"
#include "editor/diagnostics/varnel_semantic_token_sink.h"
#include "editor/theme/varnel_editor_theme.h"
#include "editor/view/varnel_code_controller.h"
#include "editor/view/varnel_code_undo_redo.h"
#include "editor/view/varnel_gutter_diagnostic.h"

#include "vexa_kit/animation/frame_scheduler.h"

#include <QPointer>
#include <QQuickItem>
#include <memory>
#include <optional>

namespace varnel::editor {

class VarnelCodeView;

// The view's undo and redo, acting on the document's one history.
class VarnelDocumentHistory final : public VarnelCodeUndoRedo {
public:
    explicit VarnelDocumentHistory(LineEditingController* document)
        : document_(document)
    {
    }
    bool canUndo() const override { return document_ && document_->canUndo(); }
    bool canRedo() const override { return document_ && document_->canRedo(); }
    void undo() override;
    void redo() override;

private:
    QPointer<LineEditingController> document_;
};

class VarnelForgeSurface : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit VarnelForgeSurface(QQuickItem* parent = nullptr);
    ~VarnelForgeSurface() override;

    // The document's controller; a new one starts over with a fresh copy.
    void setController(LineEditingController* controller);
    LineEditingController* controller() const { return document_; }
    void setSyntaxScheme(const VarnelSyntaxScheme& scheme);
    void setStyle(const VarnelEditorStyle& style);
    // The first mode is the document's language; the others are embedded ones.
    void setHighlightModes(const VarnelHighlightModes& modes);
    void setDiagnostics(const VarnelGutterDiagnostics& diagnostics);
    void setTokenSink(VarnelSemanticTokenSink* sink, const QString& key);
    // The document whose `revealedLine` asks the view to scroll; a new one is handled at once.
    void setRevealRequest(EditorDocument* document);
    // The shell's focus item: when it takes active focus, the view's own input item takes it.
    void setShellFocusItem(QQuickItem* item);
    // The frames reveals wait for (not owned); by default one of the surface's own.
    void setFrameScheduler(vexa_kit::FrameScheduler* scheduler);

    // A reveal waits for the view's first layout on at most this many consecutive frames.
    static constexpr int kRevealFrames = 6;
    bool isRevealPending() const { return revealPending_; }

    VarnelCodeController& forge() { return forge_; }
    VarnelCodeView* codeView() const { return view_; }
    const VarnelCodeUndoRedo& history() const { return *history_; }
    // The document text last copied across, as lines.
    const EditorLines& lastMirroredLines() const { return lastMirrored_; }
    // The gutter label of 1-based line `line`.
    QString gutterLabel(int line) const;

    // Between document offsets (UTF-16 units over the text) and the view's: the view counts UTF-16
    // units too, so both are the identity; they stay named so that the crossing is visible where it
    // happens.
    static int documentToForgeOffset(const QString& text, int utf16Offset);
    static int forgeToDocumentOffset(const QString& text, int forgeOffset);
    // A document position as a view offset, and back.
    static int forgeOffsetOf(const VarnelCodeController& forge, LinePosition position);
    static LinePosition documentPositionOf(const VarnelCodeController& forge, int offset);

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void fromDocument();
    void fromForge();
    // Copies the view's lines [first, first + inserted), which replaced `removed` mirrored lines, to the
    // document as one undoable replacement.
    void replaceChangedLines(int first, int removed, int inserted);
    void replaceForgeLines(EditorLines::ChangedLines change, const EditorLines& lines);
    void republish();
    void publishDiagnostics();
    void publishTokens();
    void refreshStyle();
    void onReveal();
    void applyReveal();
    std::optional<int> revealRequest() const;
    void forwardShellFocus();

    QPointer<LineEditingController> document_;
    QMetaObject::Connection documentConnection_;
    QMetaObject::Connection caretConnection_;
    QPointer<VarnelSemanticTokenSink> tokenSink_;
    QMetaObject::Connection tokenConnection_;
    QString tokenKey_;
    VarnelCodeController forge_;
    std::unique_ptr<VarnelDocumentHistory> history_;
    VarnelCodeView* view_;
    VarnelSyntaxScheme scheme_ = VarnelSyntaxScheme::dark();
    VarnelEditorStyle style_;
    VarnelHighlightModes modes_;
    VarnelGutterDiagnostics diagnostics_;

    QPointer<EditorDocument> revealSource_;
    QMetaObject::Connection revealConnection_;
    // Set once the current request has been applied, until the document asks again.
    bool revealHandled_ = false;
    bool revealPending_ = false;
    int revealRetries_ = 0;
    vexa_kit::FrameScheduler ownFrames_;
    QPointer<vexa_kit::FrameScheduler> frames_;
    QPointer<QQuickItem> shellFocus_;
    QMetaObject::Connection shellFocusConnection_;

    bool syncing_ = false;
    EditorLines lastMirrored_;
    // The view's edit generation last copied to the document.
    int mirroredGeneration_ = 0;
    // The lines the view replaced since the last copy, when they form one range.
    struct ForgeLineChange {
        int first;
        int removed;
        int inserted;
    };
    std::optional<ForgeLineChange> pendingLines_;
    bool pendingWhole_ = false;
};

} // namespace varnel::editor
