/*
 * Maps the fields of UI widgets in scene files onto the setters and members of the widget classes.
 * registerUiComponents runs the register helpers, which add type names to the registry and chain a
 * reader for each field. Members that can be written directly are bound by pointer through field,
 * while custom takes a lambda where a setter has to run or an enum has to be read. Enum values go
 * through the name tables, and the table of text anchors also serves the two public functions that
 * turn an anchor into text and back.
 */
#include "engine/ui/UiComponents.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroupChannel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace fz {

namespace {

// Rows must follow the enum's values from 0 without gaps, because readEnum accepts a number by
// comparing it with N and textAnchorName uses the value as an index.
template <class E, size_t N>
using Names = std::array<std::pair<const char*, E>, N>;

// An enum by name (or by its number); an unknown name is a logged, skipped field.
template <class E, size_t N>
E readEnum(const nlohmann::json& j, const Names<E, N>& names, LoadContext& ctx) {
    if (j.is_number_integer()) {
        int value = j.get<int>();
        // The number is cast straight to the enum, and the table supplies only its length. With
        // three entries 2 is accepted, while 3 and -1 fall through to the throw.
        if (value >= 0 && static_cast<size_t>(value) < N) return static_cast<E>(value);
    } else {
        // Anything but an integer must be a string here; for 1.5, null or an array, get throws the
        // JSON library's own type error. The comparison below is exact, so "wrap" does not match
        // "Wrap".
        std::string name = j.get<std::string>();
        for (auto& [n, e] : names) {
            if (name == n) return e;
        }
    }
    // Reached by an out-of-range number as well as by an unmatched name. dump keeps the quotes of
    // a string, so the message tells "2" from 2.
    throw std::invalid_argument(ctx.fileName() + ": unknown value " + j.dump());
}

// Turns a codec that fills a reference into an expression that can be passed to a setter. The
// value is value-initialised first, so whatever the codec leaves alone is zero or null rather than
// garbage.
template <class T>
T read(const nlohmann::json& j, LoadContext& ctx) {
    T value{};
    FieldCodec<T>::read(j, value, ctx);
    return value;
}

using SpritePtr = std::shared_ptr<const Sprite>;

// Read in both directions: by name for Text's alignment and parseTextAnchor, by position in
// textAnchorName. Moving a row would leave parsing by name intact but make textAnchorName return
// the wrong name.
const Names<TextAnchor, 9> kAnchors{{
    {"UpperLeft", TextAnchor::UpperLeft},
    {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},
    {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
}};
const Names<HorizontalWrapMode, 2> kWrapModes{{
    {"Wrap", HorizontalWrapMode::Wrap},
    {"Overflow", HorizontalWrapMode::Overflow},
}};
const Names<Image::Type, 3> kImageTypes{{
    {"Simple", Image::Type::Simple},
    {"Sliced", Image::Type::Sliced},
    {"Filled", Image::Type::Filled},
}};
const Names<Image::FillMethod, 3> kFillMethods{{
    {"Horizontal", Image::FillMethod::Horizontal},
    {"Vertical", Image::FillMethod::Vertical},
    {"Radial360", Image::FillMethod::Radial360},
}};
const Names<Canvas::RenderMode, 2> kRenderModes{{
    {"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
    {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera},
}};
const Names<Button::Transition, 3> kTransitions{{
    {"None", Button::Transition::None},
    {"ColorTint", Button::Transition::ColorTint},
    {"Scale", Button::Transition::Scale},
}};
const Names<ScrollView::MovementType, 3> kMovementTypes{{
    {"Unrestricted", ScrollView::MovementType::Unrestricted},
    {"Elastic", ScrollView::MovementType::Elastic},
    {"Clamped", ScrollView::MovementType::Clamped},
}};

// These five go through setters instead of member pointers, so the RectTransform gets to handle
// each change itself.
void registerRectTransform(ComponentRegistry& registry) {
    registry.add<RectTransform>("RectTransform")
        .custom("anchorMin", [](RectTransform& rt, const nlohmann::json& j,
                                LoadContext& ctx) { rt.setAnchorMin(read<Vec2>(j, ctx)); })
        .custom("anchorMax", [](RectTransform& rt, const nlohmann::json& j,
                                LoadContext& ctx) { rt.setAnchorMax(read<Vec2>(j, ctx)); })
        .custom("pivot", [](RectTransform& rt, const nlohmann::json& j,
                            LoadContext& ctx) { rt.setPivot(read<Vec2>(j, ctx)); })
        .custom("anchoredPosition",
                [](RectTransform& rt, const nlohmann::json& j, LoadContext& ctx) {
                    rt.setAnchoredPosition(read<Vec2>(j, ctx));
                })
        .custom("sizeDelta", [](RectTransform& rt, const nlohmann::json& j, LoadContext& ctx) {
            rt.setSizeDelta(read<Vec2>(j, ctx));
        });
}

// Canvas mixes both kinds of binding: sortingOrder needs its setter and renderMode its name table,
// while the remaining members are written in place.
void registerCanvas(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas")
        .custom("sortingOrder", [](Canvas& c, const nlohmann::json& j,
                                   LoadContext&) { c.setSortingOrder(j.get<int>()); })
        .field("overrideSorting", &Canvas::overrideSorting)
        .custom("renderMode",
                [](Canvas& c, const nlohmann::json& j, LoadContext& ctx) {
                    c.renderMode = readEnum(j, kRenderModes, ctx);
                })
        .field("worldCamera", &Canvas::worldCamera)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    registry.add<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    registry.add<CanvasGroupChannel>("CanvasGroupChannel")
        .field("source", &CanvasGroupChannel::source)
        .field("channel", &CanvasGroupChannel::channel)
        .field("blockWhileVisible", &CanvasGroupChannel::blockWhileVisible);
    // Registered by name alone, as it takes no fields from the scene file.
    registry.add<RectMask2D>("RectMask2D");
}

// Adds the fields that Image and Text have in common to a registration already begun. G is the
// concrete widget type, so the lambdas match its builder; it must offer setColor and
// setRaycastTarget.
template <class G>
void graphicFields(ComponentRegistry::Builder<G>& builder) {
    builder
        .custom("color", [](G& g, const nlohmann::json& j,
                            LoadContext& ctx) { g.setColor(read<Color>(j, ctx)); })
        .custom("raycastTarget", [](G& g, const nlohmann::json& j, LoadContext& ctx) {
            g.setRaycastTarget(read<bool>(j, ctx));
        });
}

void registerImage(ComponentRegistry& registry) {
    // The builder is held in a variable because graphicFields takes it by non-const reference,
    // after which the same chain goes on with Image's own fields.
    auto image = registry.add<Image>("Image");
    graphicFields(image);
    image
        .custom("sprite", [](Image& i, const nlohmann::json& j,
                             LoadContext& ctx) { i.setSprite(read<SpritePtr>(j, ctx)); })
        .custom("overrideSprite",
                [](Image& i, const nlohmann::json& j, LoadContext& ctx) {
                    // The sprite is read into a shared pointer that starts out null, so the setter
                    // receives null if the codec assigns nothing.
                    i.setOverrideSprite(read<SpritePtr>(j, ctx));
                })
        .custom("imageType", [](Image& i, const nlohmann::json& j,
                                LoadContext& ctx) { i.setType(readEnum(j, kImageTypes, ctx)); })
        .custom("fillMethod",
                [](Image& i, const nlohmann::json& j, LoadContext& ctx) {
                    i.setFillMethod(readEnum(j, kFillMethods, ctx));
                })
        .custom("fillOrigin", [](Image& i, const nlohmann::json& j,
                                 LoadContext&) { i.setFillOrigin(j.get<int>()); })
        .custom("fillClockwise", [](Image& i, const nlohmann::json& j,
                                    LoadContext& ctx) { i.setFillClockwise(read<bool>(j, ctx)); })
        .custom("fillAmount", [](Image& i, const nlohmann::json& j,
                                 LoadContext&) { i.setFillAmount(j.get<float>()); })
        .custom("preserveAspect", [](Image& i, const nlohmann::json& j, LoadContext& ctx) {
            i.setPreserveAspect(read<bool>(j, ctx));
        });
}

// Numbers are taken with get, which converts between JSON number kinds: a fontSize of 14.6 arrives
// as 14, and a lineSpacing written as 1 arrives as 1.0. A string in either place throws a type
// error.
void registerText(ComponentRegistry& registry) {
    auto text = registry.add<Text>("Text");
    graphicFields(text);
    text.custom("text", [](Text& t, const nlohmann::json& j,
                           LoadContext&) { t.setText(j.get<std::string>()); })
        .custom("font", [](Text& t, const nlohmann::json& j,
                           LoadContext&) { t.setFont(j.get<std::string>()); })
        .custom("fontSize",
                [](Text& t, const nlohmann::json& j, LoadContext&) { t.setFontSize(j.get<int>()); })
        .custom("alignment", [](Text& t, const nlohmann::json& j,
                                LoadContext& ctx) { t.setAlignment(readEnum(j, kAnchors, ctx)); })
        .custom("horizontalOverflow",
                [](Text& t, const nlohmann::json& j, LoadContext& ctx) {
                    t.setHorizontalOverflow(readEnum(j, kWrapModes, ctx));
                })
        .custom("lineSpacing", [](Text& t, const nlohmann::json& j, LoadContext&) {
            t.setLineSpacing(j.get<float>());
        });
}

// Only interactable has a setter to run; transition is custom just because its enum is read by
// name. The colours and pressedScale are written directly whichever transition is chosen, so their
// order in the file does not matter to these readers.
void registerButton(ComponentRegistry& registry) {
    registry.add<Button>("Button")
        .custom("interactable", [](Button& b, const nlohmann::json& j,
                                   LoadContext& ctx) { b.setInteractable(read<bool>(j, ctx)); })
        .custom("transition",
                [](Button& b, const nlohmann::json& j, LoadContext& ctx) {
                    b.transition = readEnum(j, kTransitions, ctx);
                })
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("pressedScale", &Button::pressedScale);
}

// The type name is a parameter so that one list of fields can serve several names, and a field
// added here reaches all of them.
void registerScrollView(ComponentRegistry& registry, const char* name) {
    registry.add<ScrollView>(name)
        .field("content", &ScrollView::content)
        .field("viewport", &ScrollView::viewport)
        .field("vertical", &ScrollView::vertical)
        .custom("movementType",
                [](ScrollView& s, const nlohmann::json& j, LoadContext& ctx) {
                    s.movementType = readEnum(j, kMovementTypes, ctx);
                })
        .field("elasticity", &ScrollView::elasticity)
        .field("inertia", &ScrollView::inertia)
        .field("decelerationRate", &ScrollView::decelerationRate);
}

}  // namespace

// Accepts exact names only, not the numbers that readEnum also takes. When nothing matches, out
// keeps its former value, so a caller can preset a default and ignore the result.
bool parseTextAnchor(std::string_view name, TextAnchor& out) {
    for (auto& [n, e] : kAnchors) {
        if (name == n) {
            out = e;
            return true;
        }
    }
    return false;
}

// The anchor must be one of the nine table values, since the index is not checked; index 3, for
// instance, gives "MiddleLeft". The view points at a string literal and so stays valid for the
// whole run.
std::string_view textAnchorName(TextAnchor anchor) {
    return kAnchors[static_cast<size_t>(anchor)].first;
}

void registerUiComponents(ComponentRegistry& registry) {
    registerRectTransform(registry);
    registerCanvas(registry);
    registerImage(registry);
    registerText(registry);
    registerButton(registry);
    registerScrollView(registry, "ScrollView");
    // A second name for the same ScrollView class with the same fields, so a scene may use either.
    registerScrollView(registry, "ScrollRect");
}

}  // namespace fz
