#pragma once
// The customise panel of the preview theme: six named starting themes filtered by a search text,
// seven colour slots edited on the resolved scheme, and the text and corner scaling. Every edit
// becomes the panel's theme and is reported at once; the Light and Dark buttons go through the
// controls' mode instead, which report for themselves. Edits live while the panel is open.

#include "vexa_core/color/core_color_slot.h"
#include "vexa_core/theme/core_theme_data.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::run_app {

class PreviewThemeControls;

struct PreviewThemePreset {
    QString name;
    vexa_core::CoreThemeData theme;
};

struct PreviewThemeColorSlot {
    QString label;
    vexa_core::CoreColorSlot slot;
};

class PreviewThemePanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Wires the panel to the controls whose popover holds it.
    Q_PROPERTY(varnel::run_app::PreviewThemeControls* controls READ controls WRITE setControls NOTIFY controlsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY controlsChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // [{label, primaryColor, surfaceColor, enabled}]: the chooser's key is the label
    Q_PROPERTY(QVariantList presetOptions READ presetOptions NOTIFY searchTextChanged)
    // [{label, key, color}]
    Q_PROPERTY(QVariantList colors READ colors NOTIFY themeChanged)
    Q_PROPERTY(double textScaling READ textScaling NOTIFY themeChanged)
    Q_PROPERTY(double radiusScaling READ radiusScaling NOTIFY themeChanged)
    Q_PROPERTY(QVariantList textScaleOptions READ textScaleOptions CONSTANT)
    Q_PROPERTY(QVariantList cornerOptions READ cornerOptions CONSTANT)

public:
    using SelectMode = std::function<vexa_core::CoreThemeData(bool dark)>;

    explicit PreviewThemePanel(QObject* parent = nullptr);

    // Starts over from `theme` with an empty search.
    void start(const vexa_core::CoreThemeData& theme);
    void setSelectMode(SelectMode selectMode) { selectMode_ = std::move(selectMode); }
    const std::optional<vexa_core::CoreThemeData>& theme() const { return theme_; }

    PreviewThemeControls* controls() const { return controls_; }
    void setControls(PreviewThemeControls* controls);
    QString subtitle() const;
    QString searchText() const { return search_; }
    void setSearchText(const QString& text);
    // The presets whose lower-cased name holds the lower-cased search text, in order.
    QList<PreviewThemePreset> presets() const;
    QVariantList presetOptions() const;
    QVariantList colors() const;
    double textScaling() const { return theme_ ? theme_->textScaling() : 1.0; }
    double radiusScaling() const { return theme_ ? theme_->radiusScaling() : 1.0; }
    QVariantList textScaleOptions() const;
    QVariantList cornerOptions() const;

    // Starts over from the controls' current theme (the popover opened).
    Q_INVOKABLE void open();
    Q_INVOKABLE void choosePreset(const QString& name);
    Q_INVOKABLE void selectMode(bool dark);
    Q_INVOKABLE void pickColor(const QString& label, const QColor& color);
    Q_INVOKABLE void chooseTextScaling(double scaling);
    Q_INVOKABLE void chooseRadiusScaling(double scaling);

    static const QList<PreviewThemeColorSlot>& colorSlots();

signals:
    void changed(const varnel::vexa_core::CoreThemeData& theme);
    void controlsChanged();
    void searchTextChanged();
    void themeChanged();

private:
    void edit(const vexa_core::CoreThemeData& theme);
    QList<PreviewThemePreset> allPresets() const;

    std::optional<vexa_core::CoreThemeData> theme_;
    QString search_;
    SelectMode selectMode_;
    QPointer<PreviewThemeControls> controls_;
};

} // namespace varnel::run_app
