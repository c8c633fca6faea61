/*
 * Loads a mesh's shape and look, and decides which colour and texture it shows. When material()
 * gives a material, that overrides the renderer's own colour and sprite.
 */
#include "engine/world/MeshRenderer.h"

#include "engine/scene/JsonRead.h"

namespace eng {

void MeshRenderer::load(const nlohmann::json& settings) {
    Component::load(settings);
    std::string kind;
    jsonread::text(settings, "primitive", kind);
    if (kind == "box") primitive_ = Primitive::Box;
    if (kind == "cylinder") primitive_ = Primitive::Cylinder;
    if (kind == "sphere") primitive_ = Primitive::Sphere;
    if (kind == "quad") primitive_ = Primitive::Quad;
    jsonread::color(settings, "color", color_);
    jsonread::text(settings, "sprite", sprite_);
    jsonread::vec3(settings, "offset", offset_);
    jsonread::vec3(settings, "size", size_);
    if (auto it = settings.find("materials"); it != settings.end() && it->is_array()) {
        // The array replaces the old list whole, so an empty one removes all materials.
        materials_.clear();
        for (const auto& m : *it) materials_.push_back(std::make_shared<const Material>(Material::fromJson(m)));
    }
}

Color MeshRenderer::displayColor() const {
    const Material* m = material();
    return m ? m->color : color_;
}

const std::string& MeshRenderer::displayTexture() const {
    const Material* m = material();
    // A material without a texture yields an empty path here, even when sprite_ is set.
    return m ? m->texture : sprite_;
}

}  // namespace eng
