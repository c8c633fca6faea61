#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// The listeners of one widget event (a click, a value change). Listeners are
// attached by code at run time and belong to the widget they were attached
// to: a copy of the widget (Instantiate) starts with none.
template <class... Args>
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    void addListener(std::function<void(Args...)> fn) {
        listeners_.push_back(std::make_shared<const Listener>(std::move(fn)));
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Listeners added while this runs wait for the next invoke; one that clears
    // the list stops the rest.
    void invoke(Args... args) {
        size_t n = listeners_.size();
        for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
            auto fn = listeners_[i];  // the listener may clear the list under us; a shared copy costs no heap
            (*fn)(args...);
        }
    }

private:
    using Listener = std::function<void(Args...)>;
    std::vector<std::shared_ptr<const Listener>> listeners_;
};

}  // namespace eng
