/*
 * Builds one MediaData value and publishes it through a ScopePublication. The starting value comes
 * from the scope link above or, failing that, from the window, and mockupFoldScreenMedia()
 * reshapes it when screen_ is set. Changed inputs, the link's changed signal, completion and later
 * scene changes lead to republish(), which recomputes everything, so no step depends on an earlier
 * result. mediaChanged() follows only when the publication's set() returns true.
 */
#include "vexa_kit/mockup/mockup_fold_media.h"

#include "vexa_kit/mockup/mockup_profile_face.h"

#include <QQuickWindow>

namespace varnel::vexa_kit {

using vexa_core::CoreFoldState;

MediaData mockupFoldScreenMedia(const MediaData& ambient, const MediaPadding& insets,
                                const std::optional<CoreFoldState>& foldState)
{
    MediaData data = ambient;
    data.padding = insets;
    data.viewPadding = insets;
    data.displayFeatures.clear();
    if (foldState) {
        DisplayFeature fold;
        fold.type = DisplayFeature::Type::fold;
        // The rectangle has no width, so it marks a line: an ambient size of 800 by 600 gives x
        // 400, width 0 and height 600.
        fold.bounds = QRectF(ambient.size.width() / 2, 0, 0, ambient.size.height());
        fold.state = *foldState == CoreFoldState::flat         ? DisplayFeature::State::postureFlat
                     : *foldState == CoreFoldState::halfOpened ? DisplayFeature::State::postureHalfOpened
                                                               : DisplayFeature::State::unknown;
        data.displayFeatures.append(fold);
    }
    return data;
}

MockupFoldMedia::MockupFoldMedia(QQuickItem* parent) : QQuickItem(parent) {}

MockupFoldMedia::~MockupFoldMedia()
{
    // The QObject base would drop this connection only after the members here are destroyed, and
    // republish() uses them.
    disconnect(aboveChanges_);
}

void MockupFoldMedia::setScreen(bool screen)
{
    if (screen_ == screen)
        return;
    screen_ = screen;
    // Publishing first means that a handler of inputsChanged already reads the new media value.
    republish();
    emit inputsChanged();
}

void MockupFoldMedia::setInsets(const MediaPadding& insets)
{
    if (insets_ == insets)
        return;
    insets_ = insets;
    republish();
    emit inputsChanged();
}

QVariant MockupFoldMedia::foldStateValue() const
{
    if (!foldState_)
        return {};
    // Only halfOpened has its own value; any other stored state reads back as Flat.
    return *foldState_ == CoreFoldState::halfOpened ? int(MockupProfileFaceStyle::HalfOpened)
                                                    : int(MockupProfileFaceStyle::Flat);
}

void MockupFoldMedia::setFoldStateValue(const QVariant& value)
{
    std::optional<CoreFoldState> state;
    // Undefined and null clear the state, which removes the fold; any other value that is not
    // HalfOpened counts as flat.
    if (value.isValid() && !value.isNull())
        state = value.toInt() == MockupProfileFaceStyle::HalfOpened ? CoreFoldState::halfOpened : CoreFoldState::flat;
    if (state == foldState_)
        return;
    foldState_ = state;
    republish();
    emit inputsChanged();
}

void MockupFoldMedia::componentComplete()
{
    QQuickItem::componentComplete();
    complete_ = true;
    // The link is looked up on completion. Until then above_ is null and a setter's republish()
    // works from the window or the defaults.
    above_ = ScopeLink<MediaDataValue>::at(this);
    if (above_)
        aboveChanges_ = connect(above_, &ScopeLinkBase::changed, this, &MockupFoldMedia::republish);
    republish();
}

void MockupFoldMedia::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // The fallback reads the window, so a new scene can change the result. Before completion this
    // is skipped, as componentComplete() publishes anyway.
    if (change == ItemSceneChange && complete_)
        republish();
}

void MockupFoldMedia::republish()
{
    std::optional<MediaData> ambient = above_ ? above_->value() : std::nullopt;
    if (!ambient) {
        ambient = MediaData{};
        if (QQuickWindow* w = window()) {
            ambient->size = w->size();
            ambient->devicePixelRatio = w->effectiveDevicePixelRatio();
        }
    }
    const MediaData data = screen_ ? mockupFoldScreenMedia(*ambient, insets_, foldState_) : *ambient;
    if (published_.set(data))
        emit mediaChanged();
}

} // namespace varnel::vexa_kit
