// Turning the phone in the middle of play: the scene is placed for the other layout while
// everything the player did stays, the doll she dresses, what she is typing, the page of
// slots she looks at, the photo she frames.

#include <string>

#include "saves/format/save_file.hpp"
#include "scene/game_core.hpp"
#include "tests/content/content_support.hpp"
#include "view/pinch_zoom.hpp"

namespace pw {
namespace {

using namespace test::shipped;

class TurnTest : public test::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    Turn(kSideways);
  }
  static constexpr Vec2 kSideways{844, 390}, kUpright{390, 844};
  void Turn(Vec2 points) {
    backend.SetScreenSize(points * 3);
    backend.SetPixelsPerPoint(3);
    engine->Frames(2);
  }
  GameCore& core() { return Comp<GameCore>("/Game"); }
  Object& doll() { return core().doll->object(); }
  void Type(const std::string& text) {
    backend.QueueText(text);
    engine->Frame();
  }
  /// Where the doll stands from where this layout puts her.
  Vec3 FromHome() { return doll().localPosition() - *doll().Get<Placement>()->home(); }
};

TEST_F(TurnTest, InTheMiddleOfDressing) {
  Load("Game");
  ASSERT_EQ(engine->layout().name, "compact");
  Press(kGroups + "Group_hair");
  Press(kGrids + "ItemGrid/item4");
  Object* hair = RunState::Get().lastItem.get();
  ASSERT_NE(hair, nullptr);
  DragBy(doll().position().xy(), {-60, 30});
  const Vec3 moved = FromHome();
  Press(kRight + "/ColourTab");
  // A finger on the hue slider when the phone turns: the drag ends, the colour stays.
  Slider& hue = Comp<Slider>(kColour + "/HueRow/Slider");
  backend.QueueTouches({At(hue.object().position().xy(), TouchPhase::Began)});
  engine->Frame();
  const float chosen = hue.value;
  const float tint = hair->Get<Sprite>()->material->GetFloat("_HueShift");

  Turn(kUpright);
  EXPECT_EQ(engine->layout().name, "upright");
  EXPECT_EQ(RunState::Get().lastItem.get(), hair);
  EXPECT_EQ(hair->parent(), &doll());
  EXPECT_FLOAT_EQ(hue.value, chosen);
  EXPECT_FLOAT_EQ(hair->Get<Sprite>()->material->GetFloat("_HueShift"), tint);
  // The colours' page is still the one on show, and the group's items behind it.
  EXPECT_TRUE(Shown(kColour + "/HueRow"));
  EXPECT_FALSE(Shown(kRight + "/Browse"));
  EXPECT_EQ(core().shownGroup.get(), &Comp<ItemGroup>("/Groups/Items/hair"));
  // She stands as far from her place as the finger had moved her, on the new stage.
  EXPECT_EQ(FromHome(), moved);
  EXPECT_EQ(doll().Get<PinchZoom>()->startPosition, *doll().Get<Placement>()->home());
  // The finger that held the slider lets go; a new one moves it again.
  backend.QueueTouches({At(hue.object().position().xy(), TouchPhase::Ended)});
  engine->Frame();
  EXPECT_FLOAT_EQ(hue.value, chosen);
  Press(kRight + "/DressTab");
  EXPECT_TRUE(Shown(kGrids + "ItemGrid/item4"));
  Turn(kSideways);
  EXPECT_EQ(FromHome(), moved);
  EXPECT_TRUE(Shown(kGrids + "ItemGrid/item4"));
}

TEST_F(TurnTest, WhileTypingHerName) {
  Load("Game");
  Press(kTop + "ProfileBtn");
  Press("/ProfilePage/NameInput");
  Type("Ro");
  Turn(kUpright);
  TextInput& name = Comp<TextInput>("/ProfilePage/NameInput");
  EXPECT_TRUE(name.focused());
  EXPECT_TRUE(backend.textInputActive()) << "the keyboard went away";
  Type("sie");
  EXPECT_EQ(name.value, "Rosie");
  // The doll is small at the profile page's marker, in this layout.
  EXPECT_EQ(doll().localPosition(), core().smallPos->localPosition());
  Turn(kSideways);
  EXPECT_EQ(doll().localPosition(), core().smallPos->localPosition());
  Press("/ProfilePage/QuitProfileBtn");
  EXPECT_EQ(core().myname->text, "Rosie");
  // Back on the stage, at her place in the layout now on screen.
  EXPECT_EQ(doll().localPosition(), *doll().Get<Placement>()->home());
  EXPECT_EQ(doll().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TurnTest, OnTheSavePage) {
  Load("Game");
  DragBy(doll().position().xy(), {80, 0});
  const Vec3 moved = FromHome();
  Press(kTop + "SaveBtn");
  Press("/SaveLoadPage/2");
  Object& page = *Find("/SaveLoadPage/Page");
  Press(*page.child(0));
  ASSERT_TRUE(Shown("/SaveLoadPage/Notif"));
  Turn(kUpright);
  EXPECT_TRUE(Shown("/SaveLoadPage"));
  EXPECT_TRUE(Shown("/SaveLoadPage/Notif"));
  EXPECT_TRUE(Shown("/SaveLoadPage/2/Current"));
  EXPECT_EQ(page.child(0)->name(), "/slotsave9");
  // The page's slots are where this layout puts them: a tap saves into the one tapped.
  Press(*page.child(3));
  EXPECT_TRUE(files::Exists(saves::SlotFilePath(engine->dataPath(), "/slotsave12")));
  Press("/SaveLoadPage/BackBtn");
  EXPECT_EQ(FromHome(), moved) << "the stage is not as she left it";
}

TEST_F(TurnTest, WhileFramingAPhoto) {
  Load("Game");
  Press(kTop + "CameraBtn");
  auto photo = [&] { return engine->drawList().photoArea; };
  engine->Frame();
  EXPECT_GT(photo().w, photo().h);
  Turn(kUpright);
  // The upright twin: the photo is what the upright screen frames.
  EXPECT_LT(photo().w, photo().h);
  const Rect frame = Comp<Sprite>("/ReadyScreen/Frame").WorldBox(*Find("/ReadyScreen/Frame"));
  EXPECT_NEAR(frame.w, photo().w, 1);
  EXPECT_NEAR(frame.h, photo().h, 1);
  const float half = GameCore::kDollHalfHeight * doll().localScale().y;
  EXPECT_GE(doll().position().y - half, photo().y);
  EXPECT_LE(doll().position().y + half, photo().y + photo().h);
}

}  // namespace
}  // namespace pw
