#pragma once
// The native code editor: a Qt Quick item that paints a controller's text with a line-number gutter,
// grammar highlighting, semantic tokens, diagnostics, the selection and a blinking caret, and edits
// it from keys, the mouse and input methods. Only the lines in sight (and a small margin) are laid
// out; each line's layout is kept until the line, its highlighting, the theme or the width changes,
// so a document of hundreds of thousands of lines costs what its visible part costs.

#include "base/clock.h"
#include "editor/theme/varnel_editor_theme.h"
#include "editor/theme/varnel_highlight_model.h"
#include "editor/view/varnel_code_controller.h"
#include "editor/view/varnel_code_key_bindings.h"

#include <QFont>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QTextLayout>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

namespace varnel::editor {

class VarnelCodeClipboard;
class VarnelCodeUndoRedo;

class VarnelCodeView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The scroll state under a Flickable's names, so the kit's scrollbars serve the view.
    Q_PROPERTY(double contentY READ scrollY WRITE setScrollY NOTIFY contentYChanged)
    Q_PROPERTY(double contentX READ scrollX WRITE setScrollX NOTIFY contentXChanged)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY contentHeightChanged)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY contentWidthChanged)
    Q_PROPERTY(double originX READ origin CONSTANT)
    Q_PROPERTY(double originY READ origin CONSTANT)
    // Flickable.HorizontalAndVerticalFlick.
    Q_PROPERTY(int flickableDirection READ flickableDirection CONSTANT)
    Q_PROPERTY(double lineHeight READ lineHeight NOTIFY contentHeightChanged)

public:
    explicit VarnelCodeView(QQuickItem* parent = nullptr);
    ~VarnelCodeView() override;

    void setController(VarnelCodeController* controller);
    VarnelCodeController* controller() const { return controller_; }
    void setUndoRedo(VarnelCodeUndoRedo* undoRedo) { undoRedo_ = undoRedo; }
    void setClipboard(VarnelCodeClipboard* clipboard) { clipboard_ = clipboard; }
    // Under read-only the table's editing keys are taken and do nothing (see varnelReadOnlyCodeKeyBindings).
    void setKeyBindings(QList<VarnelCodeKeyBinding> bindings);
    // Read-only: the editing keys, typed text and input-method text change nothing; moves, selection
    // by keys and pointer, and copy keep working.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // Faces, sizes and colours, and the highlight theme and modes of its code theme.
    void setStyle(const VarnelEditorStyle& style);
    const VarnelEditorStyle& style() const { return style_; }
    void setFontWeight(QFont::Weight weight);
    // The language whose grammar colours the text, looked up in the style's modes (the first mode
    // when the language has none of its own).
    void setLanguage(const QString& languageId);
    // The colours of error and warning marks.
    void setDiagnosticColors(QColor error, QColor warning);
    // Line number (1-based) → gutter label; by default the number.
    void setGutterLabels(std::function<QString(int)> labels);
    // Lets the last line scroll up to the top: the content gets the view's height less a line of
    // extra extent whenever it is taller than the view, or, `evenWhenShorter`, always.
    void setScrollPastEnd(bool scrollPastEnd, bool evenWhenShorter = false);
    // The clock the caret blinks by.
    void setClock(const varnel::Clock* clock);

    double lineHeight() const;
    double scrollY() const { return scrollY_; }
    double scrollX() const { return scrollX_; }
    void setScrollY(double y);
    void setScrollX(double x);
    double contentHeight() const;
    // The widest line laid out so far, with the gutter and padding.
    double contentWidth() const;
    double origin() const { return 0; }
    int flickableDirection() const { return 3; }
    // Brings a line to the top of the view, as far as the scroll range allows.
    void scrollToLine(int line);
    void ensureCaretVisible();

    // The offset under a point of the item, and the rectangle of the caret at an offset.
    int offsetAt(QPointF point) const;
    QRectF caretRect(int offset) const;
    double gutterWidth() const;

    // The lines that hold a layout now.
    QList<int> laidOutLines() const;
    VarnelHighlightModel& highlights() { return *highlights_; }
    // Whether the caret is drawn at this moment of its blink.
    bool caretShown() const;
    // How long the caret stays on, and off.
    static constexpr int kBlinkMs = 530;
    // Lines laid out beyond each edge of the view.
    static constexpr int kLayoutMargin = 8;

    void paint(QPainter* painter) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void contentYChanged();
    void contentXChanged();
    void contentHeightChanged();
    void contentWidthChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    // Lays out the lines in sight before the frame, on the GUI thread, and reports a wider content.
    void updatePolish() override;

private:
    struct LineLayout;
    enum class DragUnit { character, word, line };

    void onLinesReplaced(int first, int removed, int inserted);
    void onLinesSettled(int first, int last);
    void dropLayouts();
    void refreshGrammar();
    void refreshFont();
    std::pair<int, int> visibleLines() const;
    // Lays out the lines in sight and the margin and drops every other layout.
    void layoutVisible();
    LineLayout& layoutOf(int line) const;
    double textLeft() const;
    double maxScrollY() const;
    void clampScroll();
    void restartBlink();
    // Asks for the layout pass and a repaint.
    void refresh();

    void perform(VarnelCodeAction action, bool extend);
    void replaceSelection(const QString& text);
    void selectRange(int base, int extent);
    void extendDrag(int offset);
    QColor tokenColor(const QString& typeName) const;

    QPointer<VarnelCodeController> controller_;
    QList<QMetaObject::Connection> controllerConnections_;
    std::unique_ptr<VarnelHighlightModel> highlights_;
    VarnelCodeUndoRedo* undoRedo_ = nullptr;
    VarnelCodeClipboard* clipboard_;
    QList<VarnelCodeKeyBinding> bindings_;
    QList<VarnelCodeKeyBinding> shownBindings_;
    bool readOnly_ = false;
    VarnelEditorStyle style_;
    QFont::Weight fontWeight_ = QFont::Normal;
    QFont font_;
    QFont gutterFont_;
    QString language_;
    QColor errorColor_{0xE5, 0x48, 0x4D};
    QColor warningColor_{0xF5, 0xA5, 0x24};
    std::function<QString(int)> gutterLabels_;
    const varnel::Clock* clock_;
    Timestamp blinkStart_{};
    QTimer blinkTimer_;

    double scrollY_ = 0;
    double scrollX_ = 0;
    double widestLine_ = 0;
    double reportedWidth_ = 0;
    bool scrollPastEnd_ = false;
    bool scrollPastEndWhenShorter_ = false;
    int goalColumn_ = -1;
    // The selection the last vertical move left; the goal column holds only while it is current.
    VarnelCodeSelection goalSelection_;
    mutable std::map<int, std::unique_ptr<LineLayout>> layouts_;

    DragUnit dragUnit_ = DragUnit::character;
    bool dragging_ = false;
    // The range the drag started from (a word or a line under word and line drags).
    std::pair<int, int> dragOrigin_{0, 0};
    ulong lastDoubleClick_ = 0;
    QPointF lastDoubleClickAt_;
};

} // namespace varnel::editor
