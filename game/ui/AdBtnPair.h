#pragma once
#include "game/core/MgrMsg.h"
#include "game/ui/WidgetFinder.h"
#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {
class Button;
}

// A popup's rewarded-advertisement button and its "noFill" twin in the same
// place: the twin shows while no advertisement is ready. Also keeps the
// popup's one advertisement request: while it waits for its answer the popup
// takes no other choice, so a reward can never be paid twice.
class AdBtnPair {
public:
    eng::Weak<eng::Button> ad;
    eng::Weak<eng::Button> noFill;

    // Finds the pair at `adPath` and `noFillPath` under the finder's root. While
    // `owner` lives, presses call `onAd` and `onNoFill` (none: the twin does
    // nothing) and every change of what advertisements are ready calls `onChange`.
    template <class T>
    using Handler = std::type_identity_t<void (T::*)()>;  // not deduced: a handler may be null
    template <class T>
    void wire(const WidgetFinder& f, std::string_view adPath, std::string_view noFillPath, T* owner, Handler<T> onAd,
              Handler<T> onNoFill, Handler<T> onChange) {
        ad = f.widget<eng::Button>(adPath);
        noFill = f.widget<eng::Button>(noFillPath);
        WidgetFinder::onClick(ad, owner, onAd);
        if (onNoFill) WidgetFinder::onClick(noFill, owner, onNoFill);
        MgrMsg::ADRewardedVideoAvailabilityChangedEvent.add(owner, onChange);
    }
    // Asks whether an advertisement is ready; the buttons follow the answer.
    void refresh() const;
    // Shows a rewarded advertisement; `reBack` hears the answer once.
    void ask(std::function<void(bool)> reBack, const std::string& scenePortal, const std::string& subPortal);
    // The same, the answer going to `onAnswer` on `owner` if it still lives.
    template <class T>
    void ask(T* owner, void (T::*onAnswer)(bool), const std::string& scenePortal, const std::string& subPortal) {
        ask(
            [self = eng::Weak<T>(owner), onAnswer](bool sucess) {
                if (T* t = self.get()) (t->*onAnswer)(sucess);
            },
            scenePortal, subPortal);
    }
    bool waiting() const { return *waiting_; }

private:
    std::shared_ptr<bool> waiting_ = std::make_shared<bool>(false);
    // What the buttons do with an answer, kept from one refresh to the next so
    // that asking again does not allocate; made again if the buttons change.
    mutable std::shared_ptr<const std::function<void(bool)>> follow_;
    mutable const eng::Button* followAd_ = nullptr;
    mutable const eng::Button* followNoFill_ = nullptr;
};
