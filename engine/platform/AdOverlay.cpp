/*
 * Shows an ad as a tree of ordinary UI objects under one root canvas, and takes it down again.
 * open builds the tree and hands the two callbacks to its buttons, setCountdown rewrites the
 * number, and close destroys the root. The close button only runs onClose; the overlay itself
 * stays until close, another open or the destructor.
 */
#include "engine/platform/AdOverlay.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::platform {
namespace {

// Above every canvas of the game.
constexpr int kSortOrder = 1000;

// Anchors and pivot share one point, so position is the offset between that point of the parent
// and the same point of this rect, and size is its plain size.
RectTransform* place(GameObject* obj, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* rt = obj->addComponent<RectTransform>();
    rt->setAnchorMin(anchor);
    rt->setAnchorMax(anchor);
    rt->setPivot(anchor);
    rt->setAnchoredPosition(position);
    rt->setSizeDelta(size);
    return rt;
}

// Anchors at opposite corners with a zero size delta stretch the text over its whole parent, which
// centres it there.
Text* label(Engine& engine, GameObject* parent, const char* name, std::string_view text, int fontSize) {
    GameObject* obj = engine.createObject(name, parent);
    auto* rt = obj->addComponent<RectTransform>();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    rt->setSizeDelta({0, 0});
    auto* t = obj->addComponent<Text>();
    t->setText(text);
    t->setFontSize(fontSize);
    t->setAlignment(TextAlign::Center);
    return t;
}

}  // namespace

AdOverlay::AdOverlay(Engine& engine) : engine_(engine) {}

AdOverlay::~AdOverlay() { close(); }

void AdOverlay::open(bool rewarded, std::function<void()> onClose, std::function<void()> onClick) {
    // root_ can track just one overlay, so an earlier one goes first or nothing could destroy it
    // later. Its onClose is not called.
    close();
    GameObject* root = engine_.createObject("AdOverlay");
    // An ad outlives a scene change under it.
    engine_.scene().markPersistent(root);
    root->addComponent<Canvas>()->setSortOrder(kSortOrder);

    // Takes every press, so nothing of the game below can be touched.
    GameObject* backdrop = engine_.createObject("Backdrop", root);
    auto* fill = backdrop->addComponent<RectTransform>();
    fill->setAnchorMin({0, 0});
    fill->setAnchorMax({1, 1});
    fill->setSizeDelta({0, 0});
    backdrop->addComponent<Image>()->setColor(Color::rgb8(12, 12, 20, 235));

    GameObject* ad = engine_.createObject("Ad", root);
    place(ad, {0.5f, 0.5f}, {0, 0}, {600, 820});
    ad->addComponent<Image>()->setColor(rewarded ? Color::rgb8(46, 108, 223) : Color::rgb8(217, 130, 43));
    ad->addComponent<Button>()->onClick().addListener(std::move(onClick));
    label(engine_, ad, "Title", rewarded ? "Rewarded ad" : "Ad", 56);

    GameObject* countdown = engine_.createObject("Countdown", root);
    place(countdown, {1, 1}, {-140, -40}, {90, 90});
    countdown_ = countdown->addComponent<Text>();
    countdown_->setFontSize(44);
    countdown_->setAlignment(TextAlign::Center);

    GameObject* closeButton = engine_.createObject("Close", root);
    // The button spans x from -130 to -30 off the right edge; the countdown ends at -140, leaving
    // a gap of 10.
    place(closeButton, {1, 1}, {-30, -30}, {100, 100});
    closeButton->addComponent<Image>()->setColor(Color::rgb8(90, 90, 96));
    closeButton->addComponent<Button>()->onClick().addListener(std::move(onClose));
    label(engine_, closeButton, "Label", "X", 48);

    root_ = root;
    // Forgets the number of an earlier overlay. If that one stopped at 5 and this one starts at 5,
    // setCountdown would otherwise skip the write and leave the new text blank.
    seconds_ = -1;
}

void AdOverlay::setCountdown(int seconds) {
    Text* text = countdown_.get();
    // Without an open overlay the number is not remembered either.
    if (seconds == seconds_ || !text) return;
    seconds_ = seconds;
    text->setText(std::to_string(seconds));
}

void AdOverlay::close() {
    if (GameObject* root = root_.get()) engine_.destroy(root);
    // Cleared handles make a repeated close, such as the destructor's, do nothing.
    root_ = nullptr;
    countdown_ = nullptr;
}

}  // namespace eng::platform
