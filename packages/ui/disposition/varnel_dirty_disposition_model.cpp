#include "ui/disposition/varnel_dirty_disposition_model.h"

#include "vexa_kit/interaction/focus_node.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

namespace varnel::ui {

namespace {

constexpr int kFramesToWaitForTheRoute = 4;

} // namespace

VarnelDirtyDispositionModel::VarnelDirtyDispositionModel(QObject* parent)
    : QObject(parent), view_(varnelDispositionView(request_))
{
}

void VarnelDirtyDispositionModel::setRequest(const QVariant& request)
{
    VarnelDispositionRequest next = request.canConvert<VarnelDispositionRequest>() ? request.value<VarnelDispositionRequest>()
                                                                                   : VarnelDispositionRequest{};
    if (next == request_)
        return;
    request_ = std::move(next);
    view_ = varnelDispositionView(request_);
    emit requestChanged();
}

QVariantList VarnelDirtyDispositionModel::buttons() const
{
    QVariantList out;
    for (const VarnelDispositionButton& button : view_.buttons)
        out.append(QVariantMap{{QStringLiteral("choice"), int(button.choice)},
                               {QStringLiteral("label"), button.label},
                               {QStringLiteral("look"), int(button.look)},
                               {QStringLiteral("key"), button.key}});
    return out;
}

QVariantList VarnelDirtyDispositionModel::sections() const
{
    QVariantList out;
    for (const VarnelDispositionSection& section : view_.sections) {
        QVariantList rows;
        for (const VarnelDispositionRow& row : section.rows)
            rows.append(QVariantMap{{QStringLiteral("label"), row.label}, {QStringLiteral("message"), row.message}});
        out.append(QVariantMap{{QStringLiteral("heading"), section.heading},
                               {QStringLiteral("listKey"), section.listKey},
                               {QStringLiteral("visibleRows"), visibleRowsOf(section.rows.size())},
                               {QStringLiteral("rows"), rows}});
    }
    return out;
}

bool VarnelDirtyDispositionModel::choose(int choice)
{
    if (view_.saving || choice < 0 || choice >= enumCount<VarnelDispositionChoice>())
        return false;
    emit chosen(choice);
    return true;
}

void VarnelDirtyDispositionModel::focusAfterFirstFrame(vexa_kit::FocusNode* node)
{
    focusWhenShown(QPointer<vexa_kit::FocusNode>(node), kFramesToWaitForTheRoute);
}

void VarnelDirtyDispositionModel::focusWhenShown(QPointer<vexa_kit::FocusNode> node, int framesLeft)
{
    // Dropped with the model: a dialog gone before its first frame moves no focus.
    frames_.scheduler().addPostFrameCallback(this, [this, node, framesLeft] {
        if (!node || view_.saving)
            return;
        // A dialog that pushes its own route gets its panel a frame or two later; the button is
        // focused once it is shown there, or the route page's own focus would take it back.
        QQuickItem* target = node->target();
        const bool shown = target && target->window() && target->isVisible();
        if (!shown && framesLeft > 0) {
            focusWhenShown(node, framesLeft - 1);
            return;
        }
        node->requestFocus();
    });
}

} // namespace varnel::ui
