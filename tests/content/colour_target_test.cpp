// The colour target in the shipped dress-up scene: chosen from the strip of worn pieces,
// one per tab, and the sliders always showing the values of the piece they act on.

#include <string>

#include "colour/colour.hpp"
#include "colour/target_strip.hpp"
#include "scene/game_core.hpp"
#include "tests/content/content_support.hpp"

namespace pw {
namespace {

using namespace test::shipped;

// Dresses the doll by tapping items, moves the sliders, and checks that the target, the knobs, the
// mark in the strip and the piece's own colour agree. The piece put on last becomes the target;
// choosing a cell in the strip moves the target without changing what is worn. PutOn and Choose
// run a frame before they return, so that the strip and the knobs can follow before anything is
// read.
class ColourTargetTest : public test::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    Load("Game");
  }
  GameCore& core() { return Comp<GameCore>("/Game"); }
  TargetStrip& strip() { return Comp<TargetStrip>("/Game"); }
  Slider& slider(const char* row) { return Comp<Slider>(kColour + "/" + row + "/Slider"); }
  // The values are filled in by position: hue, saturation, brightness, contrast. All four are
  // floats, so a swapped pair would still compile.
  ColourValues Knobs() {
    return {slider("HueRow").value, slider("SatRow").value, slider("BritRow").value,
            slider("ContRow").value};
  }
  Object* Target() { return LiveColourTarget(); }
  // The group is pressed first because the item's number counts within the grid that the group
  // shows.
  void PutOn(const std::string& group, int item) {
    Press(kGroups + group);
    Press(kGrids + "ItemGrid/item" + std::to_string(item));
    engine->Frame();
  }
  /// Taps the strip's cell of `piece`, scrolled into view first.
  void Choose(const Object* piece) {
    // The strip's two lists run in step: cell i belongs to piece i.
    for (size_t i = 0; i < strip().pieces.size(); ++i) {
      if (strip().pieces[i].get() != piece) continue;
      strip().ChoosePiece(strip().cells[i].get());
      engine->Frame();
      return;
    }
    FAIL() << "the piece has no cell in the strip";
  }
  // False also comes back for a piece that has no cell, so a false answer does not tell whether
  // the piece is in the strip.
  bool Marked(const Object* piece) {
    for (size_t i = 0; i < strip().pieces.size(); ++i)
      if (strip().pieces[i].get() == piece) {
        Object* mark = strip().cells[i] ? strip().cells[i]->Find("Mark") : nullptr;
        return mark && mark->activeInHierarchy();
      }
    return false;
  }
};

TEST_F(ColourTargetTest, AnEarlierPieceIsRecolouredAfterAnotherWithoutComingOff) {
  PutOn("Group_hair", 3);
  Object* hair = Target();
  ASSERT_NE(hair, nullptr);
  slider("HueRow").SetValue(0.7f);
  engine->Frame();

  PutOn("Group_eyes", 4);
  Object* bangs = Target();  // the eyes, put on last
  ASSERT_NE(bangs, hair);
  EXPECT_EQ(Knobs(), ColourValues{}) << "a new piece starts neutral";
  EXPECT_TRUE(Marked(bangs));

  Choose(hair);
  EXPECT_EQ(Target(), hair);
  EXPECT_TRUE(Marked(hair));
  EXPECT_FALSE(Marked(bangs));
  EXPECT_FLOAT_EQ(Knobs().hue, 0.7f) << "the knobs show the chosen piece's own values";

  // Only the saturation moves; the hue check below catches a drag that carries over another
  // piece's values.
  slider("SatRow").SetValue(0.2f);
  engine->Frame();
  EXPECT_FLOAT_EQ(ReadColour(*hair).saturation, 0.2f);
  EXPECT_FLOAT_EQ(ReadColour(*hair).hue, 0.7f);
  EXPECT_EQ(ReadColour(*bangs), ColourValues{});
  EXPECT_EQ(hair->parent(), &core().doll->object()) << "still worn";
}

TEST_F(ColourTargetTest, HerHairIsOneColour) {
  PutOn("Group_hair", 3);
  Object* hair = Target();
  slider("HueRow").SetValue(0.7f);
  slider("SatRow").SetValue(0.3f);
  engine->Frame();
  // A copy of the values, hue 0.7 and saturation 0.3, which stays put while the pieces are
  // recoloured later.
  const ColourValues chestnut = ReadColour(*hair);

  // New hair pieces take her hair's colour, whichever group they come from.
  PutOn("Group_bangs", 4);
  Object* bangs = Target();
  PutOn("Group_hairfront", 1);
  Object* crown = Target();
  // The three must be different objects, or the comparisons below would set a piece against
  // itself.
  ASSERT_TRUE(bangs && crown && bangs != hair && crown != bangs);
  EXPECT_EQ(ReadColour(*bangs), chestnut);
  EXPECT_EQ(ReadColour(*crown), chestnut);
  EXPECT_EQ(Knobs().hue, chestnut.hue) << "the knobs show it";

  // A colour given to any hair piece reaches every one.
  slider("BritRow").SetValue(0.35f);
  engine->Frame();
  // The slider moved while the crown was the target, so the other two show that the change spread.
  for (Object* piece : {hair, bangs, crown}) EXPECT_FLOAT_EQ(ReadColour(*piece).brightness, 0.35f);

  // Another hairstyle keeps the colour.
  PutOn("Group_hair", 5);
  Object* other = Target();
  ASSERT_NE(other, hair);
  // Compared with the bangs, not with chestnut, which was read before the brightness went to 0.35.
  EXPECT_EQ(ReadColour(*other), ReadColour(*bangs));

  // A piece that wears a colour of its own (a saved two-tone look) keeps it.
  WriteColour(*crown, {0.1f, 0.6f, 0.5f, 0.5f}, core().Matcolor);
  Choose(other);
  // The hairstyle and the bangs still share hue 0.7, so both go to 0.2. The crown, set apart at
  // 0.1, is not carried along.
  slider("HueRow").SetValue(0.2f);
  engine->Frame();
  EXPECT_FLOAT_EQ(ReadColour(*bangs).hue, 0.2f);
  EXPECT_FLOAT_EQ(ReadColour(*crown).hue, 0.1f);

  // Nothing else takes it.
  PutOn("Group_eyes", 2);
  EXPECT_EQ(ReadColour(*Target()), ColourValues{});
}

TEST_F(ColourTargetTest, TheStripShowsEachPieceInItsColoursAndTheBackgroundFirst) {
  PutOn("Group_hair", 3);
  Object* hair = Target();
  slider("HueRow").SetValue(0.6f);
  engine->Frame();
  // Finds the sprite that draws a piece in the strip, the first child of its cell, or null when
  // the piece has no cell.
  auto face = [&](const Object* piece) -> Sprite* {
    for (size_t i = 0; i < strip().pieces.size(); ++i)
      if (strip().pieces[i].get() == piece) return strip().cells[i]->child(0)->Get<Sprite>();
    return nullptr;
  };
  ASSERT_NE(face(hair), nullptr);
  // Drawn through the very material that colours the piece, so it changes with it.
  EXPECT_EQ(face(hair)->material, hair->Get<Sprite>()->material);

  // The background leads the strip; chosen, its cell is the one marked.
  Object* background = Find("/Background");
  ASSERT_FALSE(strip().pieces.empty());
  EXPECT_EQ(strip().pieces.front().get(), background);
  Choose(background);
  EXPECT_EQ(Target(), background);
  EXPECT_TRUE(Marked(background));
  EXPECT_FALSE(Marked(hair));
  slider("BritRow").SetValue(0.3f);
  engine->Frame();
  // The background is drawn by a TextureWidget where clothes use a Sprite, but its cell shares the
  // material in the same way. Both are looked up after the slider moved, so the material in use
  // now is compared.
  EXPECT_EQ(face(background)->material, background->Get<TextureWidget>()->material);
  EXPECT_FLOAT_EQ(ReadColour(*background).brightness, 0.3f);
}

TEST_F(ColourTargetTest, EachTabHasItsOwnTarget) {
  PutOn("Group_hair", 3);
  Object* hair = Target();
  Press(kRight + "/TreeTab");
  engine->Frame();
  // No decor was tapped: opening the tab alone must pick one that already hangs on the tree.
  Object* decor = Target();
  ASSERT_NE(decor, nullptr);
  EXPECT_EQ(decor->parent(), Find("/Tree"));
  EXPECT_TRUE(Marked(decor));
  slider("HueRow").SetValue(0.4f);
  engine->Frame();
  EXPECT_FLOAT_EQ(ReadColour(*decor).hue, 0.4f);

  Press(kRight + "/DressTab");
  engine->Frame();
  EXPECT_EQ(Target(), hair);
  // The hair was never coloured, so the knob has to fall back from the decor's 0.4 to 0.
  EXPECT_FLOAT_EQ(Knobs().hue, 0.f);
  slider("HueRow").SetValue(0.9f);
  engine->Frame();
  EXPECT_FLOAT_EQ(ReadColour(*decor).hue, 0.4f) << "the Wardrobe tab never colours the tree";
  EXPECT_FLOAT_EQ(ReadColour(*hair).hue, 0.9f);
}

TEST_F(ColourTargetTest, TheKnobsFollowWhenTheTargetGoes) {
  struct Case {
    const char* name;
    void (*act)(GameCore&);
  } cases[] = {
      {"undress", [](GameCore& c) { c.Undress(); }},
      {"remove all", [](GameCore& c) { c.RemoveAllItems(); }},
      {"pose switch",
       [](GameCore& c) {
         // SwitchPose takes no argument, so the new pose has to be in the run state before the
         // call.
         RunState::Get().currentPose = PoseType::girl2;
         c.doll->SwitchPose();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene is loaded afresh so that one case's undressing does not carry into the next.
    Load("Game");
    PutOn("Group_bangs", 4);
    Object* bangs = Target();
    slider("BritRow").SetValue(0.1f);
    engine->Frame();
    c.act(core());
    engine->Frames(2);
    Object* now = Target();
    // The old piece may be gone by now, so its pointer is only compared and never followed.
    EXPECT_NE(now, bangs);
    if (now) {
      EXPECT_EQ(now->parent(), &core().doll->object());
      EXPECT_TRUE(Marked(now));
    }
    EXPECT_EQ(Knobs(), now ? ReadColour(*now) : ColourValues{});
    // The next drag colours what the knobs stand for, from where they stand.
    slider("HueRow").SetValue(0.3f);
    // No frame runs after the slider moves: the colour must reach the target at once. With no
    // target there is nothing to read.
    if (now) {
      EXPECT_FLOAT_EQ(ReadColour(*now).hue, 0.3f);
      EXPECT_FLOAT_EQ(ReadColour(*now).brightness, Knobs().brightness);
    }
    // The pose is held in the run state, not in the scene, so it is put back by hand before the
    // next case.
    RunState::Get().currentPose = PoseType::girl1;
  }
}

TEST_F(ColourTargetTest, OneTapPutsBackWhatUndressingTookOff) {
  PutOn("Group_bangs", 4);
  const size_t worn = core().doll->object().childCount();
  core().Undress();
  engine->Frame();
  // Undressing must really take something off, or the tap below would prove nothing.
  ASSERT_LT(core().doll->object().childCount(), worn);
  Press(kGrids + "ItemGrid/item4");
  engine->Frame();
  // The newest piece is the doll's last child, and it must also be the colour target.
  EXPECT_EQ(core().doll->object().child(core().doll->object().childCount() - 1)->name(),
            Target()->name());
  EXPECT_TRUE(core().doll->HasItemEquipped(core().shownItems->at(4).get()));
}

}  // namespace
}  // namespace pw
