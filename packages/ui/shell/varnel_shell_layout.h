#pragma once
// Which panes of the workbench window are shown and how large they are: an immutable value that the
// window's owner replaces on every show, hide or resize and hands to the scaffold. A request that may
// not change the frame (hiding the editor stack or the workbench column, a resize report whose lists
// differ in length) gives back this very layout, so an owner can tell nothing happened. Fractions are
// relative weights within a split; a pane without one takes its default.
//
// QML holds a layout as a value and calls the int forms of the operations with VarnelShellPanes ids.

#include "ui/shell/varnel_pane_id.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>
#include <iosfwd>
#include <memory>

namespace varnel::ui {

class VarnelShellLayout {
    Q_GADGET
    Q_PROPERTY(QString keyPrefix READ keyPrefix CONSTANT)
    Q_PROPERTY(QString remountKey READ remountKey CONSTANT)
    Q_PROPERTY(QList<int> visible READ visibleIndices CONSTANT)

public:
    // Nothing hidden, no stored fractions.
    VarnelShellLayout();
    VarnelShellLayout(const QSet<VarnelPaneId>& hidden, const QHash<VarnelPaneId, double>& fractions = {});

    // Every layout carries "varnel".
    QString keyPrefix() const;
    const QSet<VarnelPaneId>& hidden() const { return *d_->hidden; }
    const QHash<VarnelPaneId, double>& fractions() const { return d_->fractions; }

    // The terminal shown again; the only way back from a hidden pane.
    Q_INVOKABLE varnel::ui::VarnelShellLayout withShown() const;
    // `pane` hidden as well; this layout itself for editorStack and workbench.
    VarnelShellLayout withHidden(VarnelPaneId pane) const;
    // The fraction at each index stored under the pane at that index, in order; this layout itself
    // when the lists differ in length. The copy shares this layout's hidden set.
    VarnelShellLayout withResize(const QList<VarnelPaneId>& panes, const QList<double>& fractions) const;
    // The stored fraction, else the pane's default.
    double seedFor(VarnelPaneId pane) const;
    // The panes not hidden, in display order.
    QList<VarnelPaneId> visible() const;
    QList<VarnelPaneId> visibleOuterColumns() const;
    QList<VarnelPaneId> visibleWorkbenchRows() const;
    // "varnel:" and the visible panes' names joined by ",": it changes exactly when the set of shown
    // panes does, so the scaffold rebuilds its split area on a show or hide and keeps it on a resize.
    QString remountKey() const;

    // Whether `other` is this very layout, not merely an equal one.
    bool isSameObject(const VarnelShellLayout& other) const { return d_ == other.d_; }
    bool sharesHiddenSetWith(const VarnelShellLayout& other) const { return d_->hidden == other.d_->hidden; }

    // The same operations for QML, panes given by their index in display order; an index that names
    // no pane changes nothing.
    Q_INVOKABLE varnel::ui::VarnelShellLayout withHidden(int pane) const;
    Q_INVOKABLE varnel::ui::VarnelShellLayout withResize(const QList<int>& panes, const QList<double>& fractions) const;
    Q_INVOKABLE double seedFor(int pane) const;
    Q_INVOKABLE bool isHidden(int pane) const;
    QList<int> visibleIndices() const;

    // Equal hidden sets and equal fraction maps, whatever order they were built in.
    bool operator==(const VarnelShellLayout& other) const;
    // "VarnelShellLayout(keyPrefix: varnel, hidden: [terminal], fractions: {editorStack: 0.6, terminal: 0.4})",
    // panes in display order.
    QString toString() const;

private:
    struct Data {
        std::shared_ptr<const QSet<VarnelPaneId>> hidden;
        QHash<VarnelPaneId, double> fractions;
    };
    explicit VarnelShellLayout(std::shared_ptr<const Data> d) : d_(std::move(d)) {}

    std::shared_ptr<const Data> d_;
};

// "varnel", an order-independent hash of the hidden set and one of the fraction entries.
size_t qHash(const VarnelShellLayout& layout, size_t seed = 0);
void PrintTo(const VarnelShellLayout& layout, std::ostream* out);

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelShellLayout)
