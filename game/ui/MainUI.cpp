/*
 * Drives the heads-up display: it finds the widgets, writes the player's balances, levels and boss
 * progress into them, and turns taps into upgrades, popups or a boss fight. Init runs the steps in
 * a fixed order, widgets first, because the handlers and texts need them. After that the MgrMsg
 * events call the Update methods, which read the current values from PlayerManager or PlayerData
 * instead of trusting what the event carries. Besides the events, update() compares the upgrade
 * levels with those last shown. UpdateKillCount also steers the boss flow, so refreshing the
 * counter can start a fight.
 */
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
#include "game/ui/WidgetFinder.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// The bar of an upgrade button fills over 25 levels, then starts again.
constexpr int kFillLevels = 25;
// One part in kFillLevels (25 x 0.04 = 1), so the two constants must change together.
constexpr float kFillStep = 0.04f;

PlayerManager& pm() { return PlayerManager::instance(); }

// Returns a reference, so a missing widget is answered with a static empty string that outlives
// the call.
const std::string& textOf(const eng::Weak<eng::Text>& t) {
    static const std::string none;
    return t ? t->text() : none;
}

// The widgets are matched to the fields of AtrTexts by position, so this order must follow the one
// in that type.
MainUI::AtrTexts atrTexts(const WidgetFinder& f, const std::string& at) {
    return {f.widget<eng::Text>(at + "/level"), f.widget<eng::Text>(at + "/content"),
            f.widget<eng::Text>(at + "/augmenter"), f.widget<eng::Text>(at + "/price"),
            f.widget<eng::Image>(at + "/levelFill/Fill")};
}

MainUI::AtrButton atrButton(const WidgetFinder& f, const std::string& name) {
    const std::string at = "Bottom/" + name;
    return {f.widget<eng::Button>(at), atrTexts(f, at), f.object(at + "_gray"), atrTexts(f, at + "_gray")};
}

void mirror(const eng::Weak<eng::Text>& from, const eng::Weak<eng::Text>& to) {
    WidgetFinder::setText(to, textOf(from));
}

}  // namespace

// The calls build on each other: FindWidgets fills the pointers that AttachHandlers and the first
// texts use, and Subscribe comes after those texts are written.
void MainUI::Init() {
    _instance = this;
    FindWidgets();
    AttachHandlers();
    // May already enter the boss fight, through UpdateKillCount, when the count has met its target
    // and firstEnter is set. The BossTitle test further down keeps Init from entering it a second
    // time.
    RefreshProgress();
    // RefreshProgress writes the coin total but not the diamonds, so they get their first text
    // here.
    WidgetFinder::setText(diamond, NumberText::count(pm().Money_Diamond()));
    Subscribe();
    UpdateLevelUpUI();
    UpdateUI();
    if (BossOnDesk()) {
        // A game left during a boss fight starts in it: the opponent placed at start-up is the boss.
        if (!BossTitle || !BossTitle->activeSelf()) EnterBoss(false);
    } else if (!pm().Boss().firstEnter && pm().isboss()) {
        // The boss has been met but is not the current opponent, so the player gets the button to
        // call it back, under the normal title.
        showBossBtn(true);
        ShowBossTitle(false);
    }
    AdMgr::Instance().ShowBanner();
}

void MainUI::FindWidgets() {
    // Widgets are looked up once, under the HUD's own object.
    const WidgetFinder f(*gameObject(), "MainUI");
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
    // Despite the path, UpdateTitle writes the current stage's name here, and EnterBoss reads it
    // back for the loading text.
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
    hp = atrButton(f, "HP_Btn");
    Atk = atrButton(f, "ATK_Btn");
    ctr = atrButton(f, "CTR_Btn");
    ctr_dmg = atrButton(f, "CTR_DMG_Btn");
}

void MainUI::AttachHandlers() {
    const std::pair<eng::Weak<eng::Button>*, void (MainUI::*)()> handlers[] = {
        {&hp.btn, &MainUI::OnHP_BtnClick},         {&Atk.btn, &MainUI::OnATK_BtnClick},
        {&ctr.btn, &MainUI::OnCTR_BtnClick},       {&ctr_dmg.btn, &MainUI::OnCTR_DMG_BtnClick},
        {&levelUpBtn, &MainUI::OnlevelUpBtnClick}, {&BossBtn, &MainUI::OnBossBtnClick},
        {&SettingBtn, &MainUI::OnSettingBtnClick}, {&fansBtn, &MainUI::OnfansBtnClick},
        {&skinBtn, &MainUI::OnskinBtnClick},       {&RebirthBtn, &MainUI::OnRebirthBtnClick},
        {&MapBtn, &MainUI::OnMapBtnClick}};
    // The table holds the addresses of the members, so each button is read as FindWidgets left it.
    for (auto [button, handler] : handlers) WidgetFinder::onClick(*button, this, handler);
}

void MainUI::Subscribe() {
    MgrMsg::ChangeCoin.add(this, &MainUI::UpdateCoin);
    MgrMsg::ChangeKillCount_Boss.add(this, &MainUI::UpdateKillCount);
    MgrMsg::ChangeKillCount_Boss.add(this, &MainUI::UpdateTitle);
    MgrMsg::CreatBoss.add(this, &MainUI::UpdateKillCount);
    // The event's signature picks the overload that takes a coin value and a flag. UpdateCoin
    // writes the total, while this one decides which grey twins show.
    MgrMsg::ChangeCoin.add(this, &MainUI::UpdateUI);
    MgrMsg::ChangeDiamond.add(this, &MainUI::UpdateDiamond);
    MgrMsg::ChangeKillCount.add(this, &MainUI::UpdateLevelUpUI);
    MgrMsg::UpdataUI.add(this, &MainUI::UpdateAtrUI);
    MgrMsg::RebirthReset.add(this, &MainUI::Rebirth);
}

void MainUI::ShowUI(bool show) {
    WidgetFinder::show(TopUI, show);
    WidgetFinder::show(bottomUI, show);
}

void MainUI::ShowAtr(AtrButton& b, const AtrTexts::Line& line) {
    // Remembering the level stops update() from rewriting the card again on its next call.
    b.shownLevel = line.level;
    b.texts.show(line);
    // The bar shows progress within the current block of 25: level 30 gives 30 % 25 = 5 and a fill
    // of 0.2, while level 25 starts again at 0.
    WidgetFinder::setFill(b.texts.fill, static_cast<float>(line.level % kFillLevels) * kFillStep);
    mirror(b.texts.level, b.gray_texts.level);
    mirror(b.texts.content, b.gray_texts.content);
    mirror(b.texts.price, b.gray_texts.price);
    mirror(b.texts.adaugmenter, b.gray_texts.adaugmenter);
    // The twin takes the fill back from the first image, so both bars agree; without that image
    // the twin's bar is left as it was.
    if (eng::Image* f = b.texts.fill.get()) WidgetFinder::setFill(b.gray_texts.fill, f->fillAmount());
}

// Compares four numbers and touches the texts only where a level differs. shownLevel starts at -1,
// which marks a card not yet written.
void MainUI::update() {
    if (hp.shownLevel != pm().HP().level) ChangeHpBtnUI();
    if (Atk.shownLevel != pm().ATK().level) ChangeATKBtnUI();
    if (ctr.shownLevel != pm().CTR().level) ChangeCTRBtnUI();
    if (ctr_dmg.shownLevel != pm().CTR_DMG().level) ChangeCTR_DMGBtnUI();
}

void MainUI::ChangeHpBtnUI() { ShowAtr(hp, AtrTexts::Line::of(pm().HP())); }

// PlayerAtk goes along with the record; it is the same figure UpdateAtrUI puts into the content
// text.
void MainUI::ChangeATKBtnUI() { ShowAtr(Atk, AtrTexts::Line::of(pm().ATK(), pm().PlayerAtk())); }

void MainUI::ChangeCTRBtnUI() { ShowAtr(ctr, AtrTexts::Line::of(pm().CTR())); }

void MainUI::ChangeCTR_DMGBtnUI() { ShowAtr(ctr_dmg, AtrTexts::Line::of(pm().CTR_DMG())); }

void MainUI::UpdateUI() {
    const BigInt& coins = pm().Money_Coin();
    // The comparison is strict: with 100 coins a price of 100 keeps the twin hidden, and a price
    // of 101 shows it.
    WidgetFinder::show(hp.gray, coins < pm().HP().price);
    WidgetFinder::show(Atk.gray, coins < pm().ATK().price);
    WidgetFinder::show(ctr.gray, coins < pm().CTR().price);
    WidgetFinder::show(ctr_dmg.gray, coins < pm().CTR_DMG().price);
}

void MainUI::UpdateUI(const BigInt& /*coin*/, bool /*add*/) { UpdateUI(); }

// update() watches levels only, so a change of PlayerAtk at an unchanged ATK level would pass it
// by. This rewrites that one text in both the button and its twin.
void MainUI::UpdateAtrUI() {
    WidgetFinder::setText(Atk.texts.content, pm().PlayerAtk().ToString());
    mirror(Atk.texts.content, Atk.gray_texts.content);
}

void MainUI::UpdateCoin(const BigInt& /*coin*/, bool /*add*/) {
    WidgetFinder::setText(coin, pm().Money_Coin().ToString());
}

void MainUI::UpdateDiamond(int /*diamond*/, bool /*add*/) {
    WidgetFinder::setText(diamond, NumberText::count(pm().Money_Diamond()));
}

void MainUI::UpdateLevelUpUI() {
    WidgetFinder::setText(level, "LV " + std::to_string(pm().level()));
    // std::clamp passes a NaN through, because comparisons with it are false; the last argument of
    // setFill below deals with that case.
    const float fill = std::clamp(pm().GetLevelUpFill(), 0.0f, 1.0f);
    // Not a number leaves this bar empty, and the frame behind it shown.
    WidgetFinder::setFill(fill_level, fill, 0.0f);
    // An exact comparison works because clamp returns the bound itself: 1.3 becomes exactly 1.0.
    // The level text and the fill sit under this object, so a full bar goes away as a whole.
    WidgetFinder::show(levelUpFillBG, fill != 1.0f);
}

// Chooses between three states: still counting, a boss to be met for the first time, and a boss
// already met. Only the first writes numbers; the other two end with "BOSS" in the counter.
void MainUI::UpdateKillCount() {
    // Read as the record's whole numbers: as floats, counts past 2^24 would meet their target early.
    const int k = PlayerData::instance().CurKillCount_boss;
    const int t = PlayerData::instance().killCount_levelUp_boss;
    if (k != t) {
        showBossBtn(false);
        ShowBossTitle(false);
        WidgetFinder::setText(killCount, std::to_string(k) + "/" + std::to_string(t));
        // 3 kills of 12 fill a quarter of the bar. A target of zero can get here when the count is
        // not zero, hence the guard on the division.
        WidgetFinder::setFill(killFill, t != 0 ? static_cast<float>(static_cast<double>(k) / t) : 0.0f);
    } else if (pm().Boss().firstEnter) {
        EnterBoss(false);
    } else {
        // The boss already met and not beaten: the counter says so, after a restart too.
        ShowBossCounter();
    }
}

void MainUI::ShowBossCounter() {
    WidgetFinder::setText(killCount, "BOSS");
    WidgetFinder::setFill(killFill, 1);
}

// Both sets of titles are written, even the hidden one, because EnterBoss takes its loading text
// from the boss title's widgets.
void MainUI::UpdateTitle() {
    const CupTour tour = CupTour::of(pm().level_boss());
    tour.cupTitle(cupText_);
    WidgetFinder::setText(cup, cupText_);
    WidgetFinder::setText(cup_boss, cupText_);
    WidgetFinder::setText(curcuplevel, tour.stageName());
    WidgetFinder::setText(curcuplevel_boss, tour.stageName());
    WidgetFinder::setText(nexcuplevel, tour.nextStageName());
}

// Keeps just one of the two titles shown. BossBtn sits under the normal title, so entering a fight
// needs no separate call to hide it.
void MainUI::ShowBossTitle(bool boss) {
    WidgetFinder::show(BossTitle, boss);
    WidgetFinder::show(title, !boss);
}

void MainUI::showBossBtn(bool show) { WidgetFinder::show(BossBtn, show); }

// Answers false while there is no enemy manager or no current opponent.
bool MainUI::BossOnDesk() {
    MgrEnemy* enemies = MgrEnemy::instance();
    const CtrEnemyNew* enemy = enemies ? enemies->curEnemy.get() : nullptr;
    return enemy && enemy->isBoss;
}

// Puts up the loading text, stage name on the first line and cup title on the second, then
// switches the game and the map over before the HUD. With replaceEnemy false the enemy manager is
// not called and the opponent stays.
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

// Brings the boss button back so the fight can be tried again. The counter is not rewritten here,
// so the "BOSS" set on entry stands.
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
    WidgetFinder::setText(coin, pm().Money_Coin().ToString());
}

// RefreshProgress covers neither the level bar nor the grey twins, so both are brought up to date
// here.
void MainUI::Rebirth() {
    RefreshProgress();
    UpdateLevelUpUI();
    UpdateUI();
}

// The parameters are plain function pointers, so the lambdas passed in can't capture anything and
// reach the player through pm(). Whether the purchase went through is not checked here.
void MainUI::Upgrade(void (*buy)(), void (MainUI::*refresh)(), int (*levelAfter)(), const char* kind) {
    buy();
    (this->*refresh)();
    // Every twin is checked again, since one purchase can leave the coins short for the other
    // upgrades as well.
    UpdateUI();
    // levelAfter runs after buy, so the report carries the level as it stands once the attempt is
    // over.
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

// Here the boss has to take the place of the opponent at the desk, so the swap is asked for.
void MainUI::OnBossBtnClick() { EnterBoss(true); }

void MainUI::OnSettingBtnClick() { MgrUI::instance()->showPopup<PopSetting>(true); }

void MainUI::OnfansBtnClick() {
    MgrUI::instance()->showPopup<PopFans>(true);
    // Up() can return null, and then the popup simply opens without the guide taking part.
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
