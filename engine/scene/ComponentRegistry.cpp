/*
 * Keeps one process-wide table from type name to factory, which add fills and create reads to
 * build a component by name.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Component.h"

namespace eng {

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry r;
    return r;
}

// Adding a name again replaces its earlier factory.
void ComponentRegistry::add(std::string name, Factory f) { factories_[std::move(name)] = std::move(f); }

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

bool ComponentRegistry::has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

// The names come out sorted, as the map orders its keys.
std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, f] : factories_) out.push_back(n);
    return out;
}

}  // namespace eng
