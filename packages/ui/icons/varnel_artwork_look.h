/*
 * The base class holds one artwork and exposes its fields read-only under a single change signal.
 * Each derived kind adds a writable `glyph`, whose setter looks up the artwork and passes it to
 * the base.
 */
#pragma once
// Hands QML the picture, size and key part of one artwork glyph. The glyph enumerations for QML live
// on the two kinds (`VarnelEditorArtwork.Columns2`, `VarnelWorkspaceArtwork.Back`), in the order of
// the C++ ones.

#include "ui/icons/varnel_artwork_glyph.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

// Anonymous in QML: it cannot be created there by name, but its properties are known on the
// derived kinds.
class VarnelArtworkLook : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString assetName READ assetName NOTIFY artworkChanged)
    Q_PROPERTY(double size READ size NOTIFY artworkChanged)
    Q_PROPERTY(QString source READ source NOTIFY artworkChanged)

public:
    using QObject::QObject;

    const QString& assetName() const { return artwork_.assetName; }
    double size() const { return artwork_.size; }
    const QString& source() const { return artwork_.source; }

signals:
    void artworkChanged();

protected:
    void show(VarnelArtwork artwork);

private:
    VarnelArtwork artwork_;
};

class VarnelEditorArtwork : public VarnelArtworkLook {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int glyph READ glyph WRITE setGlyph NOTIFY artworkChanged)

public:
    // Must keep the order of VarnelEditorGlyph, since setGlyph casts the number across: GitBranch
    // is 5 in both. The first and last names are also the clamp's bounds.
    enum Glyph { Columns2, ListChecks, Play, Globe, ProjectChevron, GitBranch, BranchChevron, SuccessDot, NeutralDot };
    Q_ENUM(Glyph)

    explicit VarnelEditorArtwork(QObject* parent = nullptr);

    // Can share artworkChanged because no two glyphs have the same asset name, so a new glyph is a
    // new artwork.
    int glyph() const { return int(glyph_); }
    void setGlyph(int glyph);

private:
    VarnelEditorGlyph glyph_ = VarnelEditorGlyph::columns2;
};

class VarnelWorkspaceArtwork : public VarnelArtworkLook {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int glyph READ glyph WRITE setGlyph NOTIFY artworkChanged)

public:
    // Matched by number to VarnelWorkspaceGlyph: File is 5 in both.
    enum Glyph { Back, NewChat, ConversationSearch, FolderOpen, FolderClosed, File, Busy };
    Q_ENUM(Glyph)

    explicit VarnelWorkspaceArtwork(QObject* parent = nullptr);

    int glyph() const { return int(glyph_); }
    void setGlyph(int glyph);

private:
    VarnelWorkspaceGlyph glyph_ = VarnelWorkspaceGlyph::back;
};

} // namespace varnel::ui
