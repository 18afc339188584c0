#pragma once
// The chat bubble's resolved style for QML, in the theme and alignment scope where it is declared:
// `variant` and `alignment` are undefined until the bubble sets them; a caller's style record comes
// from C++. Also the tail's painter.

#include "vexa_kit/display/chat_alignment_scope.h"
#include "vexa_kit/display/chat_bubble_style.h"
#include "vexa_kit/surface/surface_painter_item.h"
#include "vexa_kit/display/display_style.h"

#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class ChatBubbleStyle : public DisplayStyleOf<ResolvedChatBubble> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedChatBubble value READ value NOTIFY valueChanged)
    Q_PROPERTY(QVariant variant READ variant WRITE setVariant NOTIFY inputsChanged)
    Q_PROPERTY(QVariant alignment READ alignment WRITE setAlignment NOTIFY inputsChanged)
    Q_PROPERTY(bool showTail READ showTail WRITE setShowTail NOTIFY inputsChanged)

public:
    // In the design core's order.
    enum Variant { Neutral, Primary, Secondary, Accent, Info, Success, Warning, Error, Plain };
    Q_ENUM(Variant)

    explicit ChatBubbleStyle(QObject* parent = nullptr);

    QVariant variant() const { return variant_; }
    void setVariant(const QVariant& variant) { setInput(variant_, variant); }
    QVariant alignment() const { return alignment_; }
    void setAlignment(const QVariant& alignment) { setInput(alignment_, alignment); }
    bool showTail() const { return showTail_; }
    void setShowTail(bool showTail) { setInput(showTail_, showTail); }
    void setStyle(const std::optional<vexa_core::CoreChatBubbleStyle>& style) { update(style_, style); }
    // The widest the bubble may be in `offered` (Infinity: unbounded).
    Q_INVOKABLE double maxWidthFor(double offered) const { return chatBubbleMaxWidth(offered, value().maxWidthFactor); }
    void componentComplete() override;

signals:
    void inputsChanged();

protected:
    void announceInputs() override { emit inputsChanged(); }
    ResolvedChatBubble resolve(const ThemeData& theme) const override;

private:
    QVariant variant_;
    QVariant alignment_;
    bool showTail_ = false;
    std::optional<vexa_core::CoreChatBubbleStyle> style_;
    QPointer<ScopeLink<ChatAlignmentValue>> scoped_;
};

// Paints `chatTailPath` for its size, filled in `color`.
class ChatTailPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY valuesChanged)
    Q_PROPERTY(double tipLength READ tipLength WRITE setTipLength NOTIFY valuesChanged)
    Q_PROPERTY(bool isEnd READ isEnd WRITE setIsEnd NOTIFY valuesChanged)
    Q_PROPERTY(bool isTop READ isTop WRITE setIsTop NOTIFY valuesChanged)

public:
    explicit ChatTailPainter(QQuickItem* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);
    double tipLength() const { return tipLength_; }
    void setTipLength(double length);
    bool isEnd() const { return isEnd_; }
    void setIsEnd(bool isEnd);
    bool isTop() const { return isTop_; }
    void setIsTop(bool isTop);

protected:
    void paint(QPainter* painter) override;

private:
    QColor color_;
    double tipLength_ = 4;
    bool isEnd_ = false;
    bool isTop_ = false;
};

} // namespace varnel::vexa_kit
