#pragma once
// Holds the window's recent-colours store for every colour picker below it. The store is made once,
// when the scope is complete, and never replaced, so readers are never told about it again; pickers
// that show the colours listen to the store itself.

#include "vexa_kit/overlay/recent_colors_storage.h"

#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace varnel::vexa_kit {

class RecentColorsScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int maxRecentColors READ maxRecentColors WRITE setMaxRecentColors NOTIFY maxRecentColorsChanged)
    // Colours (QML colours, or vexa_core::CoreColor values from C++), newest first.
    Q_PROPERTY(QVariantList initialRecentColors READ initialRecentColorsValue WRITE setInitialRecentColorsValue NOTIFY initialRecentColorsChanged)

public:
    explicit RecentColorsScope(QQuickItem* parent = nullptr);
    ~RecentColorsScope() override;

    int maxRecentColors() const { return maxRecentColors_; }
    void setMaxRecentColors(int max);
    // Only read when the store is made; later changes leave the store alone.
    void setInitialRecentColors(QList<vexa_core::CoreColor> colors);
    QVariantList initialRecentColorsValue() const;
    void setInitialRecentColorsValue(const QVariantList& colors);

    RecentColorsStorage* store();
    // The store of the nearest scope above `item`, or null outside any root.
    static RecentColorsStorage* maybeOf(QQuickItem* item);

signals:
    void maxRecentColorsChanged();
    void initialRecentColorsChanged();

protected:
    void componentComplete() override;

private:
    int maxRecentColors_ = 10;
    QList<vexa_core::CoreColor> initial_;
    std::unique_ptr<RecentColorsStorage> store_;
};

} // namespace varnel::vexa_kit
