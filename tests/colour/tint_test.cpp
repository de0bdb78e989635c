// The slider panel's switch between the colour sliders and the tint picker, and the tint.

#include <gtest/gtest.h>

#include "colour/sticker_spot.hpp"
#include "colour_fixture.hpp"

namespace pw::test {
namespace {

// Checks which controls the panel shows for a target, how a picked colour reaches it, and where a
// new sticker is placed. The switch reads RunState's lastItem when called and turns either the
// tint picker or the four sliders on, while ShowText both toggles a text and can set lastItem. A
// picked colour goes through the picker's event to the tint component, which looks up lastItem
// again and caches it with its widget. The sticker test stands apart and works on plain
// rectangles.
struct Shown {
  bool tint, hue, sat, bright, cont;
  bool operator==(const Shown&) const = default;
};

class SliderPanelTest : public ColourFixture {
 protected:
  // Reads each object's own active flag, so the result does not depend on whether a parent is
  // shown.
  Shown Visible() {
    auto on = [&](const char* p) { return Find(p)->activeSelf(); };
    return {on("Sliders/Tint"), on("Sliders/Hue"), on("Sliders/Sat"), on("Sliders/Bright"),
            on("Sliders/Cont")};
  }
  SwitchSlider& Switch() { return *Find("Switch")->Get<SwitchSlider>(); }
  ColorPicker& Picker() { return *Find("Sliders/Tint")->Get<ColorPicker>(); }
};

constexpr Shown kSlidersOnly{false, true, true, true, true};
constexpr Shown kTintOnly{true, false, false, false, false};

// Nothing is called here: the state comes from the frame that the fixture runs during setup.
TEST_F(SliderPanelTest, StartHidesTheTintAndShowsTheHueSlider) {
  // The contrast slider was authored hidden and stays so; the tint was authored shown.
  EXPECT_EQ(Visible(), (Shown{false, true, true, true, false}));
}

TEST_F(SliderPanelTest, SwitchShowsTheTintForTextAndTheSlidersForEverythingElse) {
  Object* hello = Find("Texts/Hello");
  hello->SetActive(true);
  RunState::Get().lastItem = hello;
  Switch().SwitchColorSlider();
  EXPECT_EQ(Visible(), kTintOnly);

  RunState::Get().lastItem = &AddItem("hair", 1);
  // All four sliders are turned on, including contrast, which was authored hidden.
  Switch().SwitchColorSlider();
  EXPECT_EQ(Visible(), kSlidersOnly);

  RunState::Get().lastItem = hello;
  // Goes back to the tint first, so that the background has something to switch away from.
  Switch().SwitchColorSlider();
  RunState::Get().lastItem = Find("Background");
  Switch().SwitchColorSlider();
  EXPECT_EQ(Visible(), kSlidersOnly);

  // A text target that is gone, or none at all: the sliders.
  RunState::Get().lastItem = hello;
  Switch().SwitchColorSlider();
  // The text still exists until the end of the frame, but a target marked for destruction already
  // counts as gone.
  engine->Destroy(hello);
  Switch().SwitchColorSlider();
  EXPECT_EQ(Visible(), kSlidersOnly);
  RunState::Get().lastItem = nullptr;
  Switch().SwitchColorSlider();
  EXPECT_EQ(Visible(), kSlidersOnly);
}

TEST_F(SliderPanelTest, ShowTextFlipsTheTextAndOnlyShowingMakesItTheTarget) {
  Object& item = AddItem("", 0);
  RunState::Get().lastItem = &item;
  Object* hello = Find("Texts/Hello");

  Switch().ShowText(hello);
  EXPECT_TRUE(hello->activeSelf());
  EXPECT_EQ(RunState::Get().lastItem.get(), hello);

  Switch().ShowText(hello);
  EXPECT_FALSE(hello->activeSelf());
  // Hiding the text does not clear the target, so lastItem may point to a hidden object.
  EXPECT_EQ(RunState::Get().lastItem.get(), hello);

  // Hiding a text that is not the target leaves the target alone.
  Object* bye = Find("Texts/Bye");
  bye->SetActive(true);
  Switch().ShowText(bye);
  EXPECT_FALSE(bye->activeSelf());
  EXPECT_EQ(RunState::Get().lastItem.get(), hello);

  // A null text is accepted and changes nothing.
  Switch().ShowText(nullptr);
  EXPECT_EQ(RunState::Get().lastItem.get(), hello);
}

TEST_F(SliderPanelTest, PickedColourTintsTheTextIncludingAlpha) {
  Object* hello = Find("Texts/Hello");
  // Showing the text also makes it the target, which the picker needs before it reports a colour.
  Switch().ShowText(hello);
  Picker().SetColor({0.2f, 0.4f, 0.6f, 0.5f});
  EXPECT_EQ(hello->Get<Label>()->color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  auto* tint = Find("Sliders/Tint")->Get<TintSlider>();
  EXPECT_EQ(tint->tintTarget.get(), hello);
  EXPECT_EQ(tint->widget(), hello->Get<Label>());
}

TEST_F(SliderPanelTest, PickedColourTintsAnItemsMainSpriteAndLeavesItsMaterial) {
  Object& item = AddItem("hair", 1);
  MaterialRef m = item.Get<Sprite>()->material;
  // The revision would show a write into the material even if the pointer stayed the same.
  const uint64_t revision = m->revision();
  RunState::Get().lastItem = &item;
  Picker().SetColor({1, 0, 0, 1});
  EXPECT_EQ(item.Get<Sprite>()->color, (Color{1, 0, 0, 1}));
  // The tint does not follow the tag rule: the sliders would write the first child of a "hair"
  // item too, but the tint leaves it white.
  EXPECT_EQ(item.child(0)->Get<Sprite>()->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(item.Get<Sprite>()->material, m);
  EXPECT_EQ(m->revision(), revision);
}

// The tint caches its target, so it must compare it with lastItem on each pick. Different colours
// are used so that a write to the stale widget would show.
TEST_F(SliderPanelTest, AfterTheTargetChangesTheColourGoesToTheNewOneOnly) {
  Object* hello = Find("Texts/Hello");
  Object* bye = Find("Texts/Bye");
  Switch().ShowText(hello);
  Picker().SetColor({0, 1, 0, 1});
  Switch().ShowText(bye);
  Picker().SetColor({0, 0, 1, 1});
  EXPECT_EQ(hello->Get<Label>()->color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(bye->Get<Label>()->color, (Color{0, 0, 1, 1}));

  // Back to the first: the cache follows lastItem again.
  RunState::Get().lastItem = hello;
  Picker().SetColor({1, 1, 0, 1});
  EXPECT_EQ(hello->Get<Label>()->color, (Color{1, 1, 0, 1}));
  EXPECT_EQ(bye->Get<Label>()->color, (Color{0, 0, 1, 1}));
}

TEST_F(SliderPanelTest, NothingIsTintedWithoutATargetAWidgetOrAReportingPicker) {
  auto* tint = Find("Sliders/Tint")->Get<TintSlider>();
  Picker().SetColor({0, 0, 0, 1});  // no target
  EXPECT_FALSE(tint->tintTarget.IsSet());

  Object* plain = &Find("Doll")->AddChild(std::make_unique<Object>("Plain"));
  RunState::Get().lastItem = plain;
  Picker().SetColor({0.5f, 0, 0, 1});  // a target with no widget
  // The target is cached even though it has no widget, and the widget is then null rather than
  // left over from an earlier target.
  EXPECT_EQ(tint->tintTarget.get(), plain);
  EXPECT_EQ(tint->widget(), nullptr);

  Object* hello = Find("Texts/Hello");
  RunState::Get().lastItem = hello;
  tint->SetToColorCurrent();  // called with no picker reporting
  EXPECT_EQ(hello->Get<Label>()->color, (Color{1, 1, 1, 1}));
  // The target is refreshed before the colour is looked for, so it changes even when there is no
  // colour to apply.
  EXPECT_EQ(tint->tintTarget.get(), hello);

  // A destroyed target: the cached widget is not tinted.
  engine->Destroy(hello);
  // The label can still be read after this, since no frame has run since the destroy call.
  Picker().SetColor({0, 0, 1, 1});
  EXPECT_EQ(hello->Get<Label>()->color, (Color{1, 1, 1, 1}));
}

TEST(StickerSpotTest, ANewStickerFindsTheFreeSpotNearestToItsOwn) {
  // A 1000 x 800 stage; a doll stands in its left half, a sticker sits at the top right.
  StageRoom room;
  // Rectangles are x, y, width, height, so the stage spans -500..500 by -400..400.
  room.stage = {-500, -400, 1000, 800};
  // These limits bound the sticker's centre, not its edges. At x = 450 a sticker 200 wide would
  // reach 550, past the stage, so its size has to be taken into account as well.
  room.centreMin = {-450, -350};
  room.centreMax = {450, 350};
  // The doll covers x from -400 to -100 over the full height. The strip to its left is 100 wide,
  // too narrow for this sticker, so clearing the doll means a centre at x = 0 or further right.
  room.bodies = {{-400, -400, 300, 800}};
  room.stickers = {{200, 200, 300, 200}};
  const Vec2 size{200, 100};
  struct Case {
    const char* name;
    Vec2 preferred;
    Rect mustMiss;  // what the spot found must not cover
  };
  const Case cases[] = {
      {"its own spot, free", {100, -200}, {200, 200, 300, 200}},
      {"on the other sticker", {300, 300}, {200, 200, 300, 200}},
      {"on the doll", {-250, 0}, {-400, -400, 300, 800}},
      {"off the stage", {900, 900}, {500, -400, 1000, 800}},
  };
  // The distance moved is not checked here, only that the spot is clear and on the stage.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec2 at = FreeSpot(size, c.preferred, room);
    // FreeSpot returns a centre, so half the size, 100 and 50, is taken off to get the corner.
    const Rect box{at.x - 100, at.y - 50, 200, 100};
    EXPECT_TRUE(box.Intersect(c.mustMiss).Empty()) << at.x << ", " << at.y;
    // An intersection equal to the box itself means that no part of it sticks out.
    EXPECT_TRUE(box.Intersect(room.stage) == box) << "inside the stage";
    for (const Rect& s : room.stickers) EXPECT_TRUE(box.Intersect(s).Empty());
  }
  // Exact equality is needed here, because the loop above would also accept a free spot that had
  // been moved without need.
  EXPECT_EQ(FreeSpot(size, {100, -200}, room), (Vec2{100, -200})) << "a free spot is kept";
}

}  // namespace
}  // namespace pw::test
