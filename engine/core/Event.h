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
// round; handlers removed while it is raised are not called any more.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : slots_(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Connect(Handler handler) {
        uint64_t id = ++slots_->nextId;
        slots_->items.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return Connection(slots_, id);
    }
    Connection operator+=(Handler handler) { return Connect(std::move(handler)); }

    void Invoke(Args... args) const {
        auto snapshot = slots_->items;
        for (auto& item : snapshot) {
            if (slots_->Has(item.id)) (*item.handler)(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() { slots_->items.clear(); }
    size_t Count() const { return slots_->items.size(); }
    bool Empty() const { return slots_->items.empty(); }

private:
    struct Item {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct Slots : detail::EventSlotsBase {
        std::vector<Item> items;
        uint64_t nextId = 0;
        void Disconnect(uint64_t id) override {
            std::erase_if(items, [id](const Item& i) { return i.id == id; });
        }
        bool Has(uint64_t id) const override {
            for (auto& i : items)
                if (i.id == id) return true;
            return false;
        }
    };
    std::shared_ptr<Slots> slots_;
};

}  // namespace engine
