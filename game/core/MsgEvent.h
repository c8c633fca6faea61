#pragma once
#include "engine/Engine.h"
#include "engine/scene/Object.h"

#include <functional>
#include <type_traits>
#include <vector>

// One event of the hub: handlers run synchronously, in the order they were
// added; a handler added twice runs twice. Handlers live until the engine goes away.
template <class... Args>
class MsgEvent {
public:
    using Handler = std::function<void(Args...)>;

    void add(Handler h) {
        if (eng::Engine::exists()) eng::Engine::current().addResetHook(this, [this] { handlers_.clear(); });
        handlers_.push_back(std::move(h));
    }

    // `handler` runs on `owner` while it lives; once it is gone the handler does
    // nothing. An owner that is not a scene object is one of the engine's singles,
    // alive while the engine still holds it.
    template <class T>
    void add(T* owner, void (T::*handler)(Args...)) {
        if constexpr (std::is_base_of_v<eng::Object, T>) {
            add([self = eng::Weak<T>(owner), handler](Args... args) {
                if (T* t = self.get()) (t->*handler)(args...);
            });
        } else {
            add([owner, handler](Args... args) {
                if (eng::Engine::exists() && eng::Engine::current().findSingle<T>() == owner)
                    (owner->*handler)(args...);
            });
        }
    }

    // Handlers added while raising wait for the next raise.
    void raise(Args... args) {
        size_t n = handlers_.size();
        for (size_t i = 0; i < n && i < handlers_.size(); ++i) handlers_[i](args...);
    }

    size_t count() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};
