/*
 * Shows floating numbers from two pools, one for each fighter. Init hides each scene template and
 * makes it the first member of its pool. A request takes a free member or a new copy, marks it
 * pending and starts a routine that waits, shows the text and refreshes its fade each frame until
 * the number is hidden.
 */
#include "game/duel/MgrMoveText.h"

#include "game/core/FindOrLog.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/Log.h"

void MgrMoveText::Init(std::function<void()> initComplete) {
    SingleBase::Init(std::move(initComplete));
    playerPre = makeTemplate("Root/Player/Canvas/hp/movetext");
    EnemyPre = makeTemplate("Root/Enemy/Canvas/hp/movetext");
    if (playerPre) playerTexts.push_back(playerPre);
    if (EnemyPre) enemyTexts.push_back(EnemyPre);
}

CtrMoveText* MgrMoveText::makeTemplate(std::string_view path) {
    eng::GameObject* go = FindOrLog::scene("MgrMoveText", path);
    if (!go) return nullptr;
    auto* t = go->addComponent<CtrMoveText>();
    t->Init();
    go->setActive(false);
    return t;
}

CtrMoveText* MgrMoveText::take(std::vector<eng::Weak<CtrMoveText>>& pool, const eng::Weak<CtrMoveText>& pre) {
    for (auto& w : pool)
        if (CtrMoveText* t = w.get(); t && t->isFree()) return t;
    CtrMoveText* original = pre.get();
    if (!original) return nullptr;
    // The copy goes under the template's own parent, so it floats over the same fighter's bar.
    eng::GameObject* copy = eng::Engine::current().instantiate(*original->gameObject(), original->gameObject()->parent());
    auto* t = copy->getComponent<CtrMoveText>();
    t->Init();
    copy->setActive(false);  // a copy of a number in flight would show at once
    pool.push_back(t);
    return t;
}

void MgrMoveText::showWith(std::vector<eng::Weak<CtrMoveText>>& pool, const eng::Weak<CtrMoveText>& pre,
                           std::string_view text) {
    CtrMoveText* member = take(pool, pre);
    if (!member) return;
    // Set before the routine's wait, during which the member is still inactive and would otherwise
    // look unused to a second request.
    member->pending = true;
    // The text is copied because the caller's characters may be gone when the routine resumes.
    startRoutine(show(member, std::string(text)));
}

void MgrMoveText::ShowPlayerText(std::string_view text) { showWith(playerTexts, playerPre, text); }

void MgrMoveText::ShowEnemyText(std::string_view text) { showWith(enemyTexts, EnemyPre, text); }

eng::Routine MgrMoveText::show(eng::Weak<CtrMoveText> member, std::string text) {
    co_await eng::WaitSeconds{0.2f};
    // Looked up again after each wait, as the number may have been destroyed meanwhile.
    CtrMoveText* t = member.get();
    if (!t) co_return;
    t->gameObject()->setActive(true);
    t->Show(text);
    // Until the rise ends and hides it, kept off the display's bars as it and the camera move.
    co_await eng::EndOfFrame{};
    while ((t = member.get()) && t->gameObject()->activeSelf()) {
        t->Fade();
        co_await eng::EndOfFrame{};
    }
}
