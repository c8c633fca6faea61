#include "game/ui/AdBtnPair.h"

#include "game/services/AdMgr.h"
#include "game/ui/WidgetFinder.h"
#include "engine/ui/Button.h"

void AdBtnPair::Refresh() const {
    AdMgr::Instance().isRewardedAdReady([ad = ad, noFill = noFill](bool ready) {
        WidgetFinder::show(noFill, !ready);
        WidgetFinder::show(ad, ready);
    });
}

void AdBtnPair::Ask(std::function<void(bool)> reBack, const std::string& scenePortal,
                    const std::string& subPortal) {
    *waiting_ = true;
    AdMgr::Instance().ShowRewarded(
        [waiting = waiting_, reBack = std::move(reBack)](bool sucess) {
            *waiting = false;
            reBack(sucess);
        },
        scenePortal, subPortal);
}
