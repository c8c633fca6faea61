#pragma once

// Registers the game's component types so that scene files can name them.
void registerGameComponents();
