#pragma once
// Shows a terminal session and takes its keys, mouse, wheel and paste. The colours come from the
// application scheme (through the palette) and are handed to the session on every change, so colour
// queries of the child are answered with what the view shows. The grid follows the item's size.
//
// Keys: Ctrl combinations go to the child (Ctrl+C must reach the shell); Ctrl+Shift+C and
// Ctrl+Shift+V copy and paste; events with Super held are left to the application.

#include "terminal/session/varnel_xterm_session.h"
#include "terminal_app/view/varnel_terminal_palette.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::terminal_app {

using terminal::TerminalCellColor;
using terminal::VarnelXtermSession;

class VarnelXtermView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::terminal::VarnelXtermSession* session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(qreal fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(bool autofocus READ autofocus WRITE setAutofocus NOTIFY autofocusChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)

public:
    static constexpr qreal defaultFontSize = 13;
    static constexpr qreal lineHeight = 1.2;
    static constexpr qreal horizontalMargin = 8;
    static constexpr qreal verticalMargin = 4;

    explicit VarnelXtermView(QQuickItem* parent = nullptr);

    VarnelXtermSession* session() const { return session_; }
    void setSession(VarnelXtermSession* session);
    qreal fontSize() const { return fontSize_; }
    void setFontSize(qreal size);
    bool autofocus() const { return autofocus_; }
    void setAutofocus(bool on);
    QString searchText() const { return searchText_; }
    void setSearchText(const QString& text);

    // The application scheme the terminal colours derive from; in the bottom pane a
    // TerminalSchemeStyle hands over the theme's on every theme change.
    void setSchemeColors(const TerminalSchemeColors& scheme);
    const VarnelXtermTheme& theme() const { return theme_; }

    // The font and its fallbacks, D2Coding first (loaded from the fonts shipped with the program).
    static QFont terminalFont(qreal size);
    QSizeF cellSize() const { return cellSize_; }
    QString selectedText() const;
    Q_INVOKABLE void copySelection();
    Q_INVOKABLE void pasteClipboard();

    void paint(QPainter* painter) override;

signals:
    void sessionChanged();
    void fontSizeChanged();
    void autofocusChanged();
    void searchChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    struct CellPos {
        int line = 0;
        int column = 0;
        auto operator<=>(const CellPos&) const = default;
    };

    void applyTheme();
    void fitGrid();
    void updateFont();
    CellPos cellAt(QPointF point) const;
    int firstVisibleLine() const;
    bool inSelection(int line, int column) const;
    QColor colorOf(const TerminalCellColor& color, bool foreground) const;

    QPointer<VarnelXtermSession> session_;
    qreal fontSize_ = defaultFontSize;
    bool autofocus_ = true;
    QString searchText_;
    TerminalSchemeColors scheme_;
    VarnelXtermTheme theme_ = VarnelXtermTheme::componentDefault();
    QFont font_;
    QSizeF cellSize_;
    // Lines scrolled back from the bottom.
    int scrollOffset_ = 0;
    std::optional<CellPos> selectionAnchor_;
    std::optional<CellPos> selectionHead_;
    QMetaObject::Connection screenConnection_;
};

} // namespace varnel::terminal_app
