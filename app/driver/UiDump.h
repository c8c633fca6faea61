#pragma once

// Dump fields of the screens around the duel: the scene, the camera anchor,
// the map, the loading panel, the HUD's texts and the open popups.
class DumpFields;

void registerUiDumpFields(DumpFields& fields);
