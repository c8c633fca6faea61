/*
 * Adds two script commands that reach into the game's UI. Each closure waits for startup to finish
 * before it looks up the live UI object, and returns an empty string on success or the reason it
 * failed. The driver is captured by reference and itself stores the closure, so the reference must
 * stay valid as long as the command can run.
 */
#include "app/driver/GameCommands.h"

#include "app/driver/ScriptDriver.h"
#include "game/ui/CtrGuide.h"
#include "game/ui/MgrUI.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <utility>
#include <vector>

void addPopupCommand(ScriptDriver& driver) {
    driver.addCommand("popup", 2, "popup NAME open|close", [&driver](const std::vector<std::string>& a) -> std::string {
        // Both words are checked before the wait, so a misspelt popup line fails without running a
        // frame.
        if (a[1] != "open" && a[1] != "close") return "popup takes open or close, not " + a[1];
        if (MgrUI::PanelOf(a[0]).empty()) return "no popup is named " + a[0];
        if (!driver.waitForStart()) return "the game did not start";
        if (!MgrUI::exists() || !MgrUI::instance()->inited) return "the popup manager is not up yet";
        MgrUI::instance()->showPanel(a[0], a[1] == "open");
        return {};
    });
}

void addGuideCommand(ScriptDriver& driver) {
    driver.addCommand("tappointer", 1, "tappointer point|point_right|point_premiums",
                      [&driver](const std::vector<std::string>& a) -> std::string {
                          if (!driver.waitForStart()) return "the game did not start";
                          const CtrGuide* g = CtrGuide::Up();
                          if (!g) return "the tutorial is not up";
                          const std::pair<const char*, const eng::Weak<eng::GameObject>*> pointers[] = {
                              {"point", &g->point}, {"point_right", &g->point_right},
                              {"point_premiums", &g->point_premiums}};
                          // The name is matched only here, so a wrong one is reported only once
                          // the game has started and the tutorial is up.
                          for (auto [name, w] : pointers) {
                              if (a[0] != name) continue;
                              const eng::GameObject* go = w->get();
                              if (!go || !go->activeInHierarchy()) return "the pointer " + a[0] + " is not shown";
                              return driver.tapAt(CtrGuide::TipOf(*go)) ? "" : "the game has quit";
                          }
                          return "no pointer is named " + a[0];
                      });
}
