#pragma once

namespace eng {

// Registers the engine's own component types with the registry so that scene files can name them.
void registerEngineComponents();

}  // namespace eng
