#pragma once
#include "game/core/SingleMono.h"
#include "game/core/TypeName.h"
#include "game/ui/BaseUI.h"
#include "engine/scene/Object.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class LoadingPanel;

// The popup manager: the stack of open popups, of which only the top one is
// shown. Opening one stops the game clock and puts the main camera on
// "pos_Camer_pop"; closing one starts the clock again at the speed the player
// has earned and brings the camera back to "pos_Camer", even while popups
// remain open. Also owns the in-game loading panel.
class MgrUI : public SingleMono<MgrUI> {
public:
    struct PopupPanel {
        std::string_view popup;  // class name
        std::string_view panel;  // panel under "UIRoot/PopRoot"
    };
    static constexpr std::array<PopupPanel, 10> popups{{{"PopWin", "PopWin"},
                                                        {"PopDied", "PopDied"},
                                                        {"PopLevelUp", "PoplevelUp"},
                                                        {"PopFans", "PopFans"},
                                                        {"PopSkin", "PopSkin"},
                                                        {"PopMap", "PopMap"},
                                                        {"PopPremiums", "PopPremiums"},
                                                        {"PopRebirth", "PopRebirth"},
                                                        {"PopSetting", "PopSetting"},
                                                        {"PopName", "PopName"}}};
    // The panel of a popup class; empty for a name that is none of the ten.
    static std::string_view PanelOf(std::string_view popup);

    static eng::GameObject* PopCanvas();
    eng::Weak<eng::GameObject> pos_Camer;
    eng::Weak<eng::GameObject> pos_Camer_pop;
    eng::Weak<LoadingPanel> loading;
    std::vector<eng::Weak<BaseUI>> listCurPopup;  // oldest first; the last is shown

    void Init(std::function<void()> initComplete) override;

    // Opens (`visable`) or closes the popup of class T; the only way popups open and close.
    template <class T>
    void showPopup(bool visable, BaseUI::Param param = std::nullopt) {
        showCurPop<T>(visable, std::move(param));
    }
    template <class T>
    void showCurPop(bool visable, BaseUI::Param param = std::nullopt) {
        static_assert(std::is_base_of_v<BaseUI, T>);
        if (!inited) return;
        T* p = gameObject()->getComponent<T>();
        if (!p) {
            p = gameObject()->addComponent<T>();
            const std::string name = TypeName<T>();
            p->setNames(name, std::string(PanelOf(name)));
        }
        showCurPop(p, visable, std::move(param));
    }
    // Lets callers that hold only the class name (the driver) open class T.
    template <class T>
    void addPopupClass() {
        classes_[TypeName<T>()] = [this](bool visable, BaseUI::Param param) { showPopup<T>(visable, std::move(param)); };
    }
    // The same by class name: a class added above, else a plain BaseUI that
    // only shows and hides the panel. False for an unknown name.
    bool showPanel(std::string_view popup, bool visable, BaseUI::Param param = std::nullopt);

    void ShowLoading(const std::string& str);

private:
    // The stack operation for one popup.
    void showCurPop(BaseUI* p, bool visable, BaseUI::Param param);
    void moveCamera(eng::GameObject* anchor);

    static inline eng::Weak<eng::GameObject> popCanvas_;
    std::map<std::string, eng::Weak<BaseUI>, std::less<>> plain_;
    std::map<std::string, std::function<void(bool, BaseUI::Param)>, std::less<>> classes_;
};
