#pragma once
#include "game/core/TypeName.h"
#include "engine/Engine.h"

#include <memory>
#include <stdexcept>

// Singleton base for plain objects: the first access of instance() makes one.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& instance() {
        if (!_Instance) {
            auto made = std::make_unique<T>();
            _Instance = std::move(made);
            if (eng::Engine::exists())
                eng::Engine::current().addResetHook(&_Instance, [] { _Instance.reset(); });
        }
        return *_Instance;
    }

    // Empty here; runs from the constructor, so only this base version ever runs there.
    virtual void Init() {}

protected:
    Singleton() {
        if (_Instance) throw std::logic_error("This " + TypeName<T>() + " Singleton is not null !");
        Singleton::Init();
    }

private:
    static inline std::unique_ptr<T> _Instance;
};
