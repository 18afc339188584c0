#pragma once
// The colour panel's draft: the hex being edited, the active channel mode and the panel's own hue,
// which a grey draft (no hue of its own) leaves where it was, so the area and the slider keep it.
// Every change reports the draft through `drafted`; Save hands it over through `applied`.
//
// The four text cells (the hex code, then the mode's three channels) keep their editors for the
// panel's life. An edit typed in a cell is not written back into that cell while it has focus, so
// typing "1", "2", "8" builds "128"; every other change rewrites all cells, and a cell is rewritten
// from the draft when it loses focus or takes Enter, so a clamped or ignored entry does not stay.

#include "vexa_kit/text_field/text_editing_controller.h"

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/color_picker/core_color_picker_mode.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>

namespace varnel::vexa_kit {

class ColorPickerPanelState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The picker's hex when the panel opens; read once, when the state is complete.
    Q_PROPERTY(QString startHex READ startHex WRITE setStartHex NOTIFY startHexChanged)
    Q_PROPERTY(QString draftHex READ draftHex NOTIFY draftChanged)
    Q_PROPERTY(QColor draftColor READ draftColor NOTIFY draftChanged)
    // Where the area's handle sits: the draft's saturation across, one less its value down.
    Q_PROPERTY(double saturationFraction READ saturationFraction NOTIFY draftChanged)
    Q_PROPERTY(double valueFraction READ valueFraction NOTIFY draftChanged)
    // The draft in upper case when it is a valid hex colour, else empty: the recent swatch it marks.
    Q_PROPERTY(QString selectedHex READ selectedHex NOTIFY draftChanged)
    Q_PROPERTY(Mode activeMode READ activeMode NOTIFY activeModeChanged)
    Q_PROPERTY(QStringList channelLabels READ channelLabels NOTIFY activeModeChanged)
    // The digits each channel cell takes: those of the channel's maximum.
    Q_PROPERTY(QVariantList channelLengths READ channelLengths NOTIFY activeModeChanged)
    Q_PROPERTY(double hue READ hue NOTIFY hueChanged)
    Q_PROPERTY(double hueFraction READ hueFraction NOTIFY hueChanged)
    // The pure colour of the panel's hue: the area's right edge.
    Q_PROPERTY(QColor hueColor READ hueColor NOTIFY hueChanged)
    Q_PROPERTY(bool hasRecentStore READ hasRecentStore NOTIFY recentChanged)
    // Hex texts of the store's first ten colours, newest first.
    Q_PROPERTY(QStringList recentColors READ recentColors NOTIFY recentChanged)

public:
    // The tabs' order, which is not the design core's.
    enum Mode { Rgb, Hsl, Hsv };
    Q_ENUM(Mode)
    // The cells by place: the hex code, then channels 0, 1 and 2 of the mode.
    static constexpr int hexCell = 0;
    static constexpr int cellCount = 4;
    static constexpr int maxRecentShown = 10;

    explicit ColorPickerPanelState(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    QString startHex() const { return startHex_; }
    void setStartHex(const QString& hex);
    QString draftHex() const { return draft_; }
    QColor draftColor() const;
    double saturationFraction() const;
    double valueFraction() const;
    QString selectedHex() const;
    Mode activeMode() const { return mode_; }
    QStringList channelLabels() const;
    QVariantList channelLengths() const;
    double hue() const { return hue_; }
    double hueFraction() const;
    QColor hueColor() const;
    bool hasRecentStore() const { return hasStore_; }
    QStringList recentColors() const { return recent_; }

    Q_INVOKABLE varnel::vexa_kit::TextEditingController* cellText(int place) const;

    // A pan at (x, y) in an area of w by h sets saturation and value in the panel's hue.
    Q_INVOKABLE void panArea(double x, double y, double w, double h);
    // A pan at x on a slider w wide sets the hue, at most 359, keeping saturation and value.
    Q_INVOKABLE void panHue(double x, double w);
    Q_INVOKABLE void selectMode(int mode);
    // A cell's text after the user's edit; an invalid hex or a non-number leaves the draft alone.
    Q_INVOKABLE void editCell(int place, const QString& text);
    Q_INVOKABLE void setCellFocused(int place, bool focused);
    // The cell's text from the draft again (it lost focus or took Enter).
    Q_INVOKABLE void finishCell(int place);
    Q_INVOKABLE void pickRecent(const QString& hex);
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();
    // Reads the window's recent colours again (its owner heard that they changed).
    Q_INVOKABLE void refreshRecent();

signals:
    void startHexChanged();
    void draftChanged();
    void activeModeChanged();
    void hueChanged();
    void recentChanged();
    void drafted(const QString& hex);
    void applied(const QString& hex);
    void cancelled();

private:
    void inputDraft(const QString& hex, int fromCell);
    void setDraft(const QString& hex);
    void setHue(double hue);
    // Rewrites every cell from the draft but `except` (-1: none).
    void writeCells(int except);
    vexa_core::CoreColorPickerMode coreMode() const;

    QString startHex_;
    QString draft_;
    Mode mode_ = Rgb;
    double hue_ = 0;
    std::array<TextEditingController*, cellCount> cells_{};
    std::array<bool, cellCount> focused_{};
    bool hasStore_ = false;
    QStringList recent_;
    QPointer<QQuickItem> item_;
};

} // namespace varnel::vexa_kit
