#include "game/economy/CtrMap.h"

#include "engine/Log.h"
#include "engine/io/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/world/MeshRenderer.h"

void CtrMap::Init() {
    eng::GameObject* bg = gameObject()->find("City_background/BG");
    renderer = bg ? bg->getComponent<eng::MeshRenderer>() : nullptr;
    if (!renderer) eng::Log::errorf("CtrMap: no backdrop \"City_background/BG\" in {}", gameObject()->name());
}

void CtrMap::ChangeBG(const std::shared_ptr<const eng::Sprite>& texture) {
    if (eng::MeshRenderer* r = renderer.get()) r->setSprite(texture ? texture->name : std::string());
}
