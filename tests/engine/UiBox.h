#pragma once
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

// A new object under `parent` covering `r`, given in the parent's rect with y down from its top-left.
inline eng::GameObject* uiBox(eng::Engine& engine, const char* name, eng::Rect r, eng::GameObject* parent) {
    eng::GameObject* o = engine.createObject(name, parent);
    auto* rt = o->addComponent<eng::RectTransform>();
    rt->setAnchorMin({0, 1});
    rt->setAnchorMax({0, 1});
    rt->setPivot({0, 1});
    rt->setAnchoredPosition({r.x, -r.y});
    rt->setSizeDelta({r.width, r.height});
    return o;
}
