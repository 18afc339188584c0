#pragma once
// How a scope's value reaches the items below it, in constant work per item.
//
// A publisher item owns a ScopePublication. Every item that reads a kind of value, or lies between a
// reader and its publisher, gets one ScopeLink of that kind, made on first use and shared by all its
// readers. A link follows one source: the publication of the item above when that item publishes,
// else the link of the item above. So a link holds the same connections at any depth (its item's
// `parentChanged`, and a popup's), a change travels down the chain once, and a re-parent re-links
// one item.
//
// Nothing here calls into the item that owns it: a publication is a member of its publisher and
// drops its followers from its own destructor, and a link keeps a copy of the value. Readers below a
// publisher that is being destroyed fall back to the default value and never reach it.
//
// A new kind of value is a tag, `struct Tag { using Value = …; };` (compared with `==`, or with a
// static `same(a, b)` when the tag has one); see README.md for a whole scope.

#include "vexa_kit/theme/scope_tree.h"

#include <QHash>
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>
#include <QQuickItem>
#include <QVarLengthArray>
#include <functional>
#include <utility>

namespace varnel::vexa_kit {

class ScopeLinkBase;

// What a link can follow: a publication, or the link of the item above.
class ScopeSource {
public:
    ScopeSource() = default;
    ScopeSource(const ScopeSource&) = delete;
    ScopeSource& operator=(const ScopeSource&) = delete;

    bool hasFollowers() const { return live_ > 0; }

protected:
    // Followers fall back to the default value; none of them calls back.
    ~ScopeSource();
    // The value changed; `differs` is false when only the object holding an equal value did.
    void tellFollowers(bool differs = true);
    // Called when the first follower arrives.
    virtual void followed() {}

private:
    friend class ScopeLinkBase;
    void add(ScopeLinkBase* follower);
    void remove(ScopeLinkBase* follower);
    // Closes the gaps left by followers that went, once nobody is being told.
    void compact();

    // A follower knows its place in the list, and a follower that goes leaves a gap, so following
    // and leaving cost the same with a thousand followers as with one. Most sources are the links of
    // a list row's items with a follower or two, which the list holds in place.
    QVarLengthArray<ScopeLinkBase*, 2> followers_;
    qsizetype live_ = 0;
    int telling_ = 0;
    // Counts the changes told; a follower that saw the one before takes the next one on trust, with
    // no comparison of its own (every follower holds its source's value until told otherwise).
    quint64 version_ = 0;
    bool lastDiffers_ = true;
};

// Work that waits until the change being handed down has reached every follower. A publisher whose
// value is made of several inputs that one change moves together (the layer's text colour and icon
// colour both follow the theme) republishes through it, so the items below see one wave instead of
// one per input. Waiting publishers run outermost first, as an inner one merges the outer's value.
class ScopeWaveDeferral {
public:
    ScopeWaveDeferral(QQuickItem* owner, std::function<void()> run) : owner_(owner), run_(std::move(run)) {}
    ~ScopeWaveDeferral();
    ScopeWaveDeferral(const ScopeWaveDeferral&) = delete;
    ScopeWaveDeferral& operator=(const ScopeWaveDeferral&) = delete;

    // Runs at once when no change is being handed down, else once when it has been.
    void request();

private:
    friend class ScopeSource;
    static void runWaiting();

    QQuickItem* owner_;
    std::function<void()> run_;
    int depth_ = 0;
    bool waiting_ = false;
};

// What reads a link's value and is called by the link itself when the value changes, before
// `changed` is emitted: the kit's attached readers and resolved styles. A re-theme tells thousands
// of them, and a direct call spares each one the signal's connection lookup. A reader leaves its
// link when it is destroyed; a link that goes first clears the reader's hold on it.
class ScopeReader {
public:
    ScopeReader() = default;
    ScopeReader(const ScopeReader&) = delete;
    ScopeReader& operator=(const ScopeReader&) = delete;

protected:
    virtual ~ScopeReader();
    // Starts reading `link` (null: nothing); a reader reads one link.
    void readFrom(ScopeLinkBase* link);
    // The link read; null when none, or once it went.
    ScopeLinkBase* readLink() const { return readLink_; }
    // The link's value differs from the one before.
    virtual void scopeChanged() = 0;

private:
    friend class ScopeLinkBase;
    ScopeLinkBase* readLink_ = nullptr;
    // This reader's place in the link's list.
    qsizetype readSlot_ = -1;
};

// The untyped half of a link: which item it stands for and which source it follows.
class ScopeLinkBase : public QObject, public ScopeSource {
    Q_OBJECT

public:
    // The connections the link takes part in: its item's place, its source, its item's readers. The
    // same at any depth.
    int connectionCount() const;

signals:
    // The value differs from the one before.
    void changed();

protected:
    explicit ScopeLinkBase(QObject* subject);
    ~ScopeLinkBase() override;

    // Finds the source above the subject again and re-reads its value.
    void relink();
    // The source for the item above: its publication when it publishes, else its link; with the
    // address of the value it holds.
    virtual std::pair<ScopeSource*, const void*> sourceAt(QQuickItem* above) = 0;
    // Re-reads the value at `upstream` (null: the default); emits `changed` when it differs.
    virtual void take(const void* upstream) = 0;
    // Takes the value at `upstream`, known to be the next one of the source (`differs` as it told).
    virtual void takeNext(const void* upstream, bool differs) = 0;
    // Tells the readers, then emits `changed`.
    void tellReaders();
    void connectNotify(const QMetaMethod& signal) override;

private slots:
    void relinkSlot() { relink(); }

private:
    friend class ScopeSource;
    friend class ScopeReader;
    void upstreamChanged();
    void upstreamGone();
    void addReader(ScopeReader* reader);
    void removeReader(ScopeReader* reader);

    QObject* subject_;
    ScopeSource* upstream_ = nullptr;
    // This link's place in the list of `upstream_`.
    qsizetype slot_ = -1;
    // The last change of `upstream_` this link took.
    quint64 seen_ = 0;
    const void* upstreamValue_ = nullptr;
    QMetaObject::Connection itemWatch_;
    QMetaObject::Connection popupWatch_;
    // Readers told directly; a reader that goes while they are told leaves a gap. A link has one
    // reader or two, held in place.
    QVarLengthArray<ScopeReader*, 2> readers_;
    qsizetype liveReaders_ = 0;
    int tellingReaders_ = 0;
    // Set while readers are told, so that the telling learns when the link is destroyed under it.
    bool* goneWhileTelling_ = nullptr;
    // Whether anything ever connected to `changed`. Most links have only direct readers, and a
    // re-theme of a long list would otherwise emit to nobody once per link. It is never cleared: a
    // link emitting after its last receiver went is only the cost it had before.
    bool changedConnected_ = false;
};

namespace detail {

template <class Tag>
bool sameScopeValue(const typename Tag::Value& a, const typename Tag::Value& b)
{
    if constexpr (requires { Tag::same(a, b); })
        return Tag::same(a, b);
    else
        return a == b;
}

} // namespace detail

// The value a publisher hands down; a member of the publisher item.
template <class Tag>
class ScopePublication final : public ScopeSource {
public:
    using Value = typename Tag::Value;

    explicit ScopePublication(QQuickItem* owner, Value value = {}) : owner_(owner), value_(std::move(value))
    {
        owners().insert(owner_, this);
    }
    ~ScopePublication() { owners().remove(owner_); }

    // `callback` runs whenever the publication goes from no follower to one (a value that costs
    // work to keep current, such as a pulse, is kept current only while someone reads it).
    void whenFollowed(std::function<void()> callback) { whenFollowed_ = std::move(callback); }

    const Value& value() const { return value_; }
    // False, and nobody is told, when the value is the same as before.
    bool set(Value value)
    {
        if (detail::sameScopeValue<Tag>(value, value_))
            return false;
        value_ = std::move(value);
        tellFollowers(true);
        return true;
    }

    // The publication `item` owns, if any.
    static ScopePublication* of(const QQuickItem* item) { return item ? owners().value(item) : nullptr; }
    // The nearest publication above `subject`, for one-shot reads that follow nothing.
    static ScopePublication* nearest(QObject* subject)
    {
        return of(ScopeTree::nearest(subject, [](QQuickItem* at) { return of(at) != nullptr; }));
    }

private:
    static QHash<const QQuickItem*, ScopePublication*>& owners()
    {
        static QHash<const QQuickItem*, ScopePublication*> map;
        return map;
    }

    void followed() override
    {
        if (whenFollowed_)
            whenFollowed_();
    }

    const QQuickItem* owner_;
    Value value_;
    std::function<void()> whenFollowed_;
};

// The value in force at one item (or popup); see the top of this file.
template <class Tag>
class ScopeLink final : public ScopeLinkBase {
public:
    using Value = typename Tag::Value;

    const Value& value() const { return value_; }

    // The link of `subject`, made on first use and deleted with it. An object without a place of its
    // own (an animation) reads what the item it is declared in reads. Null for an object in no item.
    static ScopeLink* at(QObject* subject)
    {
        if (subject && !ScopeTree::isPlaced(subject))
            subject = ScopeTree::owningItem(subject);
        if (!subject)
            return nullptr;
        if (ScopeLink* link = links().value(subject))
            return link;
        auto* link = new ScopeLink(subject);
        links().insert(subject, link);
        link->relink();
        return link;
    }
    // The link of `subject` if it has one already.
    static ScopeLink* existing(const QObject* subject) { return links().value(subject); }

private:
    explicit ScopeLink(QObject* subject) : ScopeLinkBase(subject), subject_(subject) {}
    ~ScopeLink() override { links().remove(subject_); }

    std::pair<ScopeSource*, const void*> sourceAt(QQuickItem* above) override
    {
        if (auto* publication = ScopePublication<Tag>::of(above))
            return {publication, &publication->value()};
        ScopeLink* link = at(above);
        return {link, &link->value_};
    }

    void take(const void* upstream) override
    {
        static const Value none{};
        const Value& value = upstream ? *static_cast<const Value*>(upstream) : none;
        if (value == value_)
            return;
        // An equal value held by another object (an equal theme of another scope) is taken silently,
        // so nobody keeps an object its scope may delete.
        bool differs = true;
        if constexpr (requires { Tag::same(value, value_); })
            differs = !Tag::same(value, value_);
        value_ = value;
        tellFollowers(differs);
        if (differs)
            tellReaders();
    }

    void takeNext(const void* upstream, bool differs) override
    {
        value_ = *static_cast<const Value*>(upstream);
        tellFollowers(differs);
        if (differs)
            tellReaders();
    }

    static QHash<const QObject*, ScopeLink*>& links()
    {
        static QHash<const QObject*, ScopeLink*> map;
        return map;
    }

    const QObject* subject_;
    Value value_{};
};

// A reader of one kind of value. It reaches its link through the hold the link clears when it goes,
// instead of a guarded pointer of its own: a list's rows each hold a few readers, and a guarded
// pointer costs each link a tracking block.
template <class Tag>
class ScopeReaderOf : public ScopeReader {
protected:
    ScopeLink<Tag>* link() const { return static_cast<ScopeLink<Tag>*>(readLink()); }
    // Starts reading the link of `subject`; true when it has one.
    bool readAt(QObject* subject)
    {
        readFrom(ScopeLink<Tag>::at(subject));
        return link() != nullptr;
    }
};

} // namespace varnel::vexa_kit
