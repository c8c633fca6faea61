#pragma once
#include <string_view>

namespace eng {
class GameObject;
}

// Looks a scene object up by path and writes one error line naming the looker
// when the scene lacks it ("MgrMap: no \"Root/plantRoot\" in the scene").
class FindOrLog {
public:
    // Under the running engine's scene roots.
    static eng::GameObject* scene(std::string_view owner, std::string_view path);
    // Under `root`; the line names the path from `root`'s own name.
    static eng::GameObject* under(eng::GameObject& root, std::string_view owner, std::string_view path);
};
