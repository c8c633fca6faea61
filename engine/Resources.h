#pragma once
#include <string>

namespace eng {

class Engine;

// Loads content by path (placeholder until the loader lands).
class Resources {
public:
    Resources(Engine& engine, std::string contentDir) : engine_(engine), dir_(std::move(contentDir)) {}

private:
    Engine& engine_;
    std::string dir_;
};

}  // namespace eng
