#pragma once
// The screen metrics around and inside the foldable mockup. At the top (`screen` false) it hands on
// the metrics above, or when there are none the window's size and pixel ratio, so the mockup's frames
// always read a pixel ratio. On a plain foldable screen (`screen` true) it hands on the metrics above
// with the status island's insets as padding and view padding, and the fold, when a fold state is
// given, as the one display feature: a vertical line at half the width, top to bottom.

#include "vexa_kit/media/media_data_scope.h"

#include "vexa_core/viewport/core_fold_layout.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

MediaData mockupFoldScreenMedia(const MediaData& ambient, const MediaPadding& insets,
                                const std::optional<vexa_core::CoreFoldState>& foldState);

class MockupFoldMedia : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool screen READ screen WRITE setScreen NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::MediaPadding insets READ insets WRITE setInsets NOTIFY inputsChanged)
    // Undefined, or a MockupProfileFaceStyle.FoldState value.
    Q_PROPERTY(QVariant foldState READ foldStateValue WRITE setFoldStateValue NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::MediaData media READ media NOTIFY mediaChanged)

public:
    explicit MockupFoldMedia(QQuickItem* parent = nullptr);
    ~MockupFoldMedia() override;

    bool screen() const { return screen_; }
    void setScreen(bool screen);
    MediaPadding insets() const { return insets_; }
    void setInsets(const MediaPadding& insets);
    QVariant foldStateValue() const;
    void setFoldStateValue(const QVariant& value);
    MediaData media() const { return *published_.value(); }

signals:
    void inputsChanged();
    void mediaChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void republish();

    ScopePublication<MediaDataValue> published_{this, MediaData{}};
    QPointer<ScopeLink<MediaDataValue>> above_;
    QMetaObject::Connection aboveChanges_;
    bool screen_ = false;
    MediaPadding insets_;
    std::optional<vexa_core::CoreFoldState> foldState_;
    bool complete_ = false;
};

} // namespace varnel::vexa_kit
