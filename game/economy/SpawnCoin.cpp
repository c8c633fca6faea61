/*
 * Flies a set of coin images in two tweened legs. Init caches the coins, their rest positions and
 * the out points, and must run before Show, which resets the counters and launches the coins. The
 * end of StartFlay's tween leads to FlayEndPos, and the end of that one to arrived, which counts
 * landings in index and closes the burst when the count reaches the number of coins.
 */
#include "game/economy/SpawnCoin.h"

#include "engine/scene/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace {

// Parents come before their children, so the first entry is the list object itself; Init starts
// reading positions at 1 to leave it out.
void collect(eng::GameObject* at, std::vector<eng::Weak<eng::GameObject>>& out) {
    out.emplace_back(at);
    for (auto& ch : at->children()) collect(ch.get(), out);
}

}  // namespace

void SpawnCoin::Init() {
    coinsImg.clear();
    initV3.clear();
    outTf.clear();
    outV3s.clear();
    eng::GameObject* holder = gameObject()->find("SpawnCoin");
    if (!holder) {
        eng::Log::errorf("SpawnCoin: no child \"SpawnCoin\" under {}", gameObject()->path());
        return;
    }
    std::vector<eng::Image*> images;
    holder->getComponentsInChildren<eng::Image>(images, true);
    for (eng::Image* img : images) {
        coinsImg.emplace_back(img);
        initV3.push_back(img->transform().localPosition());
    }
    if (eng::GameObject* list = holder->find("OutPoslist")) collect(list, outTf);
    for (size_t i = 1; i < outTf.size(); ++i) outV3s.push_back(outTf[i]->transform().localPosition());
}

void SpawnCoin::Show(eng::Vec3 startPosTmp, eng::Vec3 endPosTmp, std::function<void()> everyOneEndBack,
                     std::function<void()> flyEndBackTmp) {
    index = 0;
    endFlyIndex = 0;
    everyOneBack = std::move(everyOneEndBack);
    flyEndBack = std::move(flyEndBackTmp);
    transform().setLocalPosition(startPosTmp);
    endPos = endPosTmp;
    // arrived leaves coins inactive at the end point, so a repeated burst has to bring them back
    // first.
    for (size_t i = 0; i < coinsImg.size(); ++i) {
        if (eng::Image* img = coinsImg[i].get()) {
            img->gameObject()->setActive(true);
            img->transform().setLocalPosition(initV3[i]);
        }
    }
    gameObject()->setActive(true);
    for (size_t i = 0; i < coinsImg.size(); ++i) {
        eng::Image* img = coinsImg[i].get();
        if (!img) continue;
        // Fewer out points than coins: the extra coins leave from where they stand.
        StartFlay(img->gameObject(), i < outV3s.size() ? outV3s[i] : initV3[i]);
    }
}

void SpawnCoin::StartFlay(eng::GameObject* tf, eng::Vec3 pos) {
    eng::Weak<eng::GameObject> coin(tf);
    eng::Weak<SpawnCoin> self(this);
    eng::Tweens::moveLocal(tf, pos, 0.2f)
        .setEase(eng::Ease::OutQuad)
        .setUnscaled()
        .setAutoKill(true)
        .onKill([self, coin] {
            // The weak handles keep a late kill from reaching a destroyed burst or coin.
            if (SpawnCoin* s = self.get(); s && coin) s->FlayEndPos(coin.get());
        });
}

void SpawnCoin::FlayEndPos(eng::GameObject* tf) {
    eng::Weak<eng::GameObject> coin(tf);
    eng::Weak<SpawnCoin> self(this);
    // The delay uses endFlyIndex before it is raised: the first coin waits 0 s, the sixth 0.1 s.
    eng::Tweens::moveLocal(tf, endPos, 1.0f)
        .setEase(eng::Ease::InCubic)
        .setUnscaled()
        .setAutoKill(true)
        .setDelay(static_cast<float>(endFlyIndex) * 0.02f)
        .onKill([self, coin] {
            // A coin destroyed on this leg still counts as landed, or the total would not be
            // reached.
            if (SpawnCoin* s = self.get()) s->arrived(coin.get());
        });
    ++endFlyIndex;
}

void SpawnCoin::arrived(eng::GameObject* tf) {
    if (tf) tf->setActive(false);
    ++index;
    if (everyOneBack) everyOneBack();
    if (index == static_cast<int>(coinsImg.size())) {
        if (flyEndBack) flyEndBack();
        gameObject()->setActive(false);
    }
}
