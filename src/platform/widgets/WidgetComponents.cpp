/*
 * Turns the fields of an asset into ready-made components, with one reader function per component
 * type. registerWidgetComponents() hands these functions to the registry under their type names.
 * Each reader makes a new component, copies the fields into it through its setters, with fallbacks
 * for most of them, and passes ownership to the caller. The readers share no state, so what one
 * reads cannot affect another.
 */
#include "platform/widgets/WidgetComponents.h"

#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScreenAnchor.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/SpringMover.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIRoot.h"

namespace tovos::platform {
namespace {

// Every reader but readSpringMover() goes through here, directly or by way of readWidget(), so a
// component whose asset says nothing about it starts enabled.
void readComponentFlags(FieldReader& f, Component& c) {
    c.setEnabled(f.boolean("enabled", true));
}

// Shared by the widgets' "pivot" and the screen anchor's "side", which therefore accept the same
// nine names and both fall back to Center. A new Pivot value needs an entry here before assets can
// name it.
Pivot readPivot(FieldReader& f, std::string_view key) {
    return f.choice(key,
                    {{"TopLeft", Pivot::TopLeft},
                     {"Top", Pivot::Top},
                     {"TopRight", Pivot::TopRight},
                     {"Left", Pivot::Left},
                     {"Center", Pivot::Center},
                     {"Right", Pivot::Right},
                     {"BottomLeft", Pivot::BottomLeft},
                     {"Bottom", Pivot::Bottom},
                     {"BottomRight", Pivot::BottomRight}},
                    Pivot::Center);
}

// Fields every widget has: "size", "pivot", "depth", "color", "alpha".
void readWidget(FieldReader& f, Widget& w) {
    readComponentFlags(f, w);
    // The widget's own size is the fallback, so an asset without "size" keeps the 100 by 100 that
    // Widget starts with.
    w.setSize(f.vec2("size", w.size()));
    w.setPivot(readPivot(f, "pivot"));
    w.setDepth(f.integer("depth", 0));
    // The separate "alpha" field replaces the colour's own alpha and is not multiplied with it: a
    // colour with alpha 0.5 and an "alpha" of 0.25 ends at 0.25. Without the field, the colour's
    // alpha stays, which is why the colour has to be read first.
    Color color = f.color("color", Color{});
    color.a = f.number("alpha", color.a);
    w.setColor(color);
}

std::unique_ptr<Component> readSprite(FieldReader& f) {
    auto s = std::make_unique<Sprite>();
    readWidget(f, *s);
    // Unlike most fields here, the sprite name is read with no fallback.
    s->setSpriteName(f.string("sprite"));
    s->setType(f.choice("spriteType",
                        {{"Simple", SpriteType::Simple},
                         {"Sliced", SpriteType::Sliced},
                         {"Filled", SpriteType::Filled}},
                        SpriteType::Simple));
    // The fill fields are read whatever the sprite type is, so they are already set if code later
    // switches the sprite to Filled.
    s->setFillDirection(f.choice("fillDirection",
                                 {{"Horizontal", FillDirection::Horizontal},
                                  {"Vertical", FillDirection::Vertical},
                                  {"Radial360", FillDirection::Radial360}},
                                 FillDirection::Horizontal));
    s->setFillAmount(f.number("fillAmount", 1.0f));
    s->setInvertFill(f.boolean("invertFill", false));
    return s;
}

std::unique_ptr<Component> readLabel(FieldReader& f) {
    auto l = std::make_unique<Label>();
    readWidget(f, *l);
    l->setColorTags(f.boolean("colorTags", true));
    l->setText(f.string("text", ""));
    // Font, size and effect settings fall back to what the new label already holds, so their
    // defaults live in Label alone and a change there reaches the assets that omit them.
    l->setFont(f.string("font", l->font()));
    l->setFontSize(f.integer("fontSize", l->fontSize()));
    l->setEffect(f.choice("effect",
                          {{"None", TextEffect::None},
                           {"Shadow", TextEffect::Shadow},
                           {"Outline", TextEffect::Outline}},
                          TextEffect::None));
    // Colour and distance are stored even when the effect is None, so turning the effect on later
    // needs only the one setter.
    l->setEffectColor(f.color("effectColor", l->effectColor()));
    l->setEffectDistance(f.vec2("effectDistance", l->effectDistance()));
    l->setAlignment(f.choice("alignment",
                             {{"Left", TextAlignment::Left},
                              {"Center", TextAlignment::Center},
                              {"Right", TextAlignment::Right}},
                             TextAlignment::Center));
    l->setWrapWidth(f.number("wrapWidth", 0.0f));
    return l;
}

std::unique_ptr<Component> readButton(FieldReader& f) {
    auto b = std::make_unique<Button>();
    readComponentFlags(f, *b);
    b->setTargetPath(f.string("target", ""));
    return b;
}

std::unique_ptr<Component> readToggle(FieldReader& f) {
    auto t = std::make_unique<Toggle>();
    readComponentFlags(f, *t);
    // Loading is not a change of state, so the starting value goes in without running change
    // handlers.
    t->setValueWithoutNotice(f.boolean("value", false));
    t->setGroup(f.integer("group", 0));
    t->setActiveSpritePath(f.string("activeSprite", ""));
    return t;
}

std::unique_ptr<Component> readSlider(FieldReader& f) {
    auto s = std::make_unique<Slider>();
    readComponentFlags(f, *s);
    s->setSteps(f.integer("steps", 10));
    // As with the toggle, the starting value is set through the silent setter.
    s->setValueWithoutNotice(f.integer("value", 0));
    s->setFillPath(f.string("fill", ""));
    s->setDownPath(f.string("down", ""));
    s->setUpPath(f.string("up", ""));
    return s;
}

std::unique_ptr<Component> readPanel(FieldReader& f) {
    auto p = std::make_unique<Panel>();
    readComponentFlags(f, *p);
    p->setDepth(f.integer("depth", 0));
    p->setAlpha(f.number("alpha", 1.0f));
    // The presence of "clip" is itself the switch: a panel without it never has setClipping()
    // called here. Inside the object, centre and offset fall back to a default vector, while the
    // size is read without a fallback.
    if (f.has("clip")) {
        FieldReader clip = f.object("clip");
        p->setClipping(true);
        p->setClipRegion(clip.vec2("center", {}), clip.vec2("size"));
        p->setClipOffset(clip.vec2("offset", {}));
    }
    return p;
}

std::unique_ptr<Component> readTextInput(FieldReader& f) {
    auto t = std::make_unique<TextInput>();
    readComponentFlags(f, *t);
    t->setCharacterLimit(f.integer("characterLimit", 0));
    t->setValidation(f.choice("validation",
                              {{"None", InputValidation::None},
                               {"Integer", InputValidation::Integer},
                               {"Float", InputValidation::Float}},
                              InputValidation::None));
    // The fallback is the path the new input already has, so only an asset that names another
    // label changes it.
    t->setLabelPath(f.string("label", t->labelPath()));
    t->setValue(f.string("value", ""));
    return t;
}

std::unique_ptr<Component> readUIRoot(FieldReader& f) {
    auto r = std::make_unique<UIRoot>();
    readComponentFlags(f, *r);
    r->setScaling(f.choice(
        "scaling", {{"Flexible", UIScaling::Flexible}, {"Constrained", UIScaling::Constrained}},
        UIScaling::Constrained));
    // The three heights are stored as read, with no check between them; activeHeight() copes with
    // a minimum above the maximum and with a result below 1.
    r->setManualHeight(f.integer("manualHeight", r->manualHeight()));
    r->setMinimumHeight(f.integer("minimumHeight", r->minimumHeight()));
    r->setMaximumHeight(f.integer("maximumHeight", r->maximumHeight()));
    return r;
}

std::unique_ptr<Component> readUICamera(FieldReader& f) {
    auto c = std::make_unique<UICamera>();
    readComponentFlags(f, *c);
    // Without the field the camera keeps its built-in 480 by 800, which holds until
    // setScreenSize() is called with another size.
    c->setScreenSize(f.vec2("screenSize", c->screenSize()));
    return c;
}

std::unique_ptr<Component> readBoxCollider(FieldReader& f) {
    auto b = std::make_unique<BoxCollider>();
    readComponentFlags(f, *b);
    b->setCenter(f.vec2("center", {}));
    b->setSize(f.vec2("size"));
    return b;
}

std::unique_ptr<Component> readSpringMover(FieldReader& f) {
    auto s = std::make_unique<SpringMover>();
    // Does not use readComponentFlags(), because the fallback differs: a mover stays disabled
    // unless the asset enables it, so it does not start out active merely by being present.
    s->setEnabled(f.boolean("enabled", false));
    s->setTarget(f.vec3("target", {}));
    s->setStrength(f.number("strength", s->strength()));
    return s;
}

std::unique_ptr<Component> readScreenAnchor(FieldReader& f) {
    auto a = std::make_unique<ScreenAnchor>();
    readComponentFlags(f, *a);
    a->setSide(readPivot(f, "side"));
    return a;
}

}  // namespace

// The strings are the type names that assets use, so renaming one here breaks the assets that
// carry the old name. A new component needs both a reader above and a line here.
void registerWidgetComponents(ComponentRegistry& registry) {
    registry.add("Sprite", readSprite);
    registry.add("Label", readLabel);
    registry.add("Button", readButton);
    registry.add("Toggle", readToggle);
    registry.add("Slider", readSlider);
    registry.add("Panel", readPanel);
    registry.add("TextInput", readTextInput);
    registry.add("UIRoot", readUIRoot);
    registry.add("UICamera", readUICamera);
    registry.add("BoxCollider", readBoxCollider);
    registry.add("SpringMover", readSpringMover);
    registry.add("ScreenAnchor", readScreenAnchor);
}

}  // namespace tovos::platform
