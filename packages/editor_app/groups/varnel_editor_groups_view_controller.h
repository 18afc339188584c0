#pragma once
// What the editor groups view draws: the layout's tree as nested resizable splits, with their pane
// fractions from the remembered ratios, and one page controller per group, kept under the group's
// id for as long as the group exists so the view can keep its page (scroll position, focus) when
// the tree around it changes. Ids no longer in the layout are dropped on the next build.

#include "editor_app/layout/editor_layout.h"
#include "editor_app/layout/editor_split_ratios.h"
#include "editor_app/stack/varnel_editor_stack_page_controller.h"

#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

namespace varnel::editor_app {

using EditorPageBuilder = std::function<VarnelEditorStackPageFields(const EditorGroup&)>;

class VarnelEditorGroupsViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The editor groups view's controller is made in C++.")
    // A leaf: {kind: "leaf", groupId, key}; a split: {kind: "split", horizontal, key, axis, ids,
    // fractions, children}. Keys: "varnel.editor.group.<id>" and "varnel.editor.split.<axis>.<first id>".
    Q_PROPERTY(QVariantMap tree READ tree NOTIFY treeChanged)
    Q_PROPERTY(QVariantList groupIds READ groupIds NOTIFY treeChanged)
    Q_PROPERTY(double minimumFraction READ minimumFraction CONSTANT)

public:
    explicit VarnelEditorGroupsViewController(EditorPageBuilder pageBuilder, QObject* parent = nullptr);
    ~VarnelEditorGroupsViewController() override;

    // The workbench's rebuild: pages of groups that remain get their new fields.
    void setLayout(const EditorLayout& layout);
    const EditorLayout& layout() const { return layout_; }

    QVariantMap tree() const { return tree_; }
    QVariantList groupIds() const;
    double minimumFraction() const { return 0.1; }
    EditorSplitRatios& ratios() { return ratios_; }

    // The page controller of a group of the layout, or null.
    Q_INVOKABLE varnel::editor_app::VarnelEditorStackPageController* pageOf(qint64 groupId) const;
    // A divider of the split with these child ids was moved.
    Q_INVOKABLE void record(const QString& axis, const QVariantList& ids, const QVariantList& sizes);

    static QString groupKeyOf(qint64 groupId);

signals:
    void treeChanged();

private:
    QVariantMap nodeOf(const EditorLayoutNode& node);

    EditorPageBuilder pageBuilder_;
    EditorLayout layout_;
    EditorSplitRatios ratios_;
    QVariantMap tree_;
    QHash<qint64, VarnelEditorStackPageController*> pages_;
};

// The group id of a node's first leaf, depth first.
qint64 firstLeafOf(const EditorLayoutNode& node);

} // namespace varnel::editor_app
