#pragma once
#include "engine/scene/Component.h"
#include "engine/world/Material.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

// A simple shape for the world renderer to draw on this object: a primitive
// placed at `offset` with extent `size` in the object's local space. Its look
// comes from the first material when one is set, else from its own colour and
// sprite. Swapping the material list changes the look (an opponent's hurt looks).
class MeshRenderer final : public ComponentOf<MeshRenderer> {
public:
    enum class Primitive { Box, Cylinder, Sphere, Quad };
    using MaterialList = std::vector<std::shared_ptr<const Material>>;

    std::string_view typeName() const override { return "MeshRenderer"; }
    void load(const nlohmann::json& settings) override;

    Primitive primitive() const { return primitive_; }
    void setPrimitive(Primitive p) { primitive_ = p; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Picture path for a textured quad; empty for a plain shape.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string path) { sprite_ = std::move(path); }
    Vec3 offset() const { return offset_; }
    void setOffset(Vec3 o) { offset_ = o; }
    Vec3 size() const { return size_; }
    void setSize(Vec3 s) { size_ = s; }

    const MaterialList& materials() const { return materials_; }
    // A copy goes into the list's own room: swapping looks allocates nothing.
    void setMaterials(const MaterialList& list) { materials_ = list; }
    void setMaterials(MaterialList&& list) { materials_ = std::move(list); }
    // The first material, or nullptr.
    const Material* material() const { return materials_.empty() ? nullptr : materials_.front().get(); }

    // What the renderer uses.
    Color displayColor() const;
    const std::string& displayTexture() const;

private:
    Primitive primitive_ = Primitive::Box;
    Color color_ = Color::white();
    std::string sprite_;
    Vec3 offset_{};
    Vec3 size_{1, 1, 1};
    MaterialList materials_;
};

}  // namespace eng
