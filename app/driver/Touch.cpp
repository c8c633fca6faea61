/*
 * Turns a target, be it a canvas point, a UI widget or a world object, into pointer events and the
 * frames that consume them. All taps end in press(), which queues one event and then calls the
 * step given at construction. click() and tapObject() first ask aim() or sight() for a point, and
 * queue nothing when none comes back.
 */
#include "app/driver/Touch.h"

#include "app/driver/DumpFields.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/world/Camera.h"

namespace {

std::string quoted(const std::string& s) { return DumpFields::echo(s); }

}  // namespace

bool Touch::press(eng::PointerEvent::Kind kind, eng::Vec2 p) {
    engine_.input().pushPointer(kind, p);
    return step_();
}

bool Touch::tapAt(eng::Vec2 p) {
    // Down and Up get a frame each. If the step after Down returns false, the && stops there and
    // Up is not queued.
    return press(eng::PointerEvent::Kind::Down, p) && press(eng::PointerEvent::Kind::Up, p);
}

bool Touch::tap() { return tapAt(eng::Canvas::rect().center()); }

std::optional<eng::Vec2> Touch::aim(const eng::GameObject& obj, const std::string& path, std::string& why) {
    if (!obj.activeInHierarchy()) {
        why = quoted(path) + " is not active";
        return std::nullopt;
    }
    auto* mine = obj.getComponent<eng::Selectable>();
    if (!mine && !obj.getComponent<eng::Graphic>()) {
        why = quoted(path) + " is not a UI widget";
        return std::nullopt;
    }
    if (!eng::EventSystem::current()) {
        why = "there is no event system to take the press";
        return std::nullopt;
    }
    eng::Vec2 centre = eng::RectTransform::rectOf(obj).center();
    if (!eng::Canvas::rect().contains(centre)) {
        why = "the centre of " + quoted(path) + " is off the canvas";
        return std::nullopt;
    }
    // The press goes where the event system would send it: to the selectable
    // above the topmost graphic there. Anything else on top takes it instead.
    // (One lookup serves both answers: each lookup walks the UI.)
    eng::Graphic* top = eng::EventSystem::widgetAt(centre);
    // The && belongs to the second branch alone. With a Selectable, a label lying on top of a
    // button still counts as the button; a bare graphic must itself be the topmost.
    if (mine ? eng::EventSystem::selectableOver(top) == mine : top && top->gameObject() == &obj) return centre;
    why = "a press on " + quoted(path) + " would land on " + (top ? quoted(top->gameObject()->path()) : "nothing");
    return std::nullopt;
}

std::optional<eng::Vec2> Touch::sight(const eng::GameObject& obj, const std::string& path, std::string& why) const {
    eng::Camera* cam = eng::Camera::main(engine_);
    if (!cam) {
        why = "there is no main camera";
        return std::nullopt;
    }
    eng::Vec3 p = cam->worldToScreenPoint(obj.transform().position());
    // Depth is tested first because a point behind the camera can still project to x and y within
    // the screen.
    if (p.z <= 0) {
        why = quoted(path) + " is behind the camera";
        return std::nullopt;
    }
    if (p.x < 0 || p.y < 0 || p.x > eng::Canvas::kWidth || p.y > eng::Canvas::height()) {
        why = quoted(path) + " is off screen";
        return std::nullopt;
    }
    return eng::Vec2{p.x, p.y};
}

bool Touch::click(const eng::GameObject& obj, const std::string& path, std::string& why) {
    auto centre = aim(obj, path, why);
    // False with `why` untouched means the step stopped during the tap; when aim() refuses, `why`
    // holds the reason.
    return centre && tapAt(*centre);
}

bool Touch::tapObject(const eng::GameObject& obj, const std::string& path, std::string& why) {
    auto p = sight(obj, path, why);
    return p && tapAt(*p);
}
