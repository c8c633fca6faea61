#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class GameObject;
}

// The base of every popup. One component per popup class lives on the popup
// manager's object; the popup finds its panel under "UIRoot/PopRoot" and runs
// its Init once, at its first Show, whether that Show opens or closes it.
// A popup class overrides Init (find widgets, attach handlers, subscribe) and
// showUI (refresh after the base has shown or hidden the panel). A plain
// BaseUI stands for a popup whose class is not written yet: it only shows and
// hides its panel.
class BaseUI : public eng::ComponentOf<BaseUI> {
public:
    enum class ShowType { Type_Popup = 0, Type_Slide = 1 };
    using Param = std::optional<std::string>;

    eng::Weak<eng::GameObject> panel;
    bool visable = false;
    Param param;                     // nothing when the caller gave none
    std::function<void()> complete;  // stored, never called

    std::string_view typeName() const override { return "BaseUI"; }

    virtual void Show(bool visable, Param param, std::function<void()> complete);
    virtual void showUI();

    // The popup's class name ("PopLevelUp") and its panel's name ("PoplevelUp"); set by the popup manager.
    const std::string& popupName() const { return popupName_; }
    const std::string& panelName() const { return panelName_; }
    void setNames(std::string popup, std::string panel);

protected:
    virtual void Init() {}

private:
    std::string popupName_;
    std::string panelName_;
    bool looked_ = false;  // the panel was looked up and Init ran
};
