// "Surprise me" and the ready colours in the shipped dress-up scene: every outfit is one a
// player could have put on by hand, locked groups keep what they wear, a seed replays its
// outfits, and a ready colour sets the four sliders and the piece together.

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "colour/colour.hpp"
#include "colour/palette.hpp"
#include "colour/swatches.hpp"
#include "colour/tint.hpp"
#include "scene/game_core.hpp"
#include "scene/look_undo.hpp"
#include "scene/surprise.hpp"
#include "tests/content/content_support.hpp"

namespace pw {
namespace {

using namespace test::shipped;

const std::string kSurprise = "/GUI/LeftPanel/SurpriseBtn";

struct Piece {
  std::string name;
  ColourValues colour;
  friend bool operator==(const Piece&, const Piece&) = default;
  friend void PrintTo(const Piece& p, std::ostream* os) {
    *os << p.name << " (" << p.colour.hue << ", " << p.colour.saturation << ", "
        << p.colour.brightness << ", " << p.colour.contrast << ")";
  }
};

class SurpriseTest : public test::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    Load("Game");
  }
  GameCore& core() { return Comp<GameCore>("/Game"); }
  SurpriseMe& surprise() { return Comp<SurpriseMe>("/Game"); }
  SwatchRow& swatches() { return Comp<SwatchRow>("/Game"); }
  Doll& doll() { return *core().doll; }
  Slider& slider(const char* row) { return Comp<Slider>(kColour + "/" + row + "/Slider"); }
  ColourValues Knobs() {
    return {slider("HueRow").value, slider("SatRow").value, slider("BritRow").value,
            slider("ContRow").value};
  }

  ItemGroup* Group(const std::string& id) { return &Comp<ItemGroup>("/Groups/Items/" + id); }
  /// Puts on the n-th item of a group as its button would (the group column scrolls, so
  /// not every group button can be reached by a tap here).
  void PutOn(const std::string& group, size_t item) {
    core().CreateNewItemButtons(Group(group));
    ASSERT_LT(item, core().shownItems->size());
    core().ButtonItemPressed(core().itemButtons[item].get());
    engine->Frame();
  }
  void TapSurprise() {
    Press(kSurprise);
    engine->Frame();
  }

  /// The pieces she shows, in the order they went on.
  std::vector<Object*> Copies() {
    std::vector<Object*> out;
    Object& d = doll().object();
    for (size_t i = 0; i < d.childCount(); ++i) {
      Object* c = d.child(i);
      if (!c->pendingDestroy() && c->Get<EquippableItem>()) out.push_back(c);
    }
    return out;
  }
  /// What she wears and in which colours, by name: a kept piece keeps its place among
  /// her children, which changes nothing on screen.
  std::vector<Piece> Outfit() {
    std::vector<Piece> out;
    for (Object* c : Copies()) out.push_back({c->name(), ReadColour(*c)});
    std::sort(out.begin(), out.end(),
              [](const Piece& a, const Piece& b) { return a.name < b.name; });
    return out;
  }
  Object* Wearing(DollSlot firstSlot) {
    for (Object* c : Copies())
      if (c->Get<EquippableItem>()->neededslot.front() == firstSlot) return c;
    return nullptr;
  }
  int Count(std::initializer_list<DollSlot> firstSlots) {
    int n = 0;
    for (Object* c : Copies())
      for (DollSlot s : firstSlots) n += c->Get<EquippableItem>()->neededslot.front() == s;
    return n;
  }

  /// What a player dressing by hand could have: one piece a slot, each recorded in every
  /// slot it needs, a dress or a top with a skirt or bottoms, shoes, hair and a face, a few
  /// accessories, colours in range.
  void ExpectWearable(const std::string& when) {
    SCOPED_TRACE(when);
    std::map<DollSlot, std::string> holder;
    for (Object* c : Copies()) {
      const auto* item = c->Get<EquippableItem>();
      for (DollSlot s : item->neededslot) {
        EXPECT_TRUE(holder.emplace(s, c->name()).second)
            << c->name() << " and " << holder[s] << " share a slot";
        const auto* tpl = doll().equippedItems[static_cast<size_t>(s)].get();
        EXPECT_TRUE(tpl && tpl->object().name() == c->name()) << c->name() << " is not recorded";
      }
      const ColourValues v = ReadColour(*c);
      for (float x : {v.hue, v.saturation, v.brightness, v.contrast}) {
        EXPECT_GE(x, 0.f) << c->name();
        EXPECT_LE(x, 1.f) << c->name();
      }
    }
    const int dress = Count({DollSlot::Dress}), top = Count({DollSlot::Top});
    const int lower = Count({DollSlot::Skirt, DollSlot::Bottom});
    EXPECT_TRUE((dress == 1 && top == 0 && lower == 0) || (dress == 0 && top == 1 && lower == 1))
        << "dress " << dress << ", top " << top << ", skirt or bottoms " << lower;
    for (DollSlot s : {DollSlot::Skin, DollSlot::Shoes, DollSlot::Hair, DollSlot::Eyes,
                       DollSlot::EyeBow, DollSlot::Mouth})
      EXPECT_EQ(Count({s}), 1) << "slot " << static_cast<int>(s);
    const int accessories =
        Count({DollSlot::Scarf, DollSlot::Tie, DollSlot::Necklace, DollSlot::Glasses, DollSlot::Hat,
               DollSlot::Bag, DollSlot::Wings, DollSlot::Pet, DollSlot::Food});
    EXPECT_GE(accessories, 1);
    EXPECT_LE(accessories, 3);
  }
};

TEST_F(SurpriseTest, EveryOutfitIsOneSheCouldPutOnByHand) {
  SurpriseMe::Seed(1);
  for (int i = 0; i < 60; ++i) {
    TapSurprise();
    ExpectWearable("outfit " + std::to_string(i));
    EXPECT_NE(LiveColourTarget(), nullptr);
    if (HasFailure()) return;
  }
  // The other pose has garments of its own.
  RunState::Get().currentPose = PoseType::girl2;
  doll().SwitchPose();
  engine->Frame();
  for (int i = 0; i < 20; ++i) {
    TapSurprise();
    ExpectWearable("second pose, outfit " + std::to_string(i));
    for (Object* c : Copies()) EXPECT_EQ(c->name().find("_girl1"), std::string::npos) << c->name();
    if (HasFailure()) return;
  }
}

TEST_F(SurpriseTest, TheSameSeedDealsTheSameOutfitsFromAnyStart) {
  SurpriseMe::Seed(9);
  TapSurprise();
  const auto first = Outfit();
  TapSurprise();
  const auto second = Outfit();
  EXPECT_NE(first, second);
  PutOn("hats", 2);
  SurpriseMe::Seed(9);
  TapSurprise();
  EXPECT_EQ(Outfit(), first);
  TapSurprise();
  EXPECT_EQ(Outfit(), second);
}

TEST_F(SurpriseTest, LockedGroupsKeepTheirPiecesAndColours) {
  PutOn("hair", 3);
  slider("HueRow").SetValue(0.6f);
  PutOn("tops", 4);
  slider("SatRow").SetValue(0.2f);
  engine->Frame();
  Object* hair = Wearing(DollSlot::Hair);
  Object* top = Wearing(DollSlot::Top);
  ASSERT_TRUE(hair && top);
  const ColourValues hairColour = ReadColour(*hair), topColour = ReadColour(*top);

  // The lock beside the tabs locks the open group; the group's button shows it locked.
  Sprite& lock = Comp<Sprite>(kGroups + "Group_hair/Lock");
  const auto unlocked = lock.picture;
  Press(kGroups + "Group_hair");
  Press(kRight + "/OpenLock");
  surprise().ToggleLock(Group("tops"));
  EXPECT_NE(lock.picture, unlocked) << "a locked group shows it";
  EXPECT_EQ(Comp<Sprite>(kRight + "/OpenLock").picture, lock.picture);

  SurpriseMe::Seed(3);
  for (int i = 0; i < 25; ++i) {
    TapSurprise();
    ExpectWearable("locked, outfit " + std::to_string(i));
    EXPECT_EQ(Wearing(DollSlot::Hair), hair) << "the same hair, not a fresh copy";
    EXPECT_EQ(Wearing(DollSlot::Top), top);
    EXPECT_EQ(ReadColour(*hair), hairColour);
    EXPECT_EQ(ReadColour(*top), topColour);
    EXPECT_EQ(Count({DollSlot::Dress}), 0) << "a dress would push the kept top off";
    if (Object* bangs = Wearing(DollSlot::HairBang)) {
      EXPECT_EQ(ReadColour(*bangs), hairColour) << "new bangs take the kept hair's colour";
    }
    if (HasFailure()) return;
  }

  // Unlocked again, the hair changes with the next outfits.
  Press(kGroups + "Group_hair");
  Press(kRight + "/OpenLock");
  EXPECT_EQ(lock.picture, unlocked);
  bool changed = false;
  for (int i = 0; i < 10 && !changed; ++i) {
    TapSurprise();
    changed = Wearing(DollSlot::Hair) != hair;
  }
  EXPECT_TRUE(changed);
}

TEST_F(SurpriseTest, ALockedGroupWithNothingOnStaysBare) {
  SurpriseMe::Seed(4);
  for (int i = 0; i < 20 && Wearing(DollSlot::Top) == nullptr; ++i) TapSurprise();
  ASSERT_NE(Wearing(DollSlot::Top), nullptr) << "no outfit with a top in 20";
  surprise().ToggleLock(Group("dresses"));
  for (int i = 0; i < 15; ++i) {
    TapSurprise();
    EXPECT_EQ(Count({DollSlot::Dress}), 0) << "outfit " << i;
    ExpectWearable("dresses locked, outfit " + std::to_string(i));
    if (HasFailure()) return;
  }
}

TEST_F(SurpriseTest, TheTreeKeepsItsTargetAndColours) {
  Press(kRight + "/TreeTab");
  engine->Frame();
  Object* decor = LiveColourTarget();
  ASSERT_NE(decor, nullptr);
  slider("HueRow").SetValue(0.35f);
  engine->Frame();
  TapSurprise();
  engine->Frame();
  EXPECT_EQ(LiveColourTarget(), decor);
  EXPECT_FLOAT_EQ(ReadColour(*decor).hue, 0.35f);
  EXPECT_FLOAT_EQ(Knobs().hue, 0.35f);
  ExpectWearable("from the Tree tab");
}

TEST_F(SurpriseTest, SurpriseMeAndAReadyColourAreOneUndoStepEach) {
  auto& undo = Comp<LookUndo>("/Game");
  const auto start = Outfit();
  SurpriseMe::Seed(5);
  TapSurprise();
  const auto surprised = Outfit();
  ASSERT_NE(surprised, start);
  Press(kColour + "/SwatchRow/Cells/Swatch2");
  engine->Frame();
  const auto coloured = Outfit();
  ASSERT_NE(coloured, surprised);

  auto step = [&](bool back) {
    ASSERT_TRUE(back ? undo.history()->CanUndo() : undo.history()->CanRedo());
    back ? undo.Undo() : undo.Redo();
    engine->Frames(2);
  };
  step(true);
  EXPECT_EQ(Outfit(), surprised) << "one undo takes the ready colour away, all four values";
  step(true);
  EXPECT_EQ(Outfit(), start) << "one more takes the whole surprise away";
  step(false);
  EXPECT_EQ(Outfit(), surprised);
  step(false);
  EXPECT_EQ(Outfit(), coloured);
}

TEST_F(SurpriseTest, AReadyColourSetsTheFourSlidersAndThePiece) {
  PutOn("hair", 2);
  Object* hair = LiveColourTarget();
  ASSERT_NE(hair, nullptr);
  engine->Frame();
  ASSERT_TRUE(Shown(kColour + "/SwatchRow"));
  const auto hairValues = swatches().values;
  ASSERT_EQ(hairValues.size(), 10u);

  for (int i : {0, 6, 8}) {
    SCOPED_TRACE(i);
    const std::string cell = kColour + "/SwatchRow/Cells/Swatch" + std::to_string(i);
    const ColourValues want = hairValues[static_cast<size_t>(i)];
    Press(cell);
    engine->Frame();
    EXPECT_EQ(ReadColour(*hair), want);
    EXPECT_EQ(Knobs(), want) << "the knobs follow";
    for (int j = 0; j < 10; ++j)
      EXPECT_EQ(Shown(kColour + "/SwatchRow/Cells/Swatch" + std::to_string(j) + "/Chosen"), j == i)
          << "only the ready colour she wears is ringed";
    // The cell shows what the hair now looks like.
    const Color shown = Comp<Sprite>(cell).color;
    const Color drawn = Preview(ToneOf(*hair), ReadColour(*hair));
    EXPECT_NEAR(shown.r, drawn.r, 1e-5);
    EXPECT_NEAR(shown.b, drawn.b, 1e-5);
  }
  slider("SatRow").SetValue(0.05f);
  engine->Frame();
  EXPECT_FALSE(Shown(kColour + "/SwatchRow/Cells/Swatch8/Chosen")) << "a slider moved it off";
  // Black hair is dark.
  EXPECT_LT(Preview(ToneOf(*hair), hairValues[0]).r, 0.25f);

  // A top gets the bright colours of clothes instead.
  PutOn("tops", 0);
  engine->Frame();
  EXPECT_NE(swatches().values, hairValues);
}

TEST_F(SurpriseTest, NoReadyColoursForATextSticker) {
  auto& switcher = Comp<SwitchSlider>("/Game");
  switcher.ShowText(Find("/Stickers/sticker01"));
  switcher.SwitchColorSlider();
  engine->Frame();
  EXPECT_FALSE(Shown(kColour + "/SwatchRow"));
  PutOn("hair", 5);
  switcher.SwitchColorSlider();
  engine->Frame();
  EXPECT_TRUE(Shown(kColour + "/SwatchRow"));
}

}  // namespace
}  // namespace pw
