#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class GameObject;
}

// Reads what the UI widgets on an object show, for the script driver.
class WidgetProbe {
public:
    // {"path","active","text","fill","interactable","on"}, null where the object has no such widget.
    static nlohmann::ordered_json describe(const eng::GameObject& obj, const std::string& path);
    // The subtree: names, own active flags, texts.
    static nlohmann::ordered_json tree(const eng::GameObject& obj);
    // {"roots":[{"name","active"}...]}: where paths start.
    static nlohmann::ordered_json roots(const std::vector<std::unique_ptr<eng::GameObject>>& roots);
    // The text the object shows: its Text, else its input field's text.
    static std::optional<std::string> text(const eng::GameObject& obj);
};
