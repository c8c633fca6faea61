#pragma once

// The player's numbers in `dump` and the player's records in `record`.
class PlayerDump {
public:
    static void Register();
};
