/*
 * Keeps a popup's advertisement buttons in step with readiness and marks its request as waiting
 * until the answer arrives.
 */
#include "game/ui/AdBtnPair.h"

#include "game/services/AdMgr.h"
#include "game/ui/WidgetFinder.h"
#include "engine/ui/Button.h"

void AdBtnPair::refresh() const {
    // Comparing addresses finds a button replaced or gone since the listener was built.
    if (!follow_ || followAd_ != ad.get() || followNoFill_ != noFill.get()) {
        followAd_ = ad.get();
        followNoFill_ = noFill.get();
        follow_ = std::make_shared<const std::function<void(bool)>>([ad = ad, noFill = noFill](bool ready) {
            WidgetFinder::show(noFill, !ready);
            WidgetFinder::show(ad, ready);
        });
    }
    AdMgr::Instance().isRewardedAdReady(follow_);
}

void AdBtnPair::ask(std::function<void(bool)> reBack, const std::string& scenePortal, const std::string& subPortal) {
    *waiting_ = true;
    AdMgr::Instance().ShowRewarded(
        [waiting = waiting_, reBack = std::move(reBack)](bool sucess) {
            *waiting = false;
            // The waiting flag is already clear here, so reBack may ask again.
            reBack(sucess);
        },
        scenePortal, subPortal);
}
