#pragma once
// What the deployment screens share for display besides the catalog's labels: their relative times
// and the faces of their texts (the texts and icons themselves are DeploymentText and
// DeploymentAsset in the module's QML).
#include "base/iso_time.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::projects_app {

// "방금", "N분 전", "N시간 전", "어제", then "M월 D일" of `time` in its own zone (a UTC time gives
// its UTC date). A time after `now` is "방금".
QString deploymentRelative(const QDateTime& time, const QDateTime& now);
QString deploymentRelative(Timestamp time, Timestamp now);

class DeploymentDisplay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    // Falls back to the interface face where the monospaced one lacks a glyph.
    Q_PROPERTY(QString monoFamily READ monoFamily CONSTANT)

public:
    using QObject::QObject;

    static QString fontFamily();
    static QString monoFamily();
    Q_INVOKABLE static QString relative(const QDateTime& time, const QDateTime& now) { return deploymentRelative(time, now); }

    // The screens' breakpoints: the cards share a row from 650 points times the text scale; history
    // rows take one line from 650; the history's header stacks below 600 or when a 14-point text
    // grows past 20, as the draft's paired controls do below 620; the progress view has two columns
    // from 900; the page's history is its height less 285, at least 300.
    Q_INVOKABLE static bool cardsInRow(double width, double textScale) { return width >= 650 * textScale; }
    Q_INVOKABLE static bool historyOneLine(double width) { return width >= 650; }
    Q_INVOKABLE static bool historyStacked(double width, double textScale) { return width < 600 || 14 * textScale > 20; }
    Q_INVOKABLE static bool draftCompact(double width, double textScale) { return width < 620 || 14 * textScale > 20; }
    Q_INVOKABLE static bool progressTwoColumns(double width) { return width >= 900; }
    Q_INVOKABLE static double historyHeight(double pageHeight) { return pageHeight - 285 < 300 ? 300 : pageHeight - 285; }
};

} // namespace varnel::projects_app
