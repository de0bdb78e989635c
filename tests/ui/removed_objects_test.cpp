/*
 * Removes widgets while they are pressed, dragged, focused, playing or reporting a change, and
 * checks that input, callbacks and references carry on without them. Each case gets a fresh scene
 * from LoadAll, runs once with removal at once and once with removal at the end of the frame, and
 * is followed by two more frames. If the plain button is still there, it must then answer a tap.
 * The last test covers bindings, null targets and Ref handles.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/ui_support.hpp"

namespace pw {
namespace {

using test::ButtonJson;

// Every widget in one scene; each case removes something (at once or at the end of the
// frame) in the middle of using it and then goes on as if nothing happened.
class RemovedObjectsTest : public test::UiTest {
 protected:
  // The cases tap and drag at fixed coordinates, so moving or resizing something here means
  // changing them too. The view's top left corner is at [400, -50], which puts the first 100 x 100
  // cell's centre at [450, -100].
  void LoadAll() {
    Load("[" + ButtonJson("B", {-600, 300}) + "," +
         R"({"name": "S", "position": [0, 300], "components": [{"kind": "Slider"}]},
            {"name": "In", "position": [600, 300], "components": [{"kind": "TextInput"}]},
            {"name": "P", "position": [-600, 0], "components": [{"kind": "PopupList",
              "size": [300, 50], "items": ["a", "b"]}]},
            {"name": "C", "position": [0, 0], "components": [{"kind": "ColorPicker"}]},
            {"name": "View", "position": [600, -200], "components": [
              {"kind": "ScrollView", "size": [400, 300]}],
             "children": [{"name": "Content", "position": [-200, 150], "components": [
               {"kind": "Grid", "cellSize": [100, 100], "spacing": [0, 0], "columns": 1}],
               "children": [)" +
         ButtonJson("In0", {0, 0}) + "," + ButtonJson("In1", {0, 0}) + "," +
         ButtonJson("In2", {0, 0}) + "," + ButtonJson("In3", {0, 0}) + R"(]}]},
            {"name": "Tw", "components": [{"kind": "PositionTween", "to": [50, 0]}]},
            {"name": "T", "position": [-600, -300], "components": [{"kind": "Sprite"},
              {"kind": "Button", "onClick": [{"target": "/T", "kind": "UiActions",
                "op": "Hide", "arg": "/Tw"}]},
              {"kind": "UiActions"}, {"kind": "TweenTrigger", "tweens": ["/Tw"]}]},
            {"name": "D", "position": [0, -300], "components": [{"kind": "Drag"}],
             "children": [{"name": "Body", "components": [{"kind": "Sprite"}]}]}])");
  }
  // A missing path fails the test here, before null reaches the engine. The assertion returns from
  // this helper only; the calling case goes on.
  void Remove(const std::string& path, bool now) {
    Object* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    if (now) {
      engine->DestroyNow(o);
    } else {
      engine->Destroy(o);
    }
  }
};

TEST_F(RemovedObjectsTest, UsingRemovedWidgetsDoesNothingAndNeverCrashes) {
  struct Case {
    const char* name;
    // The flag chooses between DestroyNow and Destroy, so one body covers both an object that is
    // gone and one still waiting for the end of the frame.
    std::function<void(bool now)> act;
  } cases[] = {
      {"button removed between press and release",
       [&](bool now) {
         Press({-600, 300});
         Remove("/B", now);
         Release({-600, 300});
       }},
      {"button removes itself in its click handler",
       [&](bool now) {
         // The handler may outlive this call, so it holds its own copy of the flag; a reference to
         // the parameter would dangle.
         Widget<Button>("/B")->onClick.Set([&, now] { Remove("/B", now); });
         Tap({-600, 300});
       }},
      {"slider removed mid-drag",
       [&](bool now) {
         Press({0, 300});
         Remove("/S", now);
         Move({100, 300}, {100, 0});
         Release({100, 300});
       }},
      {"slider removed by its own change handler",
       [&](bool now) {
         Widget<Slider>("/S")->onValueChanged.Set([&, now] { Remove("/S", now); });
         Press({0, 300});
         Move({100, 300}, {100, 0});
         Release({100, 300});
         // The slider is removed while it is reporting, so the static pointer to the reporting
         // slider has to be cleared even though its owner is gone.
         EXPECT_EQ(Slider::Reporting(), nullptr);
       }},
      {"focused text input removed, then typing",
       [&](bool now) {
         Tap({600, 300});
         Remove("/In", now);
         // Text and a key are queued for a field that no longer exists. Afterwards nothing may
         // hold focus and the backend's text input must be off, or the keyboard would stay up with
         // nothing to type into.
         backend.QueueText("typed");
         backend.QueueKey(Key::Backspace);
         engine->Frames(2);
         EXPECT_EQ(TextInput::Focused(), nullptr);
         EXPECT_FALSE(backend.textInputActive());
       }},
      {"open popup removed",
       [&](bool now) {
         Tap({-600, 0});
         Remove("/P", now);
         // Just below the closed box, whose lower edge is at -25, where an open list would take
         // the tap.
         Tap({-600, -47});
       }},
      {"colour picker removed by its change handler",
       [&](bool now) {
         Widget<ColorPicker>("/C")->onColorChanged.Set([&, now] { Remove("/C", now); });
         Tap({-200, 50});
         EXPECT_EQ(ColorPicker::Reporting(), nullptr);
       }},
      {"scroll content removed mid-drag",
       [&](bool now) {
         Press({350, -200});  // between the buttons: the view itself
         Move({350, -100}, {0, 100});
         Remove("/View/Content", now);
         Move({350, 0}, {0, 100});
         Release({350, 0});
         // The view outlives its content, so the reset has to cope with having nothing to scroll.
         Widget<ScrollView>("/View")->ResetToStart();
       }},
      {"scroll view removed mid-drag from a button",
       [&](bool now) {
         Press({450, -100});  // on the first button
         Move({450, 0}, {0, 100});
         Remove("/View", now);
         Move({450, 100}, {0, 100});
         Release({450, 100});
       }},
      {"tween removed while playing",
       [&](bool now) {
         Widget<PositionTween>("/Tw")->PlayForward();
         // One frame gets the tween under way, so the removal meets it in the middle of playing.
         engine->Frame();
         Remove("/Tw", now);
         engine->Frames(30);
       }},
      {"trigger's tween removed before the click",
       [&](bool now) {
         Remove("/Tw", now);
         engine->Frame();
         // This click reaches the removed object by two ways: the Hide binding's argument and the
         // trigger's list of tweens.
         Tap({-600, -300});
       }},
      {"grid children removed before a re-lay",
       [&](bool now) {
         Remove("/View/Content/In1", now);
         Widget<Grid>("/View/Content")->Relayout();
         // With In1 out, In2 moves up to the second row, centred at -(100 + 50) = -150 instead of
         // -250. This holds for both kinds of removal, so a child still waiting to be destroyed
         // must not take a cell.
         EXPECT_EQ(Find("/View/Content/In2")->localPosition().y, -150.f);
       }},
      {"dragged object removed mid-drag",
       [&](bool now) {
         Press({0, -300});
         Move({50, -300}, {50, 0});
         Remove("/D", now);
         Move({100, -300}, {50, 0});
         Release({100, -300});
       }},
      {"whole scene replaced mid-press",
       [&](bool) {
         // Leaves a press open on the button and focus in the text field, then replaces the scene
         // under both. The flag is unused, since nothing is removed one by one.
         Press({-600, 300});
         Tap({600, 300});
         LoadSceneJson(R"({"objects": [{"name": "Other"}]})");
         Release({-600, 300});
         backend.QueueText("x");
         engine->Frame();
       }},
  };
  for (bool now : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (now ? " (at once)" : " (end of frame)"));
      LoadAll();
      c.act(now);
      // The first frame carries out a removal put off to its end; the second runs with the object
      // gone.
      engine->Frames(2);
      // Whatever is left still works.
      if (Object* b = Find("/B")) {
        int n = 0;
        b->Get<Button>()->onClick.Set([&] { ++n; });
        Tap({-600, 300});
        // Exactly one: a press left over from the case could swallow this click or add another.
        EXPECT_EQ(n, 1);
      }
    }
  }
}

TEST_F(RemovedObjectsTest, BindingsAndActionsOnRemovedObjectsDoNothing) {
  LoadAll();
  Button* t = Widget<Button>("/T");
  Remove("/Tw", true);
  // T itself is still there, so the pointer is valid.
  t->Click();  // its Hide binding names an object that is gone; its trigger's tween too
  UiActions* actions = Widget<UiActions>("/T");
  actions->Show(nullptr);
  actions->Hide(nullptr);
  actions->Toggle(nullptr);
  // A Ref, unlike a plain pointer, can be asked after the removal whether its widget still exists.
  Ref<Button> b = Widget<Button>("/B");
  Ref<Slider> s = Widget<Slider>("/S");
  Remove("/B", true);
  Remove("/S", true);
  EXPECT_FALSE(b);
  EXPECT_FALSE(s);
  // The removed button must no longer take hits at its old place.
  EXPECT_EQ(ui().HitTest(*engine, {-600, 300}), nullptr);
}

}  // namespace
}  // namespace pw
