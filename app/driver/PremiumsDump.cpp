/*
 * Publishes the bonus star's state and the kind of the open bonus offer, both read from the live
 * managers at dump time. Either field is null while its manager does not exist.
 */
#include "app/driver/PremiumsDump.h"

#include "app/driver/DumpFields.h"
#include "game/economy/Premiums.h"
#include "game/economy/premiumsType.h"
#include "game/ui/MgrUI.h"
#include "game/ui/PopPremiums.h"
#include "engine/scene/GameObject.h"

using nlohmann::ordered_json;

namespace {

// The bonus offer's kind while its popup is open, shown or beneath another.
ordered_json openOffer() {
    if (!MgrUI::exists()) return nullptr;
    // The first matching popup in list order wins; a null entry fails the cast and is passed over.
    for (const auto& w : MgrUI::instance()->listCurPopup)
        if (const auto* p = dynamic_cast<const PopPremiums*>(w.get())) {
            const std::string_view name = premiumsTypeName(p->type);
            // A type without a name reads the same as no open offer.
            return name.empty() ? ordered_json(nullptr) : ordered_json(std::string(name));
        }
    return nullptr;
}

}  // namespace

void registerPremiumsDumpFields(DumpFields& fields) {
    fields.add("star", [] {
        if (!Premiums::exists()) return ordered_json(nullptr);
        const Premiums& p = *Premiums::instance();
        ordered_json j;
        j["shown"] = p.shown();
        j["timer"] = DumpFields::number(p.timer);
        return j;
    });
    fields.add("offer", [] { return openOffer(); });
}
