#pragma once
#include "engine/Engine.h"

#include <algorithm>
#include <vector>

namespace eng {

// The components of one type in an engine, so that a query (a ray cast, a
// press) need not walk the whole scene. A component joins when it first wakes
// and leaves when it is freed; the list is in no particular order and holds
// inactive ones too, so queries check each one.
template <class T>
class ComponentList {
public:
    static ComponentList& of(Engine& engine) {
        return engine.single<ComponentList>([] { return new ComponentList; });
    }
    // Leaves the list of `engine`, if it has one.
    static void leave(Engine& engine, const T* c) {
        if (auto* list = engine.findSingle<ComponentList>()) std::erase(list->items_, c);
    }

    void join(T* c) { items_.push_back(c); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace eng
