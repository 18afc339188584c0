/*
 * Implements the window layout as a value: a set of hidden panes and a map of stored fractions,
 * held in shared const data. The with... methods leave their object alone and return a new layout,
 * or an equal one when the request does not apply. The lists of columns, rows and indices and the
 * remount key all derive from visible(). Overloads taking int check the index first, then forward
 * to the pane versions.
 */
#include "ui/shell/varnel_shell_layout.h"

#include "base/number_text.h"

#include <QStringList>
#include <ostream>

namespace varnel::ui {

namespace {

// visible() and toString() walk this list, so a pane added to the enum stays out of both until it
// is added here.
constexpr VarnelPaneId kShellDisplayOrder[] = {VarnelPaneId::navigation, VarnelPaneId::workbench, VarnelPaneId::editorStack,
                                               VarnelPaneId::terminal, VarnelPaneId::inspector};

std::optional<VarnelPaneId> shellPaneAt(int index)
{
    return index >= 0 && index < enumCount<VarnelPaneId>() ? std::optional(VarnelPaneId(index)) : std::nullopt;
}

// One empty set, created on first use, serves every default-constructed layout.
const std::shared_ptr<const QSet<VarnelPaneId>>& shellNothingHidden()
{
    static const auto none = std::make_shared<const QSet<VarnelPaneId>>();
    return none;
}

} // namespace

VarnelShellLayout::VarnelShellLayout() : VarnelShellLayout(std::make_shared<const Data>(Data{shellNothingHidden(), {}})) {}

VarnelShellLayout::VarnelShellLayout(const QSet<VarnelPaneId>& hidden, const QHash<VarnelPaneId, double>& fractions)
    : VarnelShellLayout(std::make_shared<const Data>(Data{std::make_shared<const QSet<VarnelPaneId>>(hidden), fractions}))
{
}

QString VarnelShellLayout::keyPrefix() const { return QStringLiteral("varnel"); }

// Brings back the terminal alone; other hidden panes stay hidden and the fractions carry over.
VarnelShellLayout VarnelShellLayout::withShown() const
{
    QSet<VarnelPaneId> hidden = *d_->hidden;
    hidden.remove(VarnelPaneId::terminal);
    return VarnelShellLayout(hidden, d_->fractions);
}

// The editor stack and the workbench cannot be hidden this way: the layout comes back unchanged.
VarnelShellLayout VarnelShellLayout::withHidden(VarnelPaneId pane) const
{
    if (pane == VarnelPaneId::editorStack || pane == VarnelPaneId::workbench)
        return *this;
    QSet<VarnelPaneId> hidden = *d_->hidden;
    hidden.insert(pane);
    return VarnelShellLayout(hidden, d_->fractions);
}

// Merges into the stored fractions: panes not named keep theirs, and for a pane named twice the
// last value wins. Lists of different lengths change nothing.
VarnelShellLayout VarnelShellLayout::withResize(const QList<VarnelPaneId>& panes, const QList<double>& fractions) const
{
    if (panes.size() != fractions.size())
        return *this;
    QHash<VarnelPaneId, double> stored = d_->fractions;
    for (qsizetype i = 0; i < panes.size(); ++i)
        stored.insert(panes.at(i), fractions.at(i));
    // A resize cannot alter what is hidden, so the existing set is shared instead of copied.
    return VarnelShellLayout(std::make_shared<const Data>(Data{d_->hidden, stored}));
}

// A stored fraction is returned as it is, without applying the pane's minimum.
double VarnelShellLayout::seedFor(VarnelPaneId pane) const { return d_->fractions.value(pane, defaultFractionOf(pane)); }

QList<VarnelPaneId> VarnelShellLayout::visible() const
{
    QList<VarnelPaneId> shown;
    for (VarnelPaneId pane : kShellDisplayOrder)
        if (!d_->hidden->contains(pane))
            shown.append(pane);
    return shown;
}

QList<VarnelPaneId> VarnelShellLayout::visibleOuterColumns() const
{
    QList<VarnelPaneId> columns;
    for (VarnelPaneId pane : visible())
        if (isOuterColumn(pane))
            columns.append(pane);
    return columns;
}

QList<VarnelPaneId> VarnelShellLayout::visibleWorkbenchRows() const
{
    QList<VarnelPaneId> rows;
    for (VarnelPaneId pane : visible())
        if (!isOuterColumn(pane))
            rows.append(pane);
    return rows;
}

// Fractions are left out, so a resize keeps the key while hiding or showing a pane changes it.
// With only the terminal hidden it is "varnel:navigation,workbench,editorStack,inspector".
QString VarnelShellLayout::remountKey() const
{
    QStringList names;
    for (VarnelPaneId pane : visible())
        names.append(enumName(pane));
    return keyPrefix() + QLatin1Char(':') + names.join(QLatin1Char(','));
}

VarnelShellLayout VarnelShellLayout::withHidden(int pane) const
{
    const std::optional<VarnelPaneId> id = shellPaneAt(pane);
    return id ? withHidden(*id) : *this;
}

// One invalid index rejects the whole resize, so no part of it is stored. The length check is left
// to the overload called at the end.
VarnelShellLayout VarnelShellLayout::withResize(const QList<int>& panes, const QList<double>& fractions) const
{
    QList<VarnelPaneId> ids;
    for (int pane : panes) {
        const std::optional<VarnelPaneId> id = shellPaneAt(pane);
        if (!id)
            return *this;
        ids.append(*id);
    }
    return withResize(ids, fractions);
}

double VarnelShellLayout::seedFor(int pane) const
{
    const std::optional<VarnelPaneId> id = shellPaneAt(pane);
    return id ? seedFor(*id) : 0.0;
}

// An index that names no pane counts as not hidden.
bool VarnelShellLayout::isHidden(int pane) const
{
    const std::optional<VarnelPaneId> id = shellPaneAt(pane);
    return id && d_->hidden->contains(*id);
}

QList<int> VarnelShellLayout::visibleIndices() const
{
    QList<int> indices;
    for (VarnelPaneId pane : visible())
        indices.append(int(pane));
    return indices;
}

// Layouts sharing data skip the comparison of contents. A stored fraction equal to the pane's
// default still differs from none stored.
bool VarnelShellLayout::operator==(const VarnelShellLayout& other) const
{
    return d_ == other.d_ || (*d_->hidden == *other.d_->hidden && d_->fractions == other.d_->fractions);
}

QString VarnelShellLayout::toString() const
{
    QStringList hidden;
    QStringList fractions;
    // Walking the display order, not the hash containers, makes the text independent of their
    // unspecified iteration order.
    for (VarnelPaneId pane : kShellDisplayOrder) {
        if (d_->hidden->contains(pane))
            hidden.append(enumName(pane));
        if (d_->fractions.contains(pane))
            fractions.append(enumName(pane) + QStringLiteral(": ") + realText(d_->fractions.value(pane)));
    }
    return QStringLiteral("VarnelShellLayout(keyPrefix: %1, hidden: [%2], fractions: {%3})")
        .arg(keyPrefix(), hidden.join(QStringLiteral(", ")), fractions.join(QStringLiteral(", ")));
}

// Equal layouts must hash alike whatever order their containers iterate in, hence the commutative
// range hash and the plain sum. Each pane is hashed together with its fraction, so swapping two
// panes' fractions affects the sum.
size_t qHash(const VarnelShellLayout& layout, size_t seed)
{
    const QSet<VarnelPaneId>& hidden = layout.hidden();
    const QHash<VarnelPaneId, double>& fractions = layout.fractions();
    size_t entries = 0;
    for (auto it = fractions.cbegin(); it != fractions.cend(); ++it)
        entries += qHashMulti(0, it.key(), it.value());
    return qHashMulti(seed, layout.keyPrefix(), qHashRangeCommutative(hidden.cbegin(), hidden.cend()), entries);
}

// GoogleTest looks for this signature when it prints a value in a failed assertion.
void PrintTo(const VarnelShellLayout& layout, std::ostream* out) { *out << layout.toString().toStdString(); }

} // namespace varnel::ui
