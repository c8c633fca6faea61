#pragma once
#include <cstdint>
#include <string_view>

// The fighter states, shared by the player and the enemy.
enum class StateName : int32_t {
    idel = 0,
    att = 1,
    hurt = 2,
    died = 3,
    readyHurt = 4,
    KO = 5,
    Win = 6,
    stop = 7,
    attReady = 8,
};

// The member's name as written above ("idel", "readyHurt"...).
constexpr std::string_view StateNameText(StateName s) {
    switch (s) {
        case StateName::idel: return "idel";
        case StateName::att: return "att";
        case StateName::hurt: return "hurt";
        case StateName::died: return "died";
        case StateName::readyHurt: return "readyHurt";
        case StateName::KO: return "KO";
        case StateName::Win: return "Win";
        case StateName::stop: return "stop";
        case StateName::attReady: return "attReady";
    }
    return "";
}
