#pragma once
#include "game/core/SingleMono.h"
#include "game/economy/ItemManager.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
struct Sprite;
}

// Deals out the opponents' names and flags, each drawn on its own.
class CtrFlags : public SingleMono<CtrFlags> {
public:
    ItemManager Names;
    std::vector<std::shared_ptr<const eng::Sprite>> flags;

    // Loads the name list "DataAssets/Item" and every picture in "Flags".
    void Init(std::function<void()> initComplete) override;

    // Empty when the list is empty.
    const std::string& RandomName() const;
    // The length of the longest name, so a label can keep room for any of them.
    size_t LongestName() const;
    // Null when there are no flags.
    std::shared_ptr<const eng::Sprite> RandomFlag() const;
};
