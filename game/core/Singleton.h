#pragma once
#include "game/core/TypeName.h"
#include "engine/Engine.h"

#include <stdexcept>

// Singleton base for plain objects: the first access of instance() makes one
// for the running engine.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& instance() { return eng::Engine::current().single<T>([] { return new T(); }); }

    // Empty here; runs from the constructor, so only this base version ever runs there.
    virtual void Init() {}

protected:
    Singleton() {
        if (eng::Engine::exists() && eng::Engine::current().findSingle<T>())
            throw std::logic_error("This " + TypeName<T>() + " Singleton is not null !");
        Singleton::Init();
    }
};
