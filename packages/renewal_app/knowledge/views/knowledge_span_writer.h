#pragma once
// Writes a block's styled runs into a read-only text edit's document with the text cursor, so the
// runs keep their looks (bold, italic, strike-through, code, link colour) while every character
// stays text: nothing is handed to the toolkit's Markdown or rich-text readers.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

class KnowledgeSpanWriter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument* target READ target WRITE setTarget NOTIFY changed)
    // Maps of text, bold, italic, strike, code and link.
    Q_PROPERTY(QVariantList spans READ spans WRITE setSpans NOTIFY changed)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY changed)
    Q_PROPERTY(QFont codeFont READ codeFont WRITE setCodeFont NOTIFY changed)
    Q_PROPERTY(QColor codeFill READ codeFill WRITE setCodeFill NOTIFY changed)
    // Proportional line height of the runs; 0 keeps the font's.
    Q_PROPERTY(double lineHeight READ lineHeight WRITE setLineHeight NOTIFY changed)

public:
    using QObject::QObject;

    QQuickTextDocument* target() const { return target_; }
    void setTarget(QQuickTextDocument* target) { set(target_, QPointer(target)); }
    const QVariantList& spans() const { return spans_; }
    void setSpans(const QVariantList& spans) { set(spans_, spans); }
    const QFont& font() const { return font_; }
    void setFont(const QFont& font) { set(font_, font); }
    const QColor& color() const { return color_; }
    void setColor(const QColor& color) { set(color_, color); }
    const QColor& linkColor() const { return linkColor_; }
    void setLinkColor(const QColor& color) { set(linkColor_, color); }
    const QFont& codeFont() const { return codeFont_; }
    void setCodeFont(const QFont& font) { set(codeFont_, font); }
    const QColor& codeFill() const { return codeFill_; }
    void setCodeFill(const QColor& color) { set(codeFill_, color); }
    double lineHeight() const { return lineHeight_; }
    void setLineHeight(double height) { set(lineHeight_, height); }

signals:
    void changed();

private:
    template <class T>
    void set(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        emit changed();
        write();
    }
    void write();

    QPointer<QQuickTextDocument> target_;
    QVariantList spans_;
    QFont font_;
    QColor color_;
    QColor linkColor_;
    QFont codeFont_;
    QColor codeFill_;
    double lineHeight_ = 0;
};

} // namespace varnel::renewal_app
