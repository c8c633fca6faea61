#pragma once
#include <cstddef>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

// The rows of a collection popup: one `Row` component per row, in id order.
// A row is a component with `Init(int id)`; the list only builds and visits
// them, what a row shows is the row's own business.
template <class Row>
class RowList {
public:
    // A row on every child of `content`, the ids in child order.
    void adopt(eng::GameObject& content) {
        int id = 0;
        for (const auto& child : content.children()) add(*child, id++);
    }

    // `count` rows copied from `templ` under `content`; `place(row, id)` then
    // puts each where it belongs.
    template <class Place>
    void copy(const eng::GameObject& templ, eng::GameObject& content, int count, Place place) {
        for (int id = 0; id < count; ++id) {
            eng::GameObject* object = eng::Engine::current().instantiate(templ, &content);
            add(*object, id);
            place(*object, id);
        }
    }

    // `visit(row)` on every row still alive, in id order.
    template <class Visit>
    void each(Visit visit) const {
        for (const auto& w : rows_)
            if (Row* row = w.get()) visit(*row);
    }

    // The row of `id`; null past the end or once it is gone.
    Row* at(int id) const {
        return id >= 0 && static_cast<size_t>(id) < rows_.size() ? rows_[static_cast<size_t>(id)].get() : nullptr;
    }

    void clear() { rows_.clear(); }
    size_t size() const { return rows_.size(); }
    const eng::Weak<Row>& operator[](size_t i) const { return rows_[i]; }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

private:
    void add(eng::GameObject& object, int id) {
        auto* row = object.addComponent<Row>();
        row->Init(id);
        rows_.emplace_back(row);
    }

    std::vector<eng::Weak<Row>> rows_;
};
