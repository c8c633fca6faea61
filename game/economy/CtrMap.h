#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>
#include <vector>

namespace eng {
class MeshRenderer;
struct Sprite;
}  // namespace eng

// One 3D map scene; shows the current city's backdrop on its "City_background/BG"
// and on the wings that carry the backdrop on to either side of it.
class CtrMap : public eng::ComponentOf<CtrMap> {
public:
    eng::Weak<eng::MeshRenderer> renderer;
    std::vector<eng::Weak<eng::MeshRenderer>> wings;

    std::string_view typeName() const override { return "CtrMap"; }
    void Init();
    void ChangeBG(const std::shared_ptr<const eng::Sprite>& texture);
};
