/*
 * Checks how the doll and the tree put templates on and take them off, by comparing two things
 * that can drift apart: the copies standing as children of the body, and the slot table, which
 * records templates. Each test calls Load to get bare or default-dressed bodies, equips templates
 * from the catalogue, usually runs a frame so that replaced copies are gone, and then reads both
 * sides. RunState and ColourTarget supply the copy put on last. The final two tests need no scene
 * and check the names used for poses and slots.
 */
#include <set>
#include <string>
#include <vector>

#include "model/doll.hpp"
#include "platform/engine/registry.hpp"
#include "scene/game_core.hpp"
#include "tests/model/catalogue.hpp"

namespace pw {
namespace {

using test::ItemSpec;

class OutfitTest : public test::OutfitFixture {
 protected:
  // The catalogue has to be written before the first scene load. Its entries cover the edge cases:
  // Top1 has two layers, Hat names its slot twice, Charm and Bauble need no slot, and Stray and
  // StrayDecor list numbers outside the slot tables next to a valid slot.
  void SetUp() override {
    OutfitFixture::SetUp();
    WriteCatalogue({
        {"Top1", {"Top"}, 2},
        {"Top2", {"Top"}},
        {"Skirt", {"Bottom"}},
        {"Dress", {"Top", "Bottom"}, 1},
        {"Hat", {"Hat", "Hat"}},
        {"Cap", {"Hat"}},
        {"Charm", Json::array()},
        {"Stray", {"Hair", 99, -4}},
        {"Glasses", {"Glasses"}},
        {"Pose2Top", {"Top"}},
        {"Pose2Shoes", {"Shoes"}},
        {"Loaded", {"Shoes"}, 1, "", false, "_Shine"},
        {"Star1", {"Star"}, 0, "", true},
        {"Star2", {"Star"}, 0, "", true},
        {"Garland", {"Line1", "Line2"}, 0, "", true},
        {"Line1Only", {"Line1"}, 0, "", true},
        {"Bauble", Json::array(), 0, "", true},
        {"Shiny", {"Light"}, 1, "", true, "_Shine"},
        {"StrayDecor", {"Tree", 17, 25}, 0, "", true},
    });
  }

  /// A scene with one doll and one tree and the given default lists; runs the start calls.
  void Load(Json defaults1 = Json::array(), Json defaults2 = Json::array(),
            Json treeDefaults = Json::array()) {
    Json scene = {{"scene", "Outfit"},
                  {"objects",
                   {{{"name", "Doll"},
                     {"position", {-300, 0}},
                     {"components",
                      {{{"kind", "Doll"},
                        {"mat", "_Matcolor"},
                        {"defaultDollItems", defaults1},
                        {"defaultGroupItems2", defaults2}}}}},
                    {{"name", "Tree"},
                     {"position", {400, 0}},
                     {"components", {{{"kind", "MyTree"}, {"defaultTreeDecor", treeDefaults}}}}}}}};
    LoadSceneJson(scene.dump());
    // The start calls run in this frame and put the default lists on, so tests that pass none
    // begin with bare bodies.
    engine->Frame();
  }

  // Looked up afresh on each call, because every Load replaces the scene and a reference kept from
  // before it would dangle.
  Doll& doll() { return *Find("Doll")->Get<Doll>(); }
  MyTree& tree() { return *Find("Tree")->Get<MyTree>(); }

  // The templates that hold a slot in the body's records (worn or not).
  template <class Table, class T>
  static bool Holds(const Table& table, const T* item) {
    // Compares template addresses, not names or copies. The null check matters because
    // Item("Star1") is null, Star1 being a decor, and without it each empty slot would match.
    for (auto& e : table)
      if (item && e.get() == item) return true;
    return false;
  }
  // Tries every template name against the table. Since the result is a set, a Dress held in both
  // Top and Bottom appears once, and an item without slots does not appear.
  std::set<std::string> RecordedItems() {
    std::set<std::string> out;
    for (auto& name : engine->resources().TemplateNames())
      if (Holds(doll().equippedItems, Item(name))) out.insert(name);
    return out;
  }
  std::set<std::string> RecordedDecor() {
    std::set<std::string> out;
    for (auto& name : engine->resources().TemplateNames())
      if (Holds(tree().equippedItems, Decor(name))) out.insert(name);
    return out;
  }
};

TEST_F(OutfitTest, PutOnResolvesSlotConflicts) {
  struct Case {
    const char* name;
    std::vector<std::string> putOn;
    std::vector<std::string> shown;
    std::set<std::string> worn;
  };
  // In the third case Dress holds Top and Bottom; Top2 claims Top, which removes the Dress copy
  // and both its records, and Skirt then finds Bottom free. `shown` is compared in order and with
  // repeats, so two Charms must appear twice, while `worn` is a set.
  const Case cases[] = {
      {"a second item in a slot replaces the first", {"Top1", "Top2"}, {"Top2"}, {"Top2"}},
      {"an item needing two held slots removes both holders",
       {"Top1", "Skirt", "Dress"},
       {"Dress"},
       {"Dress"}},
      {"one slot of a two-slot item taken frees the other",
       {"Dress", "Top2", "Skirt"},
       {"Top2", "Skirt"},
       {"Top2", "Skirt"}},
      {"a slot listed twice acts as listed once", {"Hat", "Cap", "Hat"}, {"Hat"}, {"Hat"}},
      {"items without slots stack and never count as worn",
       {"Charm", "Charm", "Top1"},
       {"Charm", "Charm", "Top1"},
       {"Top1"}},
      {"slot values outside the table are ignored",
       {"Stray", "Glasses"},
       {"Stray", "Glasses"},
       {"Stray", "Glasses"}},
      {"copies stand in put-on order",
       {"Glasses", "Top1", "Skirt"},
       {"Glasses", "Top1", "Skirt"},
       {"Glasses", "Top1", "Skirt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    for (auto& name : c.putOn) doll().EquipItem(Item(name));
    // The children are listed only after a frame, when copies replaced during the put-ons have
    // left the body.
    engine->Frame();
    EXPECT_EQ(ChildNames(doll().object()), c.shown);
    EXPECT_EQ(RecordedItems(), c.worn);
  }
}

TEST_F(OutfitTest, SlotTableHoldsTheItemInEverySlotItNeeds) {
  Load();
  doll().EquipItem(Item("Dress"));
  doll().EquipItem(Item("Stray"));
  EXPECT_EQ(doll().equippedItems[static_cast<int>(DollSlot::Top)].get(), Item("Dress"));
  EXPECT_EQ(doll().equippedItems[static_cast<int>(DollSlot::Bottom)].get(), Item("Dress"));
  EXPECT_EQ(doll().equippedItems[static_cast<int>(DollSlot::Hair)].get(), Item("Stray"));
  // Stray's 99 and -4 must be skipped, not clamped or wrapped into the table; a stray write in
  // this range would show here.
  for (size_t i = 33; i < doll().equippedItems.size(); ++i)
    EXPECT_FALSE(doll().equippedItems[i]) << "entry " << i;
  // Taking Stray off meets the same out-of-range numbers and still has to clear the valid slot.
  doll().UnequipItem(Item("Stray"));
  EXPECT_FALSE(doll().equippedItems[static_cast<int>(DollSlot::Hair)]);
}

TEST_F(OutfitTest, PuttingOnAWornItemGivesAFreshCopyWithAuthoredColours) {
  Load();
  doll().EquipItem(Item("Top1"));
  // Kept as an ObjectRef, not a pointer, since the next put-on destroys this copy and the
  // reference then tests false.
  ObjectRef first = RunState::Get().lastItem;
  ASSERT_TRUE(first);
  // Recolours the first copy so that a second one made from it, or sharing its material, would
  // show 0.7 and not the authored 0.
  first->Get<Sprite>()->material->SetFloat(colour_param::kHue, 0.7f);

  doll().EquipItem(Item("Top1"));
  ObjectRef second = RunState::Get().lastItem;
  engine->Frame();
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->name(), "Top1");
  EXPECT_EQ(second->parent(), &doll().object());

  // Root and both layers: a material copy each, none shared, all at the authored values.
  std::vector<Sprite*> sprites{second->Get<Sprite>(), second->child(0)->Get<Sprite>(),
                               second->child(1)->Get<Sprite>()};
  // Holds addresses, so a size of 3 means that no two sprites share a material. The -1 fallbacks
  // below would reveal a parameter missing from a copy.
  std::set<const Material*> seen;
  for (Sprite* s : sprites) {
    ASSERT_TRUE(s->material);
    EXPECT_NE(s->material, doll().mat);
    EXPECT_EQ(s->material->GetFloat(colour_param::kHue, -1), 0.f);
    EXPECT_EQ(s->material->GetFloat(colour_param::kSaturation, -1), 0.5f);
    EXPECT_EQ(s->material->GetFloat(colour_param::kContrast, -1), 0.5f);
    seen.insert(s->material.get());
  }
  EXPECT_EQ(seen.size(), 3u);
  // The 0.7 set on the first copy must not have reached the doll's own material, from which later
  // copies take their colours.
  EXPECT_EQ(doll().mat->GetFloat(colour_param::kHue, -1), 0.f);
  EXPECT_EQ(doll().GetDisplayedItemWithSprite(sprites[0]), Item("Top1"));
  // The first copy's entry has to go with it; a second entry would keep a destroyed copy on
  // record.
  EXPECT_EQ(doll().displayedItems.size(), 1u);
}

TEST_F(OutfitTest, ItemWithoutSlotsKeepsOnlyTheNewestCopyOnRecord) {
  Load();
  doll().EquipItem(Item("Charm"));
  // A plain pointer is enough here, because without a slot there is no conflict and the older copy
  // stays in the scene.
  Sprite* older = RunState::Get().lastItem->Get<Sprite>();
  doll().EquipItem(Item("Charm"));
  Sprite* newer = RunState::Get().lastItem->Get<Sprite>();
  EXPECT_FALSE(doll().HasItemEquipped(Item("Charm")));
  // The older copy still stands on the doll but is no longer on record, so its sprite leads to no
  // item. The newer one answers as equipped even though HasItemEquipped, asked about the item,
  // says no.
  EXPECT_FALSE(doll().CheckDisplayedItemEquiped(older));
  EXPECT_TRUE(doll().CheckDisplayedItemEquiped(newer));
  EXPECT_EQ(doll().GetDisplayedItemWithSprite(older), nullptr);
  EXPECT_EQ(doll().GetDisplayedItemWithSprite(newer), Item("Charm"));

  // Taking it off removes the recorded copy only.
  doll().UnequipItem(Item("Charm"));
  engine->Frame();
  ASSERT_EQ(doll().object().childCount(), 1u);
  EXPECT_EQ(doll().object().child(0)->Get<Sprite>(), older);
  // A null sprite is a valid question and gets the answer no.
  EXPECT_FALSE(doll().CheckDisplayedItemEquiped(nullptr));
}

TEST_F(OutfitTest, WhileLoadingCopiesKeepTheTemplatesMaterials) {
  Load();
  RunState::Get().checkLoad = true;
  doll().EquipItem(Item("Loaded"));
  Object* copy = RunState::Get().lastItem.get();
  ASSERT_NE(copy, nullptr);
  Object* tpl = engine->resources().FindTemplate("Loaded");
  // The pointers themselves are compared: during loading the copy shares the template's material,
  // where a normal put-on gives each sprite a copy of its own.
  EXPECT_EQ(copy->Get<Sprite>()->material, tpl->Get<Sprite>()->material);
  EXPECT_EQ(copy->child(0)->Get<Sprite>()->material, tpl->child(0)->Get<Sprite>()->material);
  doll().EquipItem(Item("Top1"));
  // Top1 has no material in the catalogue, and the doll's own is not filled in while loading, so
  // the sprite has none at all.
  EXPECT_EQ(RunState::Get().lastItem->Get<Sprite>()->material, nullptr);
}

TEST_F(OutfitTest, BulkRemovalLeavesRecordsUntilSomethingClearsThem) {
  Load();
  for (auto* name : {"Top1", "Skirt", "Glasses"}) doll().EquipItem(Item(name));
  doll().DestroyAllItems();
  engine->Frame();
  EXPECT_EQ(doll().object().childCount(), 0u);
  EXPECT_EQ(RecordedItems(), (std::set<std::string>{"Top1", "Skirt", "Glasses"}));
  // A record without its copy is not worn: the next put-on shows the item at once.
  EXPECT_FALSE(doll().HasItemEquipped(Item("Top1")));

  doll().UnequipItem(Item("Skirt"));  // clears its slot; nothing is left to remove
  doll().EquipItem(Item("Dress"));    // the conflict rule clears Top1's record
  engine->Frame();
  // Skirt's record went with the take-off and Top1's when Dress claimed Top. Glasses stays
  // recorded with no copy on the doll, since nothing has touched its slot.
  EXPECT_EQ(RecordedItems(), (std::set<std::string>{"Dress", "Glasses"}));
  EXPECT_EQ(ChildNames(doll().object()), (std::vector<std::string>{"Dress"}));
}

TEST_F(OutfitTest, TakingOffAnItemNotWornDropsTheHoldersRecordButNotItsCopy) {
  Load();
  doll().EquipItem(Item("Dress"));
  // Taking off clears the slots the item needs without asking who holds them. Top1 needs Top, so
  // Dress loses that record while its copy and its Bottom record remain.
  doll().UnequipItem(Item("Top1"));
  engine->Frame();
  EXPECT_FALSE(doll().equippedItems[static_cast<int>(DollSlot::Top)]);
  EXPECT_TRUE(doll().HasItemEquipped(Item("Dress")));  // still holds Bottom
  EXPECT_EQ(ChildNames(doll().object()), (std::vector<std::string>{"Dress"}));
}

TEST_F(OutfitTest, StartPutsTheDefaultsOnAndTheLaterDefaultWins) {
  // Top2 replaces Top1 after Skirt is on, so the order becomes Skirt, Top2. In the same way Star2
  // replaces Star1 and ends up behind Garland.
  Load({"Top1", "Skirt", "Top2"}, Json::array(), {"Star1", "Garland", "Star2"});
  engine->Frame();
  EXPECT_EQ(ChildNames(doll().object()), (std::vector<std::string>{"Skirt", "Top2"}));
  EXPECT_EQ(ChildNames(tree().object()), (std::vector<std::string>{"Garland", "Star2"}));
  // Each side's colour target is what was put on last on its own body.
  ASSERT_TRUE(RunState::Get().lastItem);
  EXPECT_EQ(RunState::Get().lastItem->name(), "Top2");
  Object* decor = ColourTarget::Of(ColourSide::Tree).get();
  ASSERT_TRUE(decor);
  EXPECT_EQ(decor->name(), "Star2");
  EXPECT_EQ(decor->parent(), &tree().object());
}

TEST_F(OutfitTest, SwitchPoseShowsExactlyThePosesDefaults) {
  Load({"Top1", "Skirt", "Hat"}, {"Pose2Top", "Pose2Shoes"});
  doll().EquipItem(Item("Glasses"));
  struct Step {
    PoseType pose;
    std::vector<std::string> shown;
    std::set<std::string> worn;
  };
  // The second step starts from the first one's result. For girl2, Pose2Top takes Top from Top1,
  // and Pose2Shoes fills Shoes. Back in girl1, Top1 takes Top again, but no default needs Shoes,
  // so the Pose2Shoes record stays without a copy.
  const Step steps[] = {
      // Records of old items in slots the defaults do not need stay behind.
      {PoseType::girl2,
       {"Pose2Top", "Pose2Shoes"},
       {"Pose2Top", "Pose2Shoes", "Skirt", "Hat", "Glasses"}},
      {PoseType::girl1,
       {"Top1", "Skirt", "Hat"},
       {"Top1", "Skirt", "Hat", "Pose2Shoes", "Glasses"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(PoseName(s.pose));
    // SwitchPose takes no argument and reads the pose from RunState, so it has to be set first.
    RunState::Get().currentPose = s.pose;
    doll().SwitchPose();
    engine->Frame();
    EXPECT_EQ(ChildNames(doll().object()), s.shown);
    EXPECT_EQ(RecordedItems(), s.worn);
  }
}

TEST_F(OutfitTest, TreePutOnResolvesSlotConflicts) {
  struct Case {
    const char* name;
    std::vector<std::string> putOn;
    std::vector<std::string> shown;
    std::set<std::string> worn;
  };
  // The tree follows the doll's conflict rule: Garland needs Line1 and Line2, and Line1Only gives
  // way although it held just one of them. Bauble needs no slot, so two copies stay and the
  // recorded set is empty.
  const Case cases[] = {
      {"a second decor in a slot replaces the first", {"Star1", "Star2"}, {"Star2"}, {"Star2"}},
      {"a decor needing two slots replaces what holds either",
       {"Line1Only", "Garland"},
       {"Garland"},
       {"Garland"}},
      {"putting on a decor that is on gives a fresh copy",
       {"Star1", "Star1"},
       {"Star1"},
       {"Star1"}},
      {"decor without slots stacks and never counts as on",
       {"Bauble", "Bauble"},
       {"Bauble", "Bauble"},
       {}},
      {"slot values outside the table are ignored",
       {"StrayDecor", "Star1"},
       {"StrayDecor", "Star1"},
       {"StrayDecor", "Star1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    for (auto& name : c.putOn) tree().EquipItem(Decor(name));
    engine->Frame();
    EXPECT_EQ(ChildNames(tree().object()), c.shown);
    EXPECT_EQ(RecordedDecor(), c.worn);
    // New copies are added at the end, so the colour target must be the last child. Every case
    // leaves at least one child; with none, the unsigned count minus one would wrap round.
    EXPECT_EQ(ColourTarget::Of(ColourSide::Tree).get(),
              tree().object().child(tree().object().childCount() - 1));
  }
}

TEST_F(OutfitTest, TreeCopiesShareTheTemplatesMaterials) {
  Load();
  Object* tpl = engine->resources().FindTemplate("Shiny");
  tree().EquipItem(Decor("Shiny"));
  ObjectRef first = ColourTarget::Of(ColourSide::Tree);
  tree().EquipItem(Decor("Shiny"));
  Object* second = ColourTarget::Of(ColourSide::Tree).get();
  engine->Frame();
  EXPECT_FALSE(first);
  ASSERT_NE(second, nullptr);
  // Unlike the doll's put-on, the tree's makes no material copies: root and layer use the
  // template's own, so a colour change on one would reach every copy of that decor.
  EXPECT_EQ(second->Get<Sprite>()->material, tpl->Get<Sprite>()->material);
  EXPECT_EQ(second->child(0)->Get<Sprite>()->material, tpl->child(0)->Get<Sprite>()->material);
  EXPECT_EQ(tree().GetDisplayedItemWithSprite(second->Get<Sprite>()), Decor("Shiny"));
  tree().UnequipItem(Decor("Shiny"));
  engine->Frame();
  EXPECT_EQ(tree().object().childCount(), 0u);
  EXPECT_FALSE(tree().HasItemEquipped(Decor("Shiny")));
}

TEST(PoseNames, ParseAndNameRoundTrip) {
  struct Case {
    const char* text;
    bool ok;
    PoseType pose;
  };
  // Names must match exactly, including case, so "Girl1" is refused. The pose given in the failing
  // rows is not compared.
  const Case cases[] = {{"girl1", true, PoseType::girl1},
                        {"girl2", true, PoseType::girl2},
                        {"Girl1", false, PoseType::girl1},
                        {"girl3", false, PoseType::girl1},
                        {"", false, PoseType::girl1}};
  for (const Case& c : cases) {
    PoseType out = PoseType::girl1;
    EXPECT_EQ(ParsePose(c.text, out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, c.pose);
      EXPECT_STREQ(PoseName(out), c.text);
    }
  }
}

TEST(SlotNames, SceneFilesNameEverySlotButTheCount) {
  // No fixture sets up an engine for this test, so it registers the names itself before parsing
  // them.
  RegisterSlotNames();
  DollSlot d{};
  EXPECT_TRUE(EnumNames<DollSlot>::Parse("HairBang", d));
  EXPECT_EQ(d, DollSlot::HairBang);
  // NUM_OF is the enumeration's count, not a slot, and a scene file that names it must be refused.
  EXPECT_FALSE(EnumNames<DollSlot>::Parse("NUM_OF", d));
  DecorSlot s{};
  EXPECT_TRUE(EnumNames<DecorSlot>::Parse("Star", s));
  EXPECT_EQ(s, DecorSlot::Star);
  EXPECT_FALSE(EnumNames<DecorSlot>::Parse("NUM_OF", s));
  EXPECT_STREQ(EnumNames<PoseType>::NameOf(PoseType::girl2), "girl2");
}

}  // namespace
}  // namespace pw
