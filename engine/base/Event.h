#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
struct EventCoreBase {
    virtual ~EventCoreBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
} // namespace detail

// A handler's place in an event. Dropping it (destruction or Reset) removes the
// handler; it is safe after the event itself is gone, and from inside the
// handler while the event is being raised.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCoreBase> core, std::uint64_t id)
        : _core(std::move(core))
        , _id(id)
    {
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : _core(std::move(other._core))
        , _id(other._id)
    {
        other._id = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _core = std::move(other._core);
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset()
    {
        if (auto core = _core.lock())
            core->Remove(_id);
        _core.reset();
        _id = 0;
    }

    // True while the handler is attached to a living event.
    bool Active() const { return _id != 0 && !_core.expired(); }

private:
    std::weak_ptr<detail::EventCoreBase> _core;
    std::uint64_t _id = 0;
};

// Holds any number of subscriptions and drops them together; components keep
// one and clear it when they are disabled.
class SubscriptionBag {
public:
    void Add(Subscription subscription) { _items.push_back(std::move(subscription)); }
    SubscriptionBag& operator+=(Subscription subscription)
    {
        Add(std::move(subscription));
        return *this;
    }
    void Clear() { _items.clear(); }
    bool Empty() const { return _items.empty(); }

private:
    std::vector<Subscription> _items;
};

// A multicast notification. Handlers run in subscription order. A handler added
// while the event is being raised first runs on the next raise; one removed
// while it is being raised is not called again, even in the current raise.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Copies start without handlers: a copied record must not call the
    // original's listeners.
    Event(const Event&) { }
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Subscription Subscribe(Handler handler)
    {
        Core& core = EnsureCore();
        const std::uint64_t id = ++core.nextId;
        core.slots.push_back(std::make_unique<Slot>(Slot{id, std::move(handler), false}));
        return Subscription(_core, id);
    }

    void Invoke(Args... args) const
    {
        if (!_core)
            return;
        std::shared_ptr<Core> core = _core; // keeps the handlers alive if the owner dies mid-raise
        const std::size_t count = core->slots.size();
        // Ends the raise also when a handler throws; otherwise removed slots
        // would never be erased again.
        struct Raise {
            Core& core;
            explicit Raise(Core& c)
                : core(c)
            {
                ++core.raising;
            }
            ~Raise()
            {
                --core.raising;
                core.Compact();
            }
        } raise(*core);
        for (std::size_t i = 0; i < count; ++i) {
            Slot* slot = core->slots[i].get();
            if (!slot->removed)
                slot->handler(args...);
        }
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    std::size_t Count() const
    {
        if (!_core)
            return 0;
        std::size_t n = 0;
        for (const auto& slot : _core->slots)
            n += slot->removed ? 0 : 1;
        return n;
    }

    void Clear()
    {
        if (!_core)
            return;
        for (auto& slot : _core->slots)
            slot->removed = true;
        _core->Compact();
    }

private:
    struct Slot {
        std::uint64_t id;
        Handler handler;
        bool removed;
    };

    struct Core final : detail::EventCoreBase {
        std::vector<std::unique_ptr<Slot>> slots;
        std::uint64_t nextId = 0;
        int raising = 0;

        void Remove(std::uint64_t id) override
        {
            for (auto& slot : slots) {
                if (slot->id == id)
                    slot->removed = true;
            }
            Compact();
        }

        // Slots are only erased when no raise is running, so a handler that
        // removes itself is never destroyed while it executes.
        void Compact()
        {
            if (raising > 0)
                return;
            std::erase_if(slots, [](const std::unique_ptr<Slot>& slot) { return slot->removed; });
        }
    };

    Core& EnsureCore()
    {
        if (!_core)
            _core = std::make_shared<Core>();
        return *_core;
    }

    std::shared_ptr<Core> _core;
};

} // namespace Engine
