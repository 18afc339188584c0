#pragma once
// The chat reply on screen: `BuilderMarkdownStyle` resolves the reply's type and colours in the theme
// where it is declared; `BuilderMarkdownDocument` writes the laid-out reply (builder_markdown.h) into
// the text document of a read-only TextEdit, every span as plain text with its character format, so
// one selection runs over the whole reply and nothing the model wrote is read as markup or loads
// anything. Standing behind that TextEdit, it paints what a text document cannot: the code boxes'
// rounded fill, the quotes' rules and the dividers, from the laid-out paragraphs' rectangles.

#include "project_builder_app/session/builder_markdown.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QQuickTextDocument>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

namespace varnel::project_builder_app {

struct BuilderMarkdownLook {
    Q_GADGET
    Q_PROPERTY(QFont bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(QColor text MEMBER text)
    Q_PROPERTY(QColor selection MEMBER selection)

public:
    QFont bodyMedium;
    QFont bodySmall;
    QFont titleMedium;
    QFont titleSmall;
    QFont labelMedium;
    QString monoFamily;
    QColor text;
    QColor marker;
    QColor codeFill;
    QColor quoteRule;
    QColor divider;
    QColor selection;
    double dividerThickness = 1;

    const QFont& font(BuilderMarkdownBlock::Role role) const;
    bool operator==(const BuilderMarkdownLook&) const = default;
};

BuilderMarkdownLook resolveBuilderMarkdown(const vexa_kit::ThemeData& theme);

// Replaces the whole content of `document` with `blocks`.
void writeBuilderMarkdown(QTextDocument* document, const QList<BuilderMarkdownBlock>& blocks, const BuilderMarkdownLook& look);

class BuilderMarkdownStyle : public vexa_kit::ResolvedStyleOf<BuilderMarkdownLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::project_builder_app::BuilderMarkdownLook value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

protected:
    BuilderMarkdownLook resolve(const vexa_kit::ThemeData& theme) const override { return resolveBuilderMarkdown(theme); }
};

class BuilderMarkdownDocument : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown NOTIFY markdownChanged)
    Q_PROPERTY(varnel::project_builder_app::BuilderMarkdownLook look READ look WRITE setLook NOTIFY lookChanged)
    // The TextEdit's document this item writes to.
    Q_PROPERTY(QQuickTextDocument* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(int blockCount READ blockCount NOTIFY blocksChanged)

public:
    explicit BuilderMarkdownDocument(QQuickItem* parent = nullptr);

    const QString& markdown() const { return markdown_; }
    void setMarkdown(const QString& markdown);
    const BuilderMarkdownLook& look() const { return look_; }
    void setLook(const BuilderMarkdownLook& look);
    QQuickTextDocument* target() const { return target_; }
    void setTarget(QQuickTextDocument* target);
    const QList<BuilderMarkdownBlock>& blocks() const { return blocks_; }
    int blockCount() const { return int(blocks_.size()); }

    void paint(QPainter* painter) override;

signals:
    void markdownChanged();
    void lookChanged();
    void targetChanged();
    void blocksChanged();

private:
    void rewrite();

    QString markdown_;
    BuilderMarkdownLook look_;
    bool hasLook_ = false;
    QPointer<QQuickTextDocument> target_;
    QList<BuilderMarkdownBlock> blocks_;
};

} // namespace varnel::project_builder_app

Q_DECLARE_METATYPE(varnel::project_builder_app::BuilderMarkdownLook)
