// The shipped catalogue: every template that the art manifest lists is loadable by its
// exact name and is built the way the doll, the tree, the colour rule and the save files
// expect.

#include <map>
#include <set>
#include <string>

#include "model/items.hpp"
#include "model/slots.hpp"
#include "platform/engine/material.hpp"
#include "platform/ui/widgets.hpp"
#include "tests/content/content_support.hpp"

namespace pw {
namespace {

class CatalogueTest : public test::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    engine->resources().LoadCatalogue();
  }
  Resources& res() { return engine->resources(); }
};

std::vector<std::string> SlotNames(const std::vector<DollSlot>& slots) {
  std::vector<std::string> out;
  for (DollSlot s : slots) out.push_back(EnumNames<DollSlot>::NameOf(s));
  return out;
}

std::vector<std::string> SlotNames(const std::vector<DecorSlot>& slots) {
  std::vector<std::string> out;
  for (DecorSlot s : slots) out.push_back(EnumNames<DecorSlot>::NameOf(s));
  return out;
}

std::vector<std::string> Strings(const Json& list) {
  std::vector<std::string> out;
  for (auto& v : list) out.push_back(v.get<std::string>());
  return out;
}

TEST_F(CatalogueTest, TheColourMaterialIsNeutral) {
  MaterialRef m = res().FindMaterial("_Matcolor");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetFloat("_HueShift"), 0.f);
  EXPECT_EQ(m->GetFloat("_Saturation"), 0.5f);
  EXPECT_EQ(m->GetFloat("_Brightness"), 0.5f);
  EXPECT_EQ(m->GetFloat("_Contrast"), 0.5f);
}

// Each item of the manifest, in each pose: the template of that name, with its slots, its
// tag and one child per further layer, every layer a sprite of the drawn file at its depth.
TEST_F(CatalogueTest, EveryManifestItemIsATemplateBuiltFromItsLayers) {
  const Json& m = test::Manifest();
  ASSERT_TRUE(m.contains("items"));
  int checked = 0;
  for (const char* list : {"skins", "items"}) {
    for (const Json& item : m[list]) {
      for (const std::string pose : {"girl1", "girl2"}) {
        const std::string name = item["templates"][pose];
        SCOPED_TRACE(name);
        Object* t = res().FindTemplate(name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name(), name);
        auto* e = t->Get<EquippableItem>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(SlotNames(e->neededslot), Strings(item["slots"]));
        EXPECT_EQ(t->tag(), item["tag"].get<std::string>());
        const Json& layers = item["layers"];
        ASSERT_EQ(t->childCount() + 1, layers.size());
        for (size_t i = 0; i < layers.size(); ++i) {
          const Object* layer = i == 0 ? t : t->child(i - 1);
          auto* s = layer->Get<Sprite>();
          ASSERT_NE(s, nullptr) << "layer " << i;
          ASSERT_NE(s->picture, nullptr) << "layer " << i;
          EXPECT_EQ(s->picture->path(), "art/" + layers[i]["files"][pose].get<std::string>());
          EXPECT_EQ(s->depth, layers[i]["depth"].get<float>());
          // Colour copies are made when the item is put on; a template holds none.
          EXPECT_EQ(s->material, nullptr);
          // Every layer covers the same doll canvas, so the layers stack exactly.
          EXPECT_EQ(s->size, t->Get<Sprite>()->size);
        }
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 300);
}

TEST_F(CatalogueTest, EveryManifestDecorIsATemplate) {
  for (const Json& d : test::Manifest()["tree"]["decors"]) {
    const std::string name = d["template"];
    SCOPED_TRACE(name);
    Object* t = res().FindTemplate(name);
    ASSERT_NE(t, nullptr);
    auto* e = t->Get<EquippableDecor>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(SlotNames(e->neededslot), Strings(d["slots"]));
    auto* s = t->Get<Sprite>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->picture, nullptr);
    EXPECT_EQ(s->picture->path(), "art/" + d["file"].get<std::string>());
  }
}

// What the doll, the tree and the colour rule rely on, for every template whatever the
// manifest says: one kind of item component, real slots, a known tag with the layers it
// needs, and a picture on every layer.
TEST_F(CatalogueTest, EveryTemplateHasValidSlotsTagsAndLayers) {
  const std::set<std::string> tags = {"", "hair", "eyes", "2layers", "3layers"};
  for (const std::string& name : res().TemplateNames()) {
    SCOPED_TRACE(name);
    Object* t = res().FindTemplate(name);
    auto* item = t->Get<EquippableItem>();
    auto* decor = t->Get<EquippableDecor>();
    ASSERT_TRUE((item != nullptr) != (decor != nullptr)) << "needs exactly one item component";
    if (item) {
      ASSERT_FALSE(item->neededslot.empty());
      std::set<DollSlot> seen;
      for (DollSlot s : item->neededslot) {
        EXPECT_GE(static_cast<int>(s), 0);
        EXPECT_LT(static_cast<int>(s), static_cast<int>(DollSlot::NUM_OF));
        EXPECT_TRUE(seen.insert(s).second) << "slot listed twice";
      }
      EXPECT_TRUE(tags.count(t->tag())) << "unknown tag '" << t->tag() << "'";
      size_t needed = t->tag() == "3layers" ? 2 : t->tag().empty() ? 0 : 1;
      EXPECT_GE(t->childCount(), needed) << "tag '" << t->tag() << "'";
      // Layers beyond the ones a tag recolours together would keep their own colours.
      if (t->tag().empty()) {
        EXPECT_EQ(t->childCount(), 0u);
      }
    } else {
      ASSERT_EQ(decor->neededslot.size(), 1u);
      EXPECT_LT(static_cast<int>(decor->neededslot[0]), static_cast<int>(DecorSlot::NUM_OF));
    }
    ASSERT_NE(t->Get<Sprite>(), nullptr);
    EXPECT_NE(t->Get<Sprite>()->picture, nullptr);
    for (size_t i = 0; i < t->childCount(); ++i) {
      auto* s = t->child(i)->Get<Sprite>();
      ASSERT_NE(s, nullptr) << "child " << i;
      EXPECT_NE(s->picture, nullptr) << "child " << i;
      EXPECT_EQ(t->child(i)->childCount(), 0u);
    }
  }
}

TEST_F(CatalogueTest, TheCatalogueIsLargeEnoughToPlay) {
  const Json& m = test::Manifest();
  EXPECT_GE(m["skins"].size(), 4u);
  std::map<std::string, int> perSlot;
  for (const Json& item : m["items"]) perSlot[item["slots"][0].get<std::string>()]++;
  for (const char* slot :
       {"Hair", "Eyes", "EyeBow", "Mouth", "Top", "Bottom", "Skirt", "Dress", "Shoes"})
    EXPECT_GE(perSlot[slot], 6) << slot;
  for (auto& [slot, n] : perSlot) EXPECT_GE(n, 3) << slot;
  std::map<std::string, int> perDecor;
  for (const Json& d : m["tree"]["decors"]) perDecor[d["slots"][0].get<std::string>()]++;
  for (int s = 0; s < static_cast<int>(DecorSlot::NUM_OF); ++s)
    EXPECT_GE(perDecor[EnumNames<DecorSlot>::NameOf(static_cast<DecorSlot>(s))], 2)
        << EnumNames<DecorSlot>::NameOf(static_cast<DecorSlot>(s));
  EXPECT_GE(m["backgrounds"].size(), 8u);
  EXPECT_GE(m["stickers"].size(), 4u);
}

}  // namespace
}  // namespace pw
