#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

// A callback run later from a queue (a tween's complete, kill or sequence
// callback; work posted to the main thread or to the advertising library's
// thread). Captures of up to kRoom bytes (a weak reference and a few numbers, a
// shared pointer, a std::function) live inside it whatever their kind, so
// handing one over allocates nothing; larger ones are kept on the heap. Move-only.
class InplaceCallback {
public:
    static constexpr std::size_t kRoom = 48;

    InplaceCallback() = default;
    InplaceCallback(std::nullptr_t) {}  // NOLINT: implicit, as for std::function
    template <class F, class Fn = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<Fn, InplaceCallback> && std::is_invocable_v<Fn&>>>
    InplaceCallback(F&& f) {  // NOLINT: implicit, so that a lambda can be passed as it is
        if constexpr (fitsInside<Fn>()) {
            ::new (static_cast<void*>(room_)) Fn(std::forward<F>(f));
            ops_ = &kInside<Fn>;
        } else {
            ::new (static_cast<void*>(room_)) Fn*(new Fn(std::forward<F>(f)));
            ops_ = &kOutside<Fn>;
        }
    }
    InplaceCallback(InplaceCallback&& o) noexcept { take(o); }
    InplaceCallback& operator=(InplaceCallback&& o) noexcept {
        if (this != &o) {
            reset();
            take(o);
        }
        return *this;
    }
    InplaceCallback& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    InplaceCallback(const InplaceCallback&) = delete;
    InplaceCallback& operator=(const InplaceCallback&) = delete;
    ~InplaceCallback() { reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() { ops_->call(room_); }

private:
    struct Ops {
        void (*call)(void* room);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
        void (*destroy)(void* room) noexcept;
    };

    template <class Fn>
    static constexpr bool fitsInside() {
        return sizeof(Fn) <= kRoom && alignof(Fn) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<Fn>;
    }
    template <class Fn>
    static constexpr Ops kInside{
        [](void* r) { (*static_cast<Fn*>(r))(); },
        [](void* from, void* to) noexcept {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        },
        [](void* r) noexcept { static_cast<Fn*>(r)->~Fn(); },
    };
    template <class Fn>
    static constexpr Ops kOutside{
        [](void* r) { (**static_cast<Fn**>(r))(); },
        [](void* from, void* to) noexcept { ::new (to) Fn*(*static_cast<Fn**>(from)); },
        [](void* r) noexcept { delete *static_cast<Fn**>(r); },
    };

    void take(InplaceCallback& o) noexcept {
        if (!o.ops_) return;
        o.ops_->move(o.room_, room_);
        ops_ = std::exchange(o.ops_, nullptr);
    }
    void reset() noexcept {
        if (ops_) std::exchange(ops_, nullptr)->destroy(room_);
    }

    alignas(std::max_align_t) unsigned char room_[kRoom];
    const Ops* ops_ = nullptr;
};

}  // namespace eng
