/*
 * Keeps a request and the view derived from it, and presents that view to QML as plain maps. A new
 * request rebuilds the view and raises `requestChanged`, the one signal behind the changing
 * properties. Answers come back through `choose`, which, like the delayed focus, checks the view's
 * `saving` state.
 */
#include "ui/disposition/varnel_dirty_disposition_model.h"

#include "ui/dialog/focus_when_shown.h"

#include "vexa_kit/interaction/focus_node.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

namespace varnel::ui {

namespace {


} // namespace

// `view_` is built from `request_`, so `request_` must stay declared first: members initialise in
// declaration order.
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
    // The view is rebuilt before the signal because the getters that bindings then read take their
    // values from `view_`.
    view_ = varnelDispositionView(request_);
    emit requestChanged();
}

QVariantList VarnelDirtyDispositionModel::buttons() const
{
    // `choice` travels as the enum's integer, the same form `choose` takes back.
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
    // The integer comes from QML, so it is checked against the enum's range; a refused choice
    // returns false and emits nothing.
    if (view_.saving || choice < 0 || choice >= enumCount<VarnelDispositionChoice>())
        return false;
    emit chosen(choice);
    return true;
}

void VarnelDirtyDispositionModel::focusAfterFirstFrame(vexa_kit::FocusNode* node)
{
    // A choice being saved keeps the focus where it is.
    focusWhenShown(frames_.scheduler(), this, QPointer<vexa_kit::FocusNode>(node), framesToWaitForADialogRoute,
                   [this] { return !view_.saving; });
}

} // namespace varnel::ui
