#pragma once
// The outermost layer under the window's media data. Given a fold feed, it adds the feed's folds to
// the media data below it when the platform reports no fold or hinge of its own. The root gives it
// none: it then publishes nothing and its children read the window's media data unchanged.

#include "vexa_kit/media/media_data_scope.h"
#include "vexa_kit/window/fold_feed.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

namespace varnel::vexa_kit {

// The host's merge of the platform's features with a reading, remembered so that the same base
// list, size and reading give back the very same list (and the media data below keeps comparing
// equal without work).
class FoldFeatureMerge {
public:
    QList<DisplayFeature> featuresOver(const MediaData& data, const FoldReading& reading);

private:
    struct Cached {
        QList<DisplayFeature> base;
        QSizeF size;
        FoldReading reading;
        QList<DisplayFeature> merged;
    };
    std::optional<Cached> cached_;
};

class FoldScopeHost : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::FoldFeed* feed READ feed WRITE setFeed NOTIFY feedChanged)

public:
    explicit FoldScopeHost(QQuickItem* parent = nullptr);
    ~FoldScopeHost() override;

    FoldFeed* feed() const { return feed_; }
    void setFeed(FoldFeed* feed);
    const FoldReading& reading() const { return reading_; }

signals:
    void feedChanged();

protected:
    void componentComplete() override;

private:
    void follow();
    void watch();
    void unwatch();
    void republish();

    QPointer<FoldFeed> feed_;
    std::function<void()> unwatch_;
    FoldReading reading_;
    FoldFeatureMerge merge_;
    // Made when the first feed is given.
    std::unique_ptr<ScopePublication<MediaDataValue>> published_;
    QPointer<ScopeLink<MediaDataValue>> above_;
    QMetaObject::Connection aboveChanges_, resumed_;
};

} // namespace varnel::vexa_kit
