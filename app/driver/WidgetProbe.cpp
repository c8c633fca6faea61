/*
 * Copies the state of scene objects into JSON and changes none of them. describe() reports one
 * object in detail, while tree() recurses through its descendants. Both take the words from
 * text(), so they agree on what an object shows.
 */
#include "app/driver/WidgetProbe.h"

#include "app/driver/DumpFields.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using nlohmann::ordered_json;

std::optional<std::string> WidgetProbe::text(const eng::GameObject& obj) {
    if (auto* t = obj.getComponent<eng::Text>()) return t->text();
    if (auto* field = obj.getComponent<eng::InputField>()) return field->text();
    return std::nullopt;
}

ordered_json WidgetProbe::describe(const eng::GameObject& obj, const std::string& path) {
    ordered_json j;
    j["path"] = path;
    j["active"] = obj.activeInHierarchy();
    auto t = text(obj);
    // An empty text stays an empty string here, distinct from null for an object without text.
    j["text"] = t ? ordered_json(*t) : ordered_json(nullptr);
    auto* image = obj.getComponent<eng::Image>();
    j["fill"] = image ? DumpFields::number(image->fillAmount()) : ordered_json(nullptr);
    auto* widget = obj.getComponent<eng::Selectable>();
    j["interactable"] = widget ? ordered_json(widget->interactable()) : ordered_json(nullptr);
    auto* toggle = obj.getComponent<eng::Toggle>();
    j["on"] = toggle ? ordered_json(toggle->isOn()) : ordered_json(nullptr);
    return j;
}

ordered_json WidgetProbe::tree(const eng::GameObject& obj) {
    ordered_json j;
    j["name"] = obj.name();
    j["active"] = obj.activeSelf();
    // Unlike in describe(), the key is left out when there is no text, which keeps large trees
    // short.
    if (auto t = text(obj)) j["text"] = *t;
    if (obj.childCount() > 0) {
        ordered_json kids = ordered_json::array();
        // Children already marked for destruction are skipped with their subtrees. If all of them
        // are, "children" is an empty array; an object with no children has no such key.
        for (auto& ch : obj.children())
            if (!ch->destroying()) kids.push_back(tree(*ch));
        j["children"] = std::move(kids);
    }
    return j;
}

ordered_json WidgetProbe::roots(const std::vector<std::unique_ptr<eng::GameObject>>& roots) {
    ordered_json list = ordered_json::array();
    for (auto& root : roots) {
        if (root->destroying()) continue;
        ordered_json r;
        r["name"] = root->name();
        r["active"] = root->activeSelf();
        list.push_back(std::move(r));
    }
    ordered_json j;
    j["roots"] = std::move(list);
    return j;
}
