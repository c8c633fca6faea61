#include "game/ui/MainUI.h"

#include "game/core/MgrMsg.h"
#include "game/data/NumberText.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/GameCtr.h"
#include "game/duel/MgrEnemy.h"
#include "game/economy/CupTour.h"
#include "game/economy/MgrMap.h"
#include "game/services/AdMgr.h"
#include "game/services/AnalyticsMgr.h"
#include "game/ui/CtrGuide.h"
#include "game/ui/MgrUI.h"
#include "game/ui/PopFans.h"
#include "game/ui/PopMap.h"
#include "game/ui/PopSkin.h"
#include "game/ui/PopLevelUp.h"
#include "game/ui/PopRebirth.h"
#include "game/ui/PopSetting.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// The bar of an upgrade button fills over 25 levels, then starts again.
constexpr int kFillLevels = 25;
constexpr float kFillStep = 0.04f;

PlayerManager& pm() { return PlayerManager::instance(); }

void setText(const eng::Weak<eng::Text>& t, std::string_view s) {
    if (eng::Text* text = t.get()) text->setText(s);
}

void setFill(const eng::Weak<eng::Image>& i, float amount) {
    if (eng::Image* image = i.get()) image->setFillAmount(amount);
}

template <class W>
void setActive(const eng::Weak<W>& w, bool on) {
    if (W* x = w.get()) x->gameObject()->setActive(on);
}

void setActive(const eng::Weak<eng::GameObject>& w, bool on) {
    if (eng::GameObject* go = w.get()) go->setActive(on);
}

const std::string& textOf(const eng::Weak<eng::Text>& t) {
    static const std::string none;
    return t ? t->text() : none;
}

// Widgets are looked up once, under the HUD's own object.
class Finder {
public:
    explicit Finder(eng::GameObject& root) : root_(root) {}

    eng::GameObject* object(std::string_view path) const {
        eng::GameObject* go = root_.find(path);
        if (!go) eng::Log::error("MainUI: no \"" + root_.name() + "/" + std::string(path) + "\" in the scene");
        return go;
    }
    template <class W>
    W* widget(std::string_view path) const {
        eng::GameObject* go = object(path);
        W* w = go ? go->getComponent<W>() : nullptr;
        if (go && !w) eng::Log::error("MainUI: \"" + std::string(path) + "\" has no widget of the kind looked for");
        return w;
    }
    MainUI::AtrTexts atr(const std::string& at) const {
        return {widget<eng::Text>(at + "/level"), widget<eng::Text>(at + "/content"),
                widget<eng::Text>(at + "/augmenter"), widget<eng::Text>(at + "/price"),
                widget<eng::Image>(at + "/levelFill/Fill")};
    }
    MainUI::AtrButton button(const std::string& name) const {
        const std::string at = "Bottom/" + name;
        return {widget<eng::Button>(at), atr(at), object(at + "_gray"), atr(at + "_gray")};
    }

private:
    eng::GameObject& root_;
};

void mirror(const eng::Weak<eng::Text>& from, const eng::Weak<eng::Text>& to) { setText(to, textOf(from)); }

}  // namespace

void MainUI::Init() {
    _instance = this;
    FindWidgets();
    AttachHandlers();
    RefreshProgress();
    setText(diamond, NumberText::Count(pm().Money_Diamond()));
    Subscribe();
    UpdateLevelUpUI();
    UpdateUI();
    if (BossOnDesk()) {
        // A game left during a boss fight starts in it: the opponent placed at start-up is the boss.
        if (!BossTitle || !BossTitle->activeSelf()) EnterBoss(false);
    } else if (!pm().Boss().firstEnter && pm().isboss()) {
        showBossBtn(true);
        ShowBossTitle(false);
    }
    AdMgr::Instance().ShowBanner();
}

void MainUI::FindWidgets() {
    const Finder f(*gameObject());
    TopUI = f.object("Top");
    bottomUI = f.object("Bottom");
    title = f.object("Top/title");
    BossTitle = f.object("Top/title_boss");
    coin = f.widget<eng::Text>("Top/Coin_Btn/Text");
    diamond = f.widget<eng::Text>("Top/Diamond_Btn/Text");
    killCount = f.widget<eng::Text>("Top/title/killCountBg/killCount");
    killFill = f.widget<eng::Image>("Top/title/killCountBg/killFill");
    cup = f.widget<eng::Text>("Top/title/cup");
    curcuplevel = f.widget<eng::Text>("Top/title/cuplevel");
    nexcuplevel = f.widget<eng::Text>("Top/title/cuplevelnex");
    cup_boss = f.widget<eng::Text>("Top/title_boss/cup");
    curcuplevel_boss = f.widget<eng::Text>("Top/title_boss/cuplevelnex");
    level = f.widget<eng::Text>("Top/fillBg/level");
    fill_level = f.widget<eng::Image>("Top/fillBg/fill");
    levelUpFillBG = f.widget<eng::Image>("Top/fillBg");
    BossBtn = f.widget<eng::Button>("Top/title/BossBtn");
    levelUpBtn = f.widget<eng::Button>("Top/LevelUp_Btn");
    SettingBtn = f.widget<eng::Button>("Top/Setting_Btn");
    skinBtn = f.widget<eng::Button>("Top/skinBtn");
    fansBtn = f.widget<eng::Button>("Top/fansBtn");
    RebirthBtn = f.widget<eng::Button>("Top/RebirthBtn");
    MapBtn = f.widget<eng::Button>("Top/MapBtn");
    hp = f.button("HP_Btn");
    Atk = f.button("ATK_Btn");
    ctr = f.button("CTR_Btn");
    ctr_dmg = f.button("CTR_DMG_Btn");
}

void MainUI::AttachHandlers() {
    const std::pair<eng::Weak<eng::Button>*, void (MainUI::*)()> handlers[] = {
        {&hp.btn, &MainUI::OnHP_BtnClick},         {&Atk.btn, &MainUI::OnATK_BtnClick},
        {&ctr.btn, &MainUI::OnCTR_BtnClick},       {&ctr_dmg.btn, &MainUI::OnCTR_DMG_BtnClick},
        {&levelUpBtn, &MainUI::OnlevelUpBtnClick}, {&BossBtn, &MainUI::OnBossBtnClick},
        {&SettingBtn, &MainUI::OnSettingBtnClick}, {&fansBtn, &MainUI::OnfansBtnClick},
        {&skinBtn, &MainUI::OnskinBtnClick},       {&RebirthBtn, &MainUI::OnRebirthBtnClick},
        {&MapBtn, &MainUI::OnMapBtnClick}};
    eng::Weak<MainUI> self(this);
    for (auto [button, handler] : handlers)
        if (eng::Button* b = button->get())
            b->onClick().addListener([self, handler = handler] {
                if (MainUI* ui = self.get()) (ui->*handler)();
            });
}

void MainUI::Subscribe() {
    eng::Weak<MainUI> self(this);
    MgrMsg::ChangeCoin.add([self](const BigInt& c, bool add) {
        if (MainUI* ui = self.get()) ui->UpdateCoin(c, add);
    });
    MgrMsg::ChangeKillCount_Boss.add([self] {
        if (MainUI* ui = self.get()) ui->UpdateKillCount();
    });
    MgrMsg::ChangeKillCount_Boss.add([self] {
        if (MainUI* ui = self.get()) ui->UpdateTitle();
    });
    MgrMsg::CreatBoss.add([self] {
        if (MainUI* ui = self.get()) ui->UpdateKillCount();
    });
    MgrMsg::ChangeCoin.add([self](const BigInt& c, bool add) {
        if (MainUI* ui = self.get()) ui->UpdateUI(c, add);
    });
    MgrMsg::ChangeDiamond.add([self](int d, bool add) {
        if (MainUI* ui = self.get()) ui->UpdateDiamond(d, add);
    });
    MgrMsg::ChangeKillCount.add([self] {
        if (MainUI* ui = self.get()) ui->UpdateLevelUpUI();
    });
    MgrMsg::UpdataUI.add([self] {
        if (MainUI* ui = self.get()) ui->UpdateAtrUI();
    });
}

void MainUI::ShowUI(bool show) {
    setActive(TopUI, show);
    setActive(bottomUI, show);
}

void MainUI::ShowAtr(AtrButton& b, const AtrTexts::Line& line) {
    b.shownLevel = line.level;
    b.texts.Show(line);
    setFill(b.texts.fill, static_cast<float>(line.level % kFillLevels) * kFillStep);
    mirror(b.texts.level, b.gray_texts.level);
    mirror(b.texts.content, b.gray_texts.content);
    mirror(b.texts.price, b.gray_texts.price);
    mirror(b.texts.adaugmenter, b.gray_texts.adaugmenter);
    if (eng::Image* f = b.texts.fill.get()) setFill(b.gray_texts.fill, f->fillAmount());
}

void MainUI::update() {
    if (hp.shownLevel != pm().HP().level) ChangeHpBtnUI();
    if (Atk.shownLevel != pm().ATK().level) ChangeATKBtnUI();
    if (ctr.shownLevel != pm().CTR().level) ChangeCTRBtnUI();
    if (ctr_dmg.shownLevel != pm().CTR_DMG().level) ChangeCTR_DMGBtnUI();
}

void MainUI::ChangeHpBtnUI() { ShowAtr(hp, AtrTexts::Line::Of(pm().HP())); }

void MainUI::ChangeATKBtnUI() { ShowAtr(Atk, AtrTexts::Line::Of(pm().ATK(), pm().PlayerAtk())); }

void MainUI::ChangeCTRBtnUI() { ShowAtr(ctr, AtrTexts::Line::Of(pm().CTR())); }

void MainUI::ChangeCTR_DMGBtnUI() { ShowAtr(ctr_dmg, AtrTexts::Line::Of(pm().CTR_DMG())); }

void MainUI::UpdateUI() {
    const BigInt& coins = pm().Money_Coin();
    setActive(hp.gray, coins < pm().HP().price);
    setActive(Atk.gray, coins < pm().ATK().price);
    setActive(ctr.gray, coins < pm().CTR().price);
    setActive(ctr_dmg.gray, coins < pm().CTR_DMG().price);
}

void MainUI::UpdateUI(const BigInt& /*coin*/, bool /*add*/) { UpdateUI(); }

void MainUI::UpdateAtrUI() {
    setText(Atk.texts.content, pm().PlayerAtk().ToString());
    mirror(Atk.texts.content, Atk.gray_texts.content);
}

void MainUI::UpdateCoin(const BigInt& /*coin*/, bool /*add*/) { setText(coin, pm().Money_Coin().ToString()); }

void MainUI::UpdateDiamond(int /*diamond*/, bool /*add*/) { setText(diamond, NumberText::Count(pm().Money_Diamond())); }

void MainUI::UpdateLevelUpUI() {
    setText(level, "LV " + std::to_string(pm().level()));
    const float fill = std::clamp(pm().GetLevelUpFill(), 0.0f, 1.0f);
    setFill(fill_level, fill);
    setActive(levelUpFillBG, fill != 1.0f);
}

void MainUI::UpdateKillCount() {
    // Read as the record's whole numbers: as floats, counts past 2^24 would meet their target early.
    const int k = PlayerData::instance().CurKillCount_boss;
    const int t = PlayerData::instance().killCount_levelUp_boss;
    if (k != t) {
        showBossBtn(false);
        ShowBossTitle(false);
        setText(killCount, std::to_string(k) + "/" + std::to_string(t));
        setFill(killFill, t != 0 ? static_cast<float>(static_cast<double>(k) / t) : 0.0f);
    } else if (pm().Boss().firstEnter) {
        EnterBoss(false);
    } else {
        // The boss already met and not beaten: the counter says so, after a restart too.
        ShowBossCounter();
    }
}

void MainUI::ShowBossCounter() {
    setText(killCount, "BOSS");
    setFill(killFill, 1);
}

void MainUI::UpdateTitle() {
    const CupTour tour = CupTour::Of(pm().level_boss());
    tour.cupTitle(cupText_);
    setText(cup, cupText_);
    setText(cup_boss, cupText_);
    setText(curcuplevel, tour.stageName());
    setText(curcuplevel_boss, tour.stageName());
    setText(nexcuplevel, tour.nextStageName());
}

void MainUI::ShowBossTitle(bool boss) {
    setActive(BossTitle, boss);
    setActive(title, !boss);
}

void MainUI::showBossBtn(bool show) { setActive(BossBtn, show); }

bool MainUI::BossOnDesk() {
    MgrEnemy* enemies = MgrEnemy::instance();
    const CtrEnemyNew* enemy = enemies ? enemies->curEnemy.get() : nullptr;
    return enemy && enemy->isBoss;
}

void MainUI::EnterBoss(bool replaceEnemy) {
    loadingText_.assign(textOf(curcuplevel_boss));
    loadingText_ += '\n';
    loadingText_ += textOf(cup_boss);
    MgrUI::instance()->ShowLoading(loadingText_);
    GameCtr::instance()->EnterBoss();
    MgrMap::instance()->EnterBoss();
    ShowBossTitle(true);
    ShowBossCounter();
    if (!replaceEnemy) return;
    if (MgrEnemy* enemies = MgrEnemy::instance()) enemies->EnterBoss();
}

void MainUI::ExitBoss() {
    MgrMap::instance()->ExitBoss();
    showBossBtn(true);
    ShowBossTitle(false);
    if (MgrEnemy* enemies = MgrEnemy::instance()) enemies->ExitBoss();
}

// The upgrade buttons, kill count, title and coin total, all read from the player's data.
void MainUI::RefreshProgress() {
    ChangeCTR_DMGBtnUI();
    ChangeCTRBtnUI();
    ChangeATKBtnUI();
    ChangeHpBtnUI();
    UpdateKillCount();
    UpdateTitle();
    setText(coin, pm().Money_Coin().ToString());
}

void MainUI::Rebirth() {
    RefreshProgress();
    UpdateLevelUpUI();
    UpdateUI();
}

void MainUI::Upgrade(void (*buy)(), void (MainUI::*refresh)(), int (*levelAfter)(), const char* kind) {
    buy();
    (this->*refresh)();
    UpdateUI();
    AnalyticsMgr::instance().AppEventsAttributeLevelUp(levelAfter(), kind, 0, pm().level_boss());
}

void MainUI::OnHP_BtnClick() {
    Upgrade([] { pm().HPLevelUp(); }, &MainUI::ChangeHpBtnUI, [] { return pm().HP().level; }, "HP");
}

void MainUI::OnATK_BtnClick() {
    Upgrade([] { pm().AtkLevelUp(); }, &MainUI::ChangeATKBtnUI, [] { return pm().ATK().level; }, "ATK");
}

void MainUI::OnCTR_BtnClick() {
    Upgrade([] { pm().CTRLevelUp(); }, &MainUI::ChangeCTRBtnUI, [] { return pm().CTR().level; }, "CTR");
}

void MainUI::OnCTR_DMG_BtnClick() {
    Upgrade([] { pm().CTR_DMGLevelUp(); }, &MainUI::ChangeCTR_DMGBtnUI, [] { return pm().CTR_DMG().level; },
            "CTR_DMG");
}

// The popups whose classes are not written yet open as plain panels.
void MainUI::OnlevelUpBtnClick() { MgrUI::instance()->showPopup<PopLevelUp>(true); }

void MainUI::OnBossBtnClick() { EnterBoss(true); }

void MainUI::OnSettingBtnClick() { MgrUI::instance()->showPopup<PopSetting>(true); }

void MainUI::OnfansBtnClick() {
    MgrUI::instance()->showPopup<PopFans>(true);
    if (CtrGuide* g = CtrGuide::Up()) g->ClickFansBtn();
    AnalyticsMgr::instance().AppEventsEnterFans(pm().level_boss());
}

void MainUI::OnskinBtnClick() {
    MgrUI::instance()->showPopup<PopSkin>(true);
    if (CtrGuide* g = CtrGuide::Up()) g->ClickSkinBtn();
    AnalyticsMgr::instance().AppEventsOpenSkin(pm().level_boss());
}

void MainUI::OnRebirthBtnClick() {
    MgrUI::instance()->showPopup<PopRebirth>(true);
    if (CtrGuide* g = CtrGuide::Up()) g->ShowPopRebrith();
}

void MainUI::OnMapBtnClick() {
    MgrUI::instance()->showPopup<PopMap>(true);
    if (CtrGuide* g = CtrGuide::Up()) g->ShowPopMap();
}
