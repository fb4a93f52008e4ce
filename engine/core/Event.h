#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventSlotsBase {
    virtual ~EventSlotsBase() = default;
    virtual void Disconnect(uint64_t id) = 0;
    virtual bool Has(uint64_t id) const = 0;
};
}  // namespace detail

// A handle to one subscription. Copyable; disconnecting any copy ends the subscription.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventSlotsBase> slots, uint64_t id)
        : slots_(std::move(slots)), id_(id) {}
    void Disconnect() {
        if (auto s = slots_.lock()) s->Disconnect(id_);
        slots_.reset();
    }
    bool Connected() const {
        auto s = slots_.lock();
        return s && s->Has(id_);
    }

private:
    std::weak_ptr<detail::EventSlotsBase> slots_;
    uint64_t id_ = 0;
};

// Disconnects in its destructor, so an object that dies is never called back.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}  // NOLINT: implicit by design
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.Disconnect();
            c_ = std::exchange(o.c_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { c_.Disconnect(); }
    void Disconnect() { c_.Disconnect(); }
    bool Connected() const { return c_.Connected(); }

private:
    Connection c_;
};

// Collects scoped connections of one owner.
class ConnectionBag {
public:
    void Add(Connection c) { list_.emplace_back(std::move(c)); }
    ConnectionBag& operator+=(Connection c) {
        Add(std::move(c));
        return *this;
    }
    void Clear() { list_.clear(); }

private:
    std::vector<ScopedConnection> list_;
};

// Synchronous multicast notification. Handlers added while it is raised are not called in that
// round; handlers removed while it is raised are not called any more. A round walks the list by
// index; removals during a round leave a tombstone that is swept when the outermost round ends,
// so raising copies nothing and a handler may remove itself or destroy the event.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : slots_(std::make_shared<Slots>()) {}
    // Within a round the handlers are only marked, so the round can finish safely.
    ~Event() { Clear(); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // The handle is the only way to end the subscription: dropping it leaks the handler.
    [[nodiscard]] Connection Connect(Handler handler) { return Add(std::move(handler), {}, false); }
    [[nodiscard]] Connection operator+=(Handler handler) { return Connect(std::move(handler)); }
    // A handler that lives as long as its owner (anything with an AliveToken(), such as a scene
    // object or a component): once the owner is gone it is never called and is dropped, so the
    // handle may be ignored.
    template <class Owner>
    Connection Connect(const Owner& owner, Handler handler) {
        return Add(std::move(handler), owner.AliveToken(), true);
    }

    void Invoke(Args... args) const {
        const std::shared_ptr<Slots> slots = slots_;  // outlives the event if a handler ends it
        const size_t end = slots->items.size();
        struct Round {
            Slots& slots;
            explicit Round(Slots& s) : slots(s) { ++slots.depth; }
            ~Round() {
                if (--slots.depth == 0) slots.Sweep();
            }
        } round(*slots);
        for (size_t i = 0; i < end; ++i) {
            Item& item = *slots->items[i];
            if (item.id == 0) continue;
            if (item.bound && item.owner.expired()) {
                slots->Disconnect(item.id);
                continue;
            }
            item.handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() {
        slots_->RemoveIf([](const Item&) { return true; });
    }
    size_t Count() const { return slots_->live; }
    bool Empty() const { return slots_->live == 0; }

private:
    struct Item {
        uint64_t id;  // 0: removed during a round
        Handler handler;
        std::weak_ptr<const void> owner;
        bool bound = false;
    };
    Connection Add(Handler handler, std::weak_ptr<const void> owner, bool bound) {
        uint64_t id = ++slots_->nextId;
        slots_->items.push_back(
            std::make_unique<Item>(Item{id, std::move(handler), std::move(owner), bound}));
        ++slots_->live;
        return Connection(slots_, id);
    }
    struct Slots : detail::EventSlotsBase {
        // Items live on the heap so a handler that connects more keeps its own in place.
        std::vector<std::unique_ptr<Item>> items;
        uint64_t nextId = 0;
        size_t live = 0;
        int depth = 0;
        bool tombstones = false;

        template <class Pred>
        void RemoveIf(Pred pred) {
            if (depth == 0) {
                live -= std::erase_if(items, [&](const auto& i) { return pred(*i); });
                return;
            }
            for (auto& i : items)
                if (i->id != 0 && pred(*i)) {
                    i->id = 0;
                    --live;
                    tombstones = true;
                }
        }
        void Sweep() {
            if (!tombstones) return;
            tombstones = false;
            std::erase_if(items, [](const auto& i) { return i->id == 0; });
        }
        void Disconnect(uint64_t id) override {
            if (id != 0) RemoveIf([id](const Item& i) { return i.id == id; });
        }
        bool Has(uint64_t id) const override {
            if (id == 0) return false;
            for (auto& i : items)
                if (i->id == id) return true;
            return false;
        }
    };
    std::shared_ptr<Slots> slots_;
};

}  // namespace engine
