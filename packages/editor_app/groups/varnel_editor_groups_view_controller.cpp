/*
 * Turns an EditorLayout into the nested map a QML view can draw, and keeps one page controller per
 * group across layout changes. setLayout is the entry point: it refreshes, creates or retires
 * pages, then builds the map through nodeOf and emits treeChanged only when the map differs from
 * the last one. Divider moves come back through record into ratios_, which nodeOf reads when the
 * next layout is set.
 */
#include "editor_app/groups/varnel_editor_groups_view_controller.h"

namespace varnel::editor_app {

// Gives 0 for a split without children. For Split(horizontal, [Split(vertical, [Leaf(3),
// Leaf(1)]), Leaf(2)]) it descends through the vertical split and gives 3.
qint64 firstLeafOf(const EditorLayoutNode& node)
{
    if (const auto* leaf = std::get_if<EditorGroupLeaf>(&node))
        return leaf->groupId;
    const auto& split = std::get<EditorSplit>(node);
    return split.children.isEmpty() ? 0 : firstLeafOf(split.children.first());
}

VarnelEditorGroupsViewController::VarnelEditorGroupsViewController(EditorPageBuilder pageBuilder, QObject* parent)
    : QObject(parent), pageBuilder_(std::move(pageBuilder))
{
}

VarnelEditorGroupsViewController::~VarnelEditorGroupsViewController() = default;

QString VarnelEditorGroupsViewController::groupKeyOf(qint64 groupId)
{
    return QStringLiteral("varnel.editor.group.%1").arg(groupId);
}

void VarnelEditorGroupsViewController::setLayout(const EditorLayout& layout)
{
    layout_ = layout;
    QHash<qint64, VarnelEditorStackPageController*> kept;
    for (const EditorGroup& group : layout_.groups()) {
        // Calling an empty std::function would throw, so without a builder each page gets default
        // fields.
        VarnelEditorStackPageFields fields = pageBuilder_ ? pageBuilder_(group) : VarnelEditorStackPageFields{};
        // take() removes the page from pages_, so what is left there after the loop belongs to
        // groups that are gone.
        if (VarnelEditorStackPageController* page = pages_.take(group.id)) {
            page->setFields(std::move(fields));
            kept.insert(group.id, page);
        } else {
            // The parent deletes the page with this controller at the latest, and keeps QML from
            // taking ownership of it when pageOf returns it.
            kept.insert(group.id, new VarnelEditorStackPageController(std::move(fields), this));
        }
    }
    // Pages of groups that left the layout go once the view has let go of them.
    for (VarnelEditorStackPageController* gone : std::as_const(pages_))
        gone->deleteLater();
    // Set before treeChanged is emitted, so that a handler asking pageOf for a new group finds its
    // page.
    pages_ = kept;
    // The view moves every page out of the tree and back when the tree changes, which takes the
    // keyboard from the editor; a session change that leaves the splits as they were (a document
    // turning dirty, a save) only updates the pages.
    QVariantMap tree = nodeOf(layout_.root());
    if (tree == tree_)
        return;
    tree_ = std::move(tree);
    emit treeChanged();
}

QVariantList VarnelEditorGroupsViewController::groupIds() const
{
    QVariantList ids;
    for (const EditorGroup& group : layout_.groups())
        ids.append(group.id);
    return ids;
}

VarnelEditorStackPageController* VarnelEditorGroupsViewController::pageOf(qint64 groupId) const
{
    return pages_.value(groupId);
}

QVariantMap VarnelEditorGroupsViewController::nodeOf(const EditorLayoutNode& node)
{
    if (const auto* leaf = std::get_if<EditorGroupLeaf>(&node)) {
        return {{QStringLiteral("kind"), QStringLiteral("leaf")},
                {QStringLiteral("groupId"), leaf->groupId},
                {QStringLiteral("key"), groupKeyOf(leaf->groupId)}};
    }
    const auto& split = std::get<EditorSplit>(node);
    QList<qint64> ids;
    // A split is identified by its axis and the first leaf of each child: for [Leaf(1),
    // Split(vertical, [Leaf(2), Leaf(3)])] the ids are 1 and 2.
    for (const EditorLayoutNode& child : split.children)
        ids.append(firstLeafOf(child));
    const QList<double> fractions = ratios_.of(split.axis, ids);
    QVariantList children;
    QVariantList idList;
    QVariantList fractionList;
    for (qsizetype i = 0; i < split.children.size(); ++i) {
        children.append(nodeOf(split.children[i]));
        idList.append(ids[i]);
        // value() gives 0.0 when there are fewer fractions than children.
        fractionList.append(fractions.value(i));
    }
    const QString axis = enumName(split.axis);
    return {{QStringLiteral("kind"), QStringLiteral("split")},
            {QStringLiteral("horizontal"), split.axis == EditorSplitAxis::horizontal},
            {QStringLiteral("axis"), axis},
            {QStringLiteral("key"), QStringLiteral("varnel.editor.split.%1.%2").arg(axis).arg(ids.value(0))},
            {QStringLiteral("ids"), idList},
            {QStringLiteral("fractions"), fractionList},
            {QStringLiteral("children"), children}};
}

// Only stores the ratios: tree_ stays as it is and no signal goes out, so the view is not rebuilt
// by its own divider. An axis text that names no EditorSplitAxis is ignored.
void VarnelEditorGroupsViewController::record(const QString& axis, const QVariantList& ids, const QVariantList& sizes)
{
    const std::optional<EditorSplitAxis> parsed = parseEnum<EditorSplitAxis>(axis);
    if (!parsed)
        return;
    QList<qint64> idList;
    for (const QVariant& id : ids)
        idList.append(id.toLongLong());
    QList<double> sizeList;
    for (const QVariant& size : sizes)
        sizeList.append(size.toDouble());
    ratios_.record(*parsed, idList, sizeList);
}

} // namespace varnel::editor_app
