/*
 * Reports the tutorial guide as one dump field and lets a script tap where one of its pointers
 * points. Both look up the guide with CtrGuide::Up() at the time of the call and take the
 * fingertip from CtrGuide::TipOf(), so the tip in the dump is the point tappointer taps. The
 * guide's objects are held by weak references, which are resolved and tested at each use.
 */
#include "app/GuideDump.h"

#include "app/DumpFields.h"
#include "app/ScriptDriver.h"
#include "game/data/PlayerData.h"
#include "game/ui/CtrGuide.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using nlohmann::ordered_json;

namespace {

ordered_json point(eng::Vec2 p) { return ordered_json::array({DumpFields::number(p.x), DumpFields::number(p.y)}); }

// Where a target is on the canvas: a widget's rect, or a world object's screen point.
ordered_json targetArea(const eng::GameObject& target) {
    if (target.getComponent<eng::RectTransform>()) {
        const eng::Rect r = eng::RectTransform::rectOf(target);
        return ordered_json::array({DumpFields::number(r.x), DumpFields::number(r.y), DumpFields::number(r.width),
                                    DumpFields::number(r.height)});
    }
    return nullptr;
}

ordered_json pointer(const CtrGuide& g, const eng::Weak<eng::GameObject>& w, CtrGuide::Pointer p) {
    const eng::GameObject* go = w.get();
    // A pointer that is gone or not active is null as a whole, while a shown one without a target
    // keeps its tip and has null for "at" and "rect".
    if (!go || !go->activeInHierarchy()) return nullptr;
    ordered_json j;
    j["tip"] = point(CtrGuide::TipOf(*go));
    const eng::GameObject* target = g.AimOf(p);
    j["at"] = target ? ordered_json(target->path()) : ordered_json(nullptr);
    j["rect"] = target ? targetArea(*target) : ordered_json(nullptr);
    return j;
}

ordered_json guide() {
    ordered_json j;
    j["step"] = PlayerData::instance().GuideStep;
    const CtrGuide* g = CtrGuide::Up();
    // With no guide up the object holds the step alone, which a script can tell from a guide that
    // is up but shows nothing.
    if (!g) return j;
    const eng::GameObject* bubble = g->hintBg.get();
    const eng::Text* hint = g->hint.get();
    // The text counts only while its bubble is shown; what a hidden bubble still holds is reported
    // as null.
    j["hint"] = bubble && bubble->activeInHierarchy() && hint ? ordered_json(hint->text()) : ordered_json(nullptr);
    const eng::GameObject* mask = g->mask.get();
    j["mask"] = mask && mask->activeInHierarchy();
    j["point"] = pointer(*g, g->point, CtrGuide::Main);
    j["point_right"] = pointer(*g, g->point_right, CtrGuide::Right);
    j["point_premiums"] = pointer(*g, g->point_premiums, CtrGuide::Star);
    return j;
}

}  // namespace

void registerGuideDumpFields(DumpFields& fields) {
    fields.add("guide", [] { return guide(); });
}

void addGuideCommand(ScriptDriver& driver) {
    // The command keeps a reference to the driver, so it must not outlive it.
    driver.addCommand("tappointer", 1, "tappointer point|point_right|point_premiums",
                      [&driver](const std::vector<std::string>& a) -> std::string {
                          const CtrGuide* g = CtrGuide::Up();
                          if (!g) return "the tutorial is not up";
                          // These names are also the dump's keys, so a script can tap a pointer by
                          // the name it read there.
                          const std::pair<const char*, const eng::Weak<eng::GameObject>*> pointers[] = {
                              {"point", &g->point}, {"point_right", &g->point_right},
                              {"point_premiums", &g->point_premiums}};
                          for (auto [name, w] : pointers) {
                              // a[0] is a std::string, so this compares the text and not the
                              // addresses.
                              if (a[0] != name) continue;
                              const eng::GameObject* go = w->get();
                              if (!go || !go->activeInHierarchy()) return "the pointer " + a[0] + " is not shown";
                              return driver.tapAt(CtrGuide::TipOf(*go)) ? "" : "the game has quit";
                          }
                          return "no pointer is named " + a[0];
                      });
}
