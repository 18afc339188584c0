#pragma once
// The theme the previewed app is shown in: a palette, a light, dark or system mode and a
// high-contrast switch, or a theme customised in the theme panel. Every change becomes a whole
// theme reported through `changed`; the owner hands it to the web view. Nothing is stored: the
// preview theme lives as long as its tab. The controls' two popovers are opened and closed here, so
// opening one closes the other.

#include "ui/preview/varnel_preview_palette.h"
#include "vexa_core/color/core_primitive_scheme_source.h"
#include "vexa_core/theme/core_theme_data.h"
#include "vexa_kit/popover/popover_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {
class FrameScheduler;
class PlatformReads;
} // namespace varnel::vexa_kit

namespace varnel::run_app {

struct PreviewThemeChoice {
    bool contrast = false;
    ui::VarnelPreviewThemeMode mode = ui::VarnelPreviewThemeMode::light;
    std::optional<ui::VarnelPreviewPalette> palette;
    bool operator==(const PreviewThemeChoice&) const = default;
};

class PreviewThemeControls : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool connected READ connected WRITE setConnected NOTIFY connectedChanged)
    // The connected flag the popovers show, one frame behind the input.
    Q_PROPERTY(bool shownConnected READ shownConnected NOTIFY shownConnectedChanged)
    Q_PROPERTY(int palette READ paletteIndex NOTIFY choiceChanged)
    Q_PROPERTY(int mode READ modeIndex NOTIFY choiceChanged)
    Q_PROPERTY(bool contrast READ contrast NOTIFY choiceChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY themeChanged)
    Q_PROPERTY(QString brightnessTooltip READ brightnessTooltip NOTIFY connectedChanged)
    Q_PROPERTY(varnel::vexa_kit::PopoverController* pickerPopover READ pickerPopover CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::PopoverController* customizePopover READ customizePopover CONSTANT)

public:
    explicit PreviewThemeControls(QObject* parent = nullptr);
    ~PreviewThemeControls() override;

    // The tab's theme: it replaces the current theme on every call; the first one is also the base
    // theme and sets the first choice.
    void setTheme(const vexa_core::CoreThemeData& theme);
    const std::optional<vexa_core::CoreThemeData>& currentTheme() const { return current_; }
    const std::optional<vexa_core::CoreThemeData>& baseTheme() const { return base_; }
    const PreviewThemeChoice& choice() const { return choice_; }

    bool connected() const { return connected_; }
    void setConnected(bool connected);
    bool shownConnected() const { return shownConnected_; }
    int paletteIndex() const { return choice_.palette ? int(*choice_.palette) : -1; }
    int modeIndex() const { return int(choice_.mode); }
    bool contrast() const { return choice_.contrast; }
    bool dark() const;
    QString brightnessTooltip() const;
    vexa_kit::PopoverController* pickerPopover() const { return picker_; }
    vexa_kit::PopoverController* customizePopover() const { return customize_; }

    // Not owned; null takes the engine's services.
    void setFrameScheduler(vexa_kit::FrameScheduler* scheduler) { scheduler_ = scheduler; }
    // The platform whose brightness a system mode follows; not owned. None reads as light.
    void setPlatform(vexa_kit::PlatformReads* platform);

    // Derives the theme from the choice, makes it current and reports it.
    vexa_core::CoreThemeData apply();
    vexa_core::CoreThemeData selectMode(ui::VarnelPreviewThemeMode mode);
    // A theme from the customise panel: the choice starts over from it.
    void adoptPanelTheme(const vexa_core::CoreThemeData& theme);

    Q_INVOKABLE void pressBrightness();
    Q_INVOKABLE void pressPicker();
    Q_INVOKABLE void pressCustomize();
    Q_INVOKABLE void closePopovers();
    Q_INVOKABLE void choosePalette(int palette);
    Q_INVOKABLE void chooseMode(int mode);
    Q_INVOKABLE void chooseContrast(bool contrast);

    // The first choice for a starting theme.
    static PreviewThemeChoice initialChoice(const vexa_core::CoreThemeData& theme);
    // The theme in the other brightness: the preset scheme of that brightness with the theme's
    // primary, secondary and tertiary families.
    static vexa_core::CoreThemeData withBrightness(const vexa_core::CoreThemeData& theme, vexa_core::CoreBrightness brightness);
    // Built once for all palettes.
    static const vexa_core::CorePrimitiveSchemeSource& paletteSource(ui::VarnelPreviewPalette palette);

signals:
    void changed(const varnel::vexa_core::CoreThemeData& theme);
    void connectedChanged();
    void shownConnectedChanged();
    void choiceChanged();
    void themeChanged();

private:
    vexa_kit::FrameScheduler* scheduler() const;
    vexa_core::CoreBrightness platformBrightness() const;
    void onPlatformChanged();
    void setChoice(const PreviewThemeChoice& choice);
    void setCurrent(const vexa_core::CoreThemeData& theme);

    std::optional<vexa_core::CoreThemeData> current_;
    std::optional<vexa_core::CoreThemeData> base_;
    PreviewThemeChoice choice_;
    bool connected_ = false;
    bool shownConnected_ = false;
    vexa_core::CoreBrightness lastPlatform_ = vexa_core::CoreBrightness::light;
    // Raised by every platform change, so that only the latest one's frame applies.
    int platformGeneration_ = 0;
    int connectedGeneration_ = 0;
    vexa_kit::FrameScheduler* scheduler_ = nullptr;
    QPointer<vexa_kit::PlatformReads> platform_;
    vexa_kit::PopoverController* picker_;
    vexa_kit::PopoverController* customize_;
};

} // namespace varnel::run_app
