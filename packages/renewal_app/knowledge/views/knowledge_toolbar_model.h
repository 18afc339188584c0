/*
 * Declares the QML-facing model behind the page's toolbar. The owner pushes state in through
 * setters and registers callbacks, while QML reads properties and calls the invokable methods.
 * Labels and the enabled state are computed on reading from the title, documents and loading flag,
 * so they need no updating of their own.
 */
#pragma once
// The knowledge page's header: the project's identity, the tabs, the materials menu of the page's
// documents, the reorganise (or stop) button and the layout a width takes.

#include "renewal_app/knowledge/documents/knowledge_document.h"
#include "vexa_kit/menu/dropdown_menu_host.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::renewal_app {

// All properties share one changed signal, so any emission makes QML read every bound property
// again. A new property fed by the existing setters needs no signal of its own.
class KnowledgeToolbarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString avatarText READ avatarText NOTIFY changed)
    Q_PROPERTY(QString identity READ identity NOTIFY changed)
    Q_PROPERTY(QStringList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(int currentTab READ currentTab NOTIFY changed)
    Q_PROPERTY(QString materialsLabel READ materialsLabel NOTIFY changed)
    Q_PROPERTY(bool materialsEnabled READ materialsEnabled NOTIFY changed)
    Q_PROPERTY(QStringList documentTitles READ documentTitles NOTIFY changed)
    Q_PROPERTY(QString reorganizeLabel READ reorganizeLabel NOTIFY changed)
    // The materials chip's menu, filled with one entry per document.
    Q_PROPERTY(varnel::vexa_kit::DropdownMenuHost* materialsMenu READ materialsMenu WRITE setMaterialsMenu NOTIFY changed)

public:
    using QObject::QObject;

    void setTitle(const QString& title);
    void setDocuments(const QList<KnowledgeDocument>& documents);
    // Tabs and the current index are set together, so QML never sees an index that belongs to the
    // previous tabs.
    void setTabs(const QStringList& tabs, int currentTab);
    void setLoading(bool loading);
    // The three callbacks are optional: a choice made while one is empty does nothing. Setting one
    // replaces the last and emits nothing, since no property depends on it.
    void setOnTab(std::function<void(int)> onTab) { onTab_ = std::move(onTab); }
    void setOnDocument(std::function<void(const KnowledgeDocument&)> onDocument) { onDocument_ = std::move(onDocument); }
    void setOnReorganize(std::function<void()> onReorganize) { onReorganize_ = std::move(onReorganize); }

    QString avatarText() const;
    QString identity() const { return title_ + QStringLiteral(" · 지식"); }
    const QStringList& tabs() const { return tabs_; }
    int currentTab() const { return currentTab_; }
    QString materialsLabel() const { return QStringLiteral("문서 %1편").arg(documents_.size()); }
    // Loading disables the chip even when documents exist; the label still shows their count.
    bool materialsEnabled() const { return !documents_.isEmpty() && !loading_; }
    QStringList documentTitles() const;
    // Only the label follows the loading flag; reorganize() runs the same callback either way, so
    // the owner must tell a stop from a start.
    QString reorganizeLabel() const { return loading_ ? QStringLiteral("정리 멈추기") : QStringLiteral("다시 정리"); }

    vexa_kit::DropdownMenuHost* materialsMenu() const { return materialsMenu_; }
    // Does nothing when given the present host; null detaches the model from its menu.
    void setMaterialsMenu(vexa_kit::DropdownMenuHost* host);

    // Static and outside the changed signal: a QML binding re-evaluates these when the width or
    // scale it passes changes.
    Q_INVOKABLE static bool oneRow(double width, double textScale);
    Q_INVOKABLE static double tabItemSize(double textScale);
    Q_INVOKABLE void chooseTab(int index);
    Q_INVOKABLE void chooseDocument(int index);
    Q_INVOKABLE void reorganize();

signals:
    void changed();

private:
    void fillMenu();

    QString title_;
    // In the order given; menu entries, titles and chooseDocument all use indexes into this list.
    QList<KnowledgeDocument> documents_;
    QStringList tabs_;
    int currentTab_ = 0;
    bool loading_ = false;
    std::function<void(int)> onTab_;
    std::function<void(const KnowledgeDocument&)> onDocument_;
    std::function<void()> onReorganize_;
    // Not owned; it becomes null by itself when the host is destroyed.
    QPointer<vexa_kit::DropdownMenuHost> materialsMenu_;
};

} // namespace varnel::renewal_app
