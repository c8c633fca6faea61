#pragma once
#include "game/core/SingleMono.h"
#include "game/duel/CtrMoveText.h"

#include <string>
#include <string_view>
#include <vector>

// The damage numbers that float up above the fighters' HP bars, one pool per fighter.
class MgrMoveText : public SingleMono<MgrMoveText> {
public:
    eng::Weak<CtrMoveText> playerPre;
    eng::Weak<CtrMoveText> EnemyPre;
    std::vector<eng::Weak<CtrMoveText>> playerTexts;
    std::vector<eng::Weak<CtrMoveText>> enemyTexts;

    void Init(std::function<void()> initComplete) override;
    // Shows `text` above the fighter 0.2 s from now, in step with its HP bar.
    void ShowPlayerText(std::string_view text);
    void ShowEnemyText(std::string_view text);

private:
    static CtrMoveText* makeTemplate(std::string_view path);
    static CtrMoveText* take(std::vector<eng::Weak<CtrMoveText>>& pool, const eng::Weak<CtrMoveText>& pre);
    void showWith(std::vector<eng::Weak<CtrMoveText>>& pool, const eng::Weak<CtrMoveText>& pre,
                  std::string_view text);
    eng::Routine show(eng::Weak<CtrMoveText> member, std::string text);
};
