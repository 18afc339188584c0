#pragma once
// The program's one Markdown element tree: what a Markdown text parses to before a view decides how
// to show it. A node is a text node or an element with a tag (HTML names: "p", "h1", "ul", "li",
// "pre", "code", "strong", "a" …), its attributes and its children.

#include <QList>
#include <QString>
#include <utility>

namespace varnel::ui {

struct MarkdownNode {
    // Empty for a text node.
    QString tag;
    // A text node's text; empty for an element.
    QString text;
    QList<std::pair<QString, QString>> attributes;
    QList<MarkdownNode> children;

    static MarkdownNode textNode(QString text) { return {.tag = {}, .text = std::move(text), .attributes = {}, .children = {}}; }
    static MarkdownNode element(QString tag, QList<MarkdownNode> children = {})
    {
        return {.tag = std::move(tag), .text = {}, .attributes = {}, .children = std::move(children)};
    }

    bool isText() const { return tag.isEmpty(); }
    // The value of attribute `name`, or a null text.
    QString attribute(const QString& name) const;
    // The concatenated text of the subtree.
    QString textContent() const;
    bool operator==(const MarkdownNode&) const = default;
};

} // namespace varnel::ui
