// The four colour sliders acting on item copies, the background and nothing at all.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "colour_fixture.hpp"

namespace pw::test {
namespace {

using ColourSliders = ColourFixture;

// Moves each slider and checks which materials change. A move runs the slider's value event, which
// calls the colour operation bound in the scene; that takes the target from RunState's lastItem,
// writes one parameter into the layers its tag selects and redraws both panels. So a test sets
// lastItem first, then moves a slider, then reads the materials. The last value lives in RunState,
// shared by sliders of one class, while the target and layers are kept on each slider component.
struct SliderKind {
  const char* path;
  std::string_view parameter;
};
// Cases below pick a slider by its index here, so the order matters: 0 hue, 1 saturation, 2
// brightness, 3 contrast.
constexpr std::array<SliderKind, 4> kSliders{{{"Sliders/Hue", colour_param::kHue},
                                              {"Sliders/Sat", colour_param::kSaturation},
                                              {"Sliders/Bright", colour_param::kBrightness},
                                              {"Sliders/Cont", colour_param::kContrast}}};

// The fallback of -1 lies outside 0..1, so a missing parameter cannot pass for a stored 0. The
// sprite and its material must exist, as neither is checked.
float Param(const Object* o, std::string_view p) {
  return o->Get<Sprite>()->material->GetFloat(p, -1);
}

// Whatever is not one of the three named parameters is taken to be contrast.
float Authored(std::string_view p) {
  if (p == colour_param::kHue) return kAuthoredHue;
  if (p == colour_param::kSaturation) return kAuthoredSat;
  if (p == colour_param::kBrightness) return kAuthoredBright;
  return kAuthoredContrast;
}

// A failed ASSERT here returns from this helper only, and the calling test goes on. A caller that
// dereferences the material afterwards needs its own check.
void ExpectNeutral(const MaterialRef& m) {
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetFloat(colour_param::kHue, -1), 0.f);
  EXPECT_EQ(m->GetFloat(colour_param::kSaturation, -1), 0.5f);
  EXPECT_EQ(m->GetFloat(colour_param::kBrightness, -1), 0.5f);
  EXPECT_EQ(m->GetFloat(colour_param::kContrast, -1), 0.5f);
}

TEST_F(ColourSliders, WithoutALiveTargetNothingIsWrittenOrRedrawn) {
  // The item starts without materials, so even a write of an unchanged value would show up as a
  // new copy.
  Object& item = AddItem("hair", 1, false, false);
  for (auto& s : kSliders) SliderAt(s.path).SetValue(0.8f);  // lastItem unset

  RunState::Get().lastItem = &item;
  // Destruction is deferred, so the object can still be read below although it no longer counts as
  // a target.
  engine->Destroy(&item);  // taken off: gone at the end of the frame
  for (auto& s : kSliders) SliderAt(s.path).SetValue(0.3f);
  EXPECT_EQ(item.Get<Sprite>()->material, nullptr);
  EXPECT_EQ(item.child(0)->Get<Sprite>()->material, nullptr);

  // The frame frees the item. The reference must not be used after this, and lastItem now reads as
  // empty.
  engine->Frame();
  ASSERT_FALSE(RunState::Get().lastItem);
  for (auto& s : kSliders) SliderAt(s.path).SetValue(0.6f);

  EXPECT_EQ(MainPanel().redrawCount(), 0);
  EXPECT_EQ(BackgroundPanel().redrawCount(), 0);
  // A move without a target is not remembered either: 0.8, 0.3 and 0.6 were all sent, yet the
  // shared saturation stays at 0.
  EXPECT_EQ(RunState::Get().sliders._mySat, 0.f);
  EXPECT_FALSE(Find("Sliders/Sat")->Get<SliderSaturation>()->vObj.IsSet());
}

// Which sprites take the value, by tag and children; each case moves another slider so that
// all four parameters are covered.
TEST_F(ColourSliders, WriteTheMovedParameterIntoTheSpritesTheTagNames) {
  struct Case {
    const char* tag;
    size_t children;
    size_t slider;
    std::array<bool, 3> written;  // main, first child, second child
  };
  // The slider column indexes kSliders. The last row shows the fallback: "3layers" with a single
  // child writes the main sprite alone, not the one child it has.
  const Case cases[] = {
      {"", 2, 1, {true, false, false}},        {"hair", 1, 0, {true, true, false}},
      {"2layers", 2, 3, {true, true, false}},  {"eyes", 1, 2, {false, true, false}},
      {"eyes", 2, 1, {false, true, false}},    {"3layers", 2, 3, {true, true, true}},
      {"3layers", 1, 0, {true, false, false}},
  };
  // Each case adds 0.05 first, giving 0.35 up to 0.65. No case lands on the authored value of its
  // own parameter, for example 0.35 against a saturation of 0.6, so a missed write cannot look
  // like a good one.
  float value = 0.3f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("tag '") + c.tag + "', " + std::to_string(c.children) + " children");
    const SliderKind& kind = kSliders[c.slider];
    Object& item = AddItem(c.tag, c.children);
    RunState::Get().lastItem = &item;
    value += 0.05f;
    SliderAt(kind.path).SetValue(value);

    // A child index past the end gives null, which the loop skips.
    const Object* layers[3] = {&item, item.child(0), item.child(1)};
    for (size_t i = 0; i < 3; ++i) {
      if (!layers[i]) continue;
      SCOPED_TRACE("layer " + std::to_string(i));
      // Only the moved parameter changes; the rest keep what the copy carried.
      for (auto& p : kSliders) {
        // Both the layer and the parameter must match. For "eyes" with one child and the
        // brightness slider, only the first child's brightness is expected to be new.
        bool moved = c.written[i] && p.parameter == kind.parameter;
        EXPECT_EQ(Param(layers[i], p.parameter), moved ? value : Authored(p.parameter))
            << p.parameter;
      }
    }
  }
}

TEST_F(ColourSliders, RememberTheTargetAndTheLayersTheyWrote) {
  Object& item = AddItem("3layers", 2);
  RunState::Get().lastItem = &item;
  SliderAt("Sliders/Hue").SetValue(0.4f);
  auto* hue = Find("Sliders/Hue")->Get<SliderHue>();
  // The hue slider keeps its target in mObj, the other three in vObj.
  EXPECT_EQ(hue->mObj.get(), &item);
  EXPECT_EQ(hue->layer1.get(), item.child(0));
  EXPECT_EQ(hue->layer2.get(), item.child(1));
  EXPECT_EQ(RunState::Get().sliders.myValue, 0.4f);

  Object& eyes = AddItem("eyes", 1);
  RunState::Get().lastItem = &eyes;
  SliderAt("Sliders/Cont").SetValue(0.9f);
  auto* cont = Find("Sliders/Cont")->Get<SliderContrast>();
  // The target is the item itself, even though for "eyes" only the child is written.
  EXPECT_EQ(cont->vObj.get(), &eyes);
  EXPECT_EQ(cont->layer1.get(), eyes.child(0));
  EXPECT_FALSE(cont->layer2.IsSet());

  // Two moves by two different sliders, one redraw of each panel per move.
  EXPECT_EQ(MainPanel().redrawCount(), 2);
  EXPECT_EQ(BackgroundPanel().redrawCount(), 2);
}

TEST_F(ColourSliders, FirstMoveOnTheBackgroundGivesItANeutralCopy) {
  Object* bg = Find("Background");
  RunState::Get().lastItem = bg;
  SliderAt("Sliders/Bright").SetValue(0.8f);

  MaterialRef m = bg->Get<TextureWidget>()->material;
  ASSERT_NE(m, nullptr);
  // The copy belongs to the background alone. Writing into the configured material would change
  // the values that later copies start from.
  EXPECT_NE(m, mat);
  EXPECT_EQ(m->GetFloat(colour_param::kBrightness), 0.8f);
  EXPECT_EQ(m->GetFloat(colour_param::kHue, -1), 0.f);
  EXPECT_EQ(m->GetFloat(colour_param::kSaturation), 0.5f);
  EXPECT_EQ(m->GetFloat(colour_param::kContrast), 0.5f);
  EXPECT_EQ(mat->GetFloat(colour_param::kBrightness), kAuthoredBright);

  // Later moves write into the same copy.
  SliderAt("Sliders/Sat").SetValue(0.2f);
  // The same pointer shows that the copy is made only once. A second copy would reset brightness
  // from 0.8 to 0.5.
  EXPECT_EQ(bg->Get<TextureWidget>()->material, m);
  EXPECT_EQ(m->GetFloat(colour_param::kSaturation), 0.2f);
  EXPECT_EQ(m->GetFloat(colour_param::kBrightness), 0.8f);
  EXPECT_EQ(MainPanel().redrawCount(), 2);
}

// A main sprite without a material makes the slider give copies to the main sprite and the first
// child, whether or not the tag has the child written.
TEST_F(ColourSliders, EachSliderGivesAMaterialLessTargetNeutralCopies) {
  for (auto& kind : kSliders) {
    SCOPED_TRACE(kind.path);
    Object& item = AddItem("", 1, false, false);  // the child is not written for this tag
    RunState::Get().lastItem = &item;
    SliderAt(kind.path).SetValue(0.25f);
    // The second move must land in the copy made by the first, with the other three values still
    // neutral.
    SliderAt(kind.path).SetValue(0.75f);

    MaterialRef mainCopy = item.Get<Sprite>()->material;
    MaterialRef childCopy = item.child(0)->Get<Sprite>()->material;
    ExpectNeutral(childCopy);
    ASSERT_NE(mainCopy, nullptr);
    // The two layers must not share one copy, or a write to the main sprite would recolour the
    // child as well.
    EXPECT_NE(mainCopy, childCopy);
    EXPECT_NE(mainCopy, mat);
    // For the saturation slider this expects hue 0, saturation 0.75, brightness 0.5 and contrast
    // 0.5.
    for (auto& p : kSliders)
      EXPECT_EQ(mainCopy->GetFloat(p.parameter, -1), p.parameter == kind.parameter       ? 0.75f
                                                     : p.parameter == colour_param::kHue ? 0.f
                                                                                         : 0.5f);
    EXPECT_EQ(mainCopy->GetFloat("_Glow"), 3.f);  // a copy of the configured material
  }
}

// The missing main material alone decides: the child's material is replaced too, although it was
// there.
TEST_F(ColourSliders, RestoredEyesWithoutAMainMaterialGetFreshCopiesOnBoth) {
  // As after a load whose template's main sprite had none: the child holds restored values.
  Object& eyes = AddItem("eyes", 1, false);
  MaterialRef restored = eyes.child(0)->Get<Sprite>()->material;
  // 0.9 differs from both the authored 0.6 and the neutral 0.5, so the checks can tell which
  // material is in use.
  restored->SetFloat(colour_param::kSaturation, 0.9f);
  RunState::Get().lastItem = &eyes;
  SliderAt("Sliders/Hue").SetValue(0.6f);

  // "eyes" with a child does not write the main sprite, so its new copy keeps hue 0 while the
  // child takes 0.6.
  ExpectNeutral(eyes.Get<Sprite>()->material);
  MaterialRef child = eyes.child(0)->Get<Sprite>()->material;
  EXPECT_NE(child, restored);
  EXPECT_EQ(child->GetFloat(colour_param::kHue), 0.6f);
  EXPECT_EQ(child->GetFloat(colour_param::kSaturation), 0.5f);
  // The old material is dropped from the sprite, not changed.
  EXPECT_EQ(restored->GetFloat(colour_param::kSaturation), 0.9f);
}

// Unlike the case with an empty tag, the second child needs a copy here too, since "3layers"
// writes it.
TEST_F(ColourSliders, DecorWithoutMaterialsGetsCopiesOnEveryLayerWritten) {
  Object& decor = AddItem("3layers", 2, false, false);
  RunState::Get().lastItem = &decor;
  SliderAt("Sliders/Sat").SetValue(0.1f);
  for (const Object* o : std::array<const Object*, 3>{&decor, decor.child(0), decor.child(1)}) {
    SCOPED_TRACE(o->name());
    ASSERT_NE(o->Get<Sprite>()->material, nullptr);
    EXPECT_EQ(Param(o, colour_param::kSaturation), 0.1f);
    EXPECT_EQ(Param(o, colour_param::kHue), 0.f);
  }
}

TEST_F(ColourSliders, WithoutAReportingSliderTheLastValueIsWrittenAgain) {
  Object& first = AddItem("", 0);
  RunState::Get().lastItem = &first;
  // Never moved: the class-wide value is 0.
  Find("Sliders/Cont")->Get<SliderContrast>()->SetValue();
  // The call wrote 0 over the authored 0.4.
  EXPECT_EQ(Param(&first, colour_param::kContrast), 0.f);

  SliderAt("Sliders/Sat").SetValue(0.3f);
  Object& second = AddItem("", 0);
  RunState::Get().lastItem = &second;
  // Another slider instance of the same class shares the value.
  auto& otherSat = Find("Doll")->Add<SliderSaturation>();
  // This instance has no slider, material or panels bound. The item's own material is enough for
  // the write, and 0.3 comes from the shared value.
  otherSat.SetValue();
  EXPECT_EQ(Param(&second, colour_param::kSaturation), 0.3f);
  EXPECT_EQ(otherSat.vObj.get(), &second);
  EXPECT_EQ(Param(&first, colour_param::kSaturation), 0.3f);
}

TEST_F(ColourSliders, ValuesOutsideTheRangeAreWrittenAsTheNearestEnd) {
  Object& item = AddItem("", 0);
  RunState::Get().lastItem = &item;
  Slider& slider = SliderAt("Sliders/Bright");
  auto* bright = Find("Sliders/Bright")->Get<SliderBrightness>();
  float forced = 0;
  // A slider can only hold 0..1 through SetValue; a value written straight into it (by
  // content or a plug-in) must not pass through as it stands.
  slider.onValueChanged.Set([&] {
    // The field is set directly, inside the event, so the operation meets the raw value while the
    // slider is reporting.
    slider.value = forced;
    bright->SetValue();
  });
  // NaN needs its own row, because it fails every ordered comparison and can slip through a plain
  // clamp.
  for (auto [in, out] : {std::pair{1.7f, 1.f}, {-0.4f, 0.f}, {std::nanf(""), 0.f}}) {
    forced = in;
    // Picks a number the slider does not hold, so that there is a change to report. The handler
    // then replaces it with the forced value.
    slider.SetValue(slider.value == 0.5f ? 0.6f : 0.5f);
    EXPECT_EQ(Param(&item, colour_param::kBrightness), out) << in;
    // The remembered value is limited as well, or a later write without a reporting slider would
    // bring the bad one back.
    EXPECT_EQ(RunState::Get().sliders._myBright, out);
  }
}

TEST_F(ColourSliders, TextObjectsAreLeftToTheTint) {
  Object* text = Find("Texts/Hello");
  RunState::Get().lastItem = text;
  SliderAt("Sliders/Hue").SetValue(0.5f);
  // No redraw shows that the move was dropped before the panels were reached.
  EXPECT_EQ(MainPanel().redrawCount(), 0);
  EXPECT_EQ(text->Get<Label>()->color, (Color{1, 1, 1, 1}));
}

TEST_F(ColourSliders, DestroyColorPickerRemovesItsObject) {
  Object* hue = Find("Sliders/Hue");
  ObjectRef ref = hue;
  hue->Get<SliderHue>()->DestroyColorPicker();
  // The object goes at the end of the frame, so the reference is checked only after one has run.
  engine->Frame();
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace pw::test
