#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

// A piece of work handed to another queue (posted to the main thread, queued on
// the advertising library's thread): a move-only callable run once or more.
// Unlike std::function it keeps callables up to kRoom bytes in place whatever
// they capture (a shared pointer, a std::function), so posting them does not
// allocate; larger ones are kept on the heap.
class PostedTask {
public:
    static constexpr std::size_t kRoom = 48;

    PostedTask() = default;
    template <class F, class D = std::decay_t<F>>
        requires(!std::is_same_v<D, PostedTask> && std::is_invocable_v<D&>)
    PostedTask(F&& f) {  // NOLINT: implicit, as a std::function is
        if constexpr (sizeof(D) <= kRoom && alignof(D) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<D>) {
            new (room_) D(std::forward<F>(f));
            ops_ = &kInPlace<D>;
        } else {
            *reinterpret_cast<D**>(room_) = new D(std::forward<F>(f));
            ops_ = &kOnHeap<D>;
        }
    }
    PostedTask(PostedTask&& o) noexcept : ops_(o.ops_) {
        if (ops_) ops_->move(o.room_, room_);
        o.ops_ = nullptr;
    }
    PostedTask& operator=(PostedTask&& o) noexcept {
        if (this != &o) {
            reset();
            ops_ = o.ops_;
            if (ops_) ops_->move(o.room_, room_);
            o.ops_ = nullptr;
        }
        return *this;
    }
    PostedTask(const PostedTask&) = delete;
    PostedTask& operator=(const PostedTask&) = delete;
    ~PostedTask() { reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() { ops_->call(room_); }

private:
    struct Ops {
        void (*call)(void*);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
        void (*destroy)(void*) noexcept;
    };
    template <class D>
    static constexpr Ops kInPlace{
        [](void* p) { (*static_cast<D*>(p))(); },
        [](void* from, void* to) noexcept {
            new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* p) noexcept { static_cast<D*>(p)->~D(); }};
    template <class D>
    static constexpr Ops kOnHeap{
        [](void* p) { (**static_cast<D**>(p))(); },
        [](void* from, void* to) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* p) noexcept { delete *static_cast<D**>(p); }};

    void reset() noexcept {
        if (ops_) ops_->destroy(room_);
        ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char room_[kRoom];
    const Ops* ops_ = nullptr;
};

}  // namespace eng
