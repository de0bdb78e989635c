#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/ui_support.hpp"

namespace pw {
namespace {

using test::ButtonJson;

// ---- slider -----------------------------------------------------------------------------

class SliderTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // 400 wide, centred on the origin: x -200 is 0, x 200 is 1.
    Load(R"([{"name": "S", "components": [{"kind": "Slider", "size": [400, 48]}]},
             {"name": "T", "position": [0, -200],
              "components": [{"kind": "Slider", "size": [400, 48], "value": 0.5}]}])");
    slider = Widget<Slider>("/S");
    slider->onValueChanged.Set([this] {
      ASSERT_NE(Slider::Reporting(), nullptr);
      reports.emplace_back(Slider::Reporting(), Slider::Reporting()->value);
    });
  }
  std::vector<float> Values() const {
    std::vector<float> v;
    for (auto& [s, value] : reports) {
      EXPECT_EQ(s, slider);
      v.push_back(value);
    }
    return v;
  }
  Slider* slider = nullptr;
  std::vector<std::pair<Slider*, float>> reports;
};

TEST_F(SliderTest, DragReportsExactlyTheDistinctValues) {
  Press({-200, 0});  // already 0: no report
  Move({-100, 0}, {100, 0});
  Move({-100, 3}, {0, 3});  // moved, but the value stays
  Touch1({-100, 3}, TouchPhase::Stationary);
  Move({0, 0}, {100, -3});
  Move({100, 0}, {100, 0});
  Move({200, 0}, {100, 0});
  Move({350, 0}, {150, 0});  // past the end: still 1
  Move({200, 0}, {-150, 0});
  Move({100, 0}, {-100, 0});  // back down
  Release({100, 0});
  EXPECT_EQ(Values(), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f, 0.75f}));
  EXPECT_EQ(Slider::Reporting(), nullptr);
  EXPECT_FLOAT_EQ(Widget<Slider>("/T")->value, 0.5f);  // the other slider is untouched
}

TEST_F(SliderTest, PressAnywhereOnTheTrackJumpsThere) {
  Press({0, 20});  // inside the slack above the thin track
  Release({0, 20});
  EXPECT_EQ(Values(), (std::vector<float>{0.5f}));
  Tap({0, 60});  // too far above
  EXPECT_EQ(Values().size(), 1u);
}

TEST_F(SliderTest, AKnobIsHeldOverItsWholeAreaWithoutAJump) {
  // The knob is 48 wide (the slider's height) and a finger reaches 14 further.
  struct Case {
    const char* name;
    float start, pressX, dragX;
    std::vector<float> reported;
  } cases[] = {
      {"outer half at the left end", 0.f, -220, -120, {0.25f}},
      {"inner half at the left end", 0.f, -180, -80, {0.25f}},
      {"slop past the right end", 1.f, 236, 136, {0.75f}},
      {"off the middle of the knob", 0.5f, 10, 110, {0.75f}},
      {"past the slop", 0.f, -245, -145, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slider->SetValueWithoutNotify(c.start);
    reports.clear();
    Press({c.pressX, 0});
    Move({c.dragX, 0}, {c.dragX - c.pressX, 0});
    Release({c.dragX, 0});
    EXPECT_EQ(Values(), c.reported);
  }
}

TEST_F(SliderTest, SetValueWithoutNotifyMovesTheKnobSilently) {
  slider->SetValueWithoutNotify(0.4f);
  slider->SetValueWithoutNotify(7.f);
  EXPECT_FLOAT_EQ(slider->value, 1.f);
  EXPECT_TRUE(reports.empty());
}

TEST_F(SliderTest, SetValueReportsOnlyRealChanges) {
  struct Case {
    float start, set;
    bool reports;
    float result;
  } cases[] = {
      {0.f, 0.3f, true, 0.3f},
      {0.3f, 0.3f, false, 0.3f},
      {0.3f, 2.f, true, 1.f},
      {1.f, 5.f, false, 1.f},  // clamped to what it already is
      {0.5f, -1.f, true, 0.f},
      {0.5f, std::numeric_limits<float>::quiet_NaN(), true, 0.f},
      {0.f, std::numeric_limits<float>::quiet_NaN(), false, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.set));
    slider->value = c.start;
    reports.clear();
    slider->SetValue(c.set);
    EXPECT_EQ(reports.size(), c.reports ? 1u : 0u);
    EXPECT_FLOAT_EQ(slider->value, c.result);
    if (c.reports) {
      EXPECT_FLOAT_EQ(reports[0].second, c.result);
    }
  }
}

TEST_F(SliderTest, NestedReportsNameTheInnerSliderThenTheOuterAgain) {
  Slider* other = Widget<Slider>("/T");
  std::vector<Slider*> seen;
  other->onValueChanged.Set([&] { seen.push_back(Slider::Reporting()); });
  slider->onValueChanged.Set([&] {
    seen.push_back(Slider::Reporting());
    other->SetValue(slider->value);  // one slider driving another
    seen.push_back(Slider::Reporting());
  });
  slider->SetValue(0.9f);
  EXPECT_EQ(seen, (std::vector<Slider*>{slider, other, slider}));
  EXPECT_EQ(Slider::Reporting(), nullptr);
}

// ---- colour picker ----------------------------------------------------------------------

class ColorPickerTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Two rows of two swatches in a 200 x 100 box centred on the origin.
    Load(R"([{"name": "P", "components": [{"kind": "ColorPicker", "size": [200, 100],
              "columns": 2, "swatches": ["#ff0000", "#00ff00", "#0000ff", [1, 1, 1, 0.5]]}]}])");
    picker = Widget<ColorPicker>("/P");
    picker->onColorChanged.Set([this] {
      EXPECT_EQ(ColorPicker::Reporting(), picker);
      reported.push_back(ColorPicker::Reporting()->color);
    });
  }
  ColorPicker* picker = nullptr;
  std::vector<Color> reported;
};

TEST_F(ColorPickerTest, TappingASwatchReportsItsColourOnce) {
  struct Case {
    Vec2 at;
    std::vector<Color> reported;
  } cases[] = {
      {{-50, 25}, {{1, 0, 0, 1}}},     // top left
      {{50, 25}, {{0, 1, 0, 1}}},      // top right
      {{-50, -25}, {{0, 0, 1, 1}}},    // bottom left
      {{50, -25}, {{1, 1, 1, 0.5f}}},  // bottom right, with alpha
      {{300, 0}, {}},                  // outside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    picker->color = {0.5f, 0.5f, 0.5f, 1};
    reported.clear();
    Tap(c.at);
    Tap(c.at);  // the same swatch again is no change
    EXPECT_EQ(reported, c.reported);
  }
  EXPECT_EQ(ColorPicker::Reporting(), nullptr);
}

TEST_F(ColorPickerTest, SetColorReportsChangesAndClampsChannels) {
  picker->color = {1, 1, 1, 1};
  picker->SetColor({1, 1, 1, 1});
  EXPECT_TRUE(reported.empty());
  picker->SetColor({2, -1, 0.25f, std::numeric_limits<float>::quiet_NaN()});
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], (Color{1, 0, 0.25f, 0}));
}

// ---- popup list -------------------------------------------------------------------------

class PopupTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Box 300 x 50 centred at (0, 200): rows of 44 hang below it, row i centred at
    // y = 175 - 44 * i - 22. A button of higher depth sits where the rows open.
    Load("[" + ButtonJson("Under", {0, 110}, 5, 100) + "," +
         R"({"name": "P", "position": [0, 200], "components": [{"kind": "PopupList",
              "size": [300, 50], "rowHeight": 44, "items": ["1.Mia", "2.", "3.Zoe"],
              "value": "1.Mia"}]}])");
    popup = Widget<PopupList>("/P");
    popup->onChange.Set([this] { changes.push_back(popup->value); });
    under = CountClicks("/Under");
  }
  static Vec2 Row(int i) { return {0, 175.f - 44.f * i - 22.f}; }
  PopupList* popup = nullptr;
  std::vector<std::string> changes;
  int* under = nullptr;
};

TEST_F(PopupTest, OpenPickAndReport) {
  EXPECT_EQ(popup->SelectedIndex(), 0);
  Tap({0, 200});
  EXPECT_TRUE(popup->open());
  Tap(Row(1));  // lies over the button, but the open list is on top
  EXPECT_FALSE(popup->open());
  EXPECT_EQ(popup->value, "2.");
  EXPECT_EQ(popup->SelectedIndex(), 1);
  EXPECT_EQ(changes, (std::vector<std::string>{"2."}));
  EXPECT_EQ(*under, 0);
  // Closed, the rows are gone: the same spot reaches the button again.
  Tap(Row(1));
  EXPECT_EQ(*under, 1);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(PopupTest, TappingTheBoxAgainClosesWithoutAChange) {
  Tap({0, 200});
  Tap({0, 200});
  EXPECT_FALSE(popup->open());
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(popup->value, "1.Mia");
}

TEST_F(PopupTest, APressElsewhereOnlyClosesTheList) {
  Tap({0, 200});
  ASSERT_TRUE(popup->open());
  Tap({0, 110 - 200});  // below the rows: nothing of the list there
  EXPECT_FALSE(popup->open());
  EXPECT_TRUE(changes.empty());
  // Closed, the rows no longer cover the button.
  Tap(Row(1));
  EXPECT_EQ(*under, 1);
}

TEST_F(PopupTest, APressElsewhereDoesNotReachTheControlThere) {
  Object* far = Find("/Under");
  far->SetLocalPosition({400, -200, 0});
  Tap({0, 200});
  Tap({400, -200});
  EXPECT_FALSE(popup->open());
  EXPECT_EQ(*under, 0);
  Tap({400, -200});
  EXPECT_EQ(*under, 1);
}

TEST_F(PopupTest, AListHiddenWhileOpenComesBackClosed) {
  Tap({0, 200});
  ASSERT_TRUE(popup->open());
  Find("/P")->SetActive(false);
  Find("/P")->SetActive(true);
  EXPECT_FALSE(popup->open());
  // And a press on the spot of its rows reaches the button below again.
  Tap(Row(1));
  EXPECT_EQ(*under, 1);
}

TEST_F(PopupTest, SelectedIndexOfValues) {
  struct Case {
    const char* value;
    int index;
  } cases[] = {{"1.Mia", 0}, {"3.Zoe", 2}, {"2.", 1}, {"Nobody", -1}, {"", -1}, {"3.zoe", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    popup->value = c.value;
    EXPECT_EQ(popup->SelectedIndex(), c.index);
  }
  popup->value = "kept";
  popup->SetItems({"a", "b"});
  EXPECT_EQ(popup->value, "kept");  // a value outside the entries stays as it is
  EXPECT_EQ(popup->SelectedIndex(), -1);
  popup->Select(5);
  popup->Select(-1);
  EXPECT_EQ(popup->value, "kept");
  EXPECT_TRUE(changes.empty());
  popup->Select(1);
  EXPECT_EQ(changes, (std::vector<std::string>{"b"}));
}

}  // namespace
}  // namespace pw
