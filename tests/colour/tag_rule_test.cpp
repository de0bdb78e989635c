// The tag rule, read through its three views on item copies of every tag and child count.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colour/colour.hpp"
#include "tests/engine/test_support.hpp"

namespace pw {
namespace {

// Layers written as letters: M the main sprite, 1 the first child's, 2 the second child's.
struct Case {
  const char* tag;
  size_t children;
  const char* slider;
  const char* load;
  char save;
};

const Case kCases[] = {
    {"eyes", 0, "M", "M", 'M'},
    {"eyes", 1, "1", "1", '1'},
    {"eyes", 2, "1", "1", 'M'},
    {"eyes", 3, "1", "1", 'M'},
    {"hair", 0, "M", "M", 'M'},
    {"hair", 1, "M1", "M1", 'M'},
    {"hair", 3, "M1", "M1", 'M'},
    {"2layers", 0, "M", "M", 'M'},
    {"2layers", 1, "M1", "M1", 'M'},
    {"2layers", 2, "M1", "M1", 'M'},
    {"3layers", 0, "M", "M", 'M'},
    {"3layers", 1, "M", "M", 'M'},
    {"3layers", 2, "M12", "M12", 'M'},
    {"3layers", 4, "M12", "M12", 'M'},
    {"", 2, "M", "M", 'M'},
    {"shoes", 1, "M", "M", 'M'},
    {"Hair", 1, "M", "M", 'M'},  // tags match exactly
    {"eyes ", 1, "M", "M", 'M'},
};

// Objects belong to an engine.
class TagRuleTest : public test::EngineFixture {};

std::unique_ptr<Object> MakeItem(const std::string& tag, size_t children) {
  auto item = std::make_unique<Object>("Item");
  item->SetTag(tag);
  item->Add<Sprite>();
  for (size_t i = 0; i < children; ++i) {
    auto c = std::make_unique<Object>("Layer" + std::to_string(i));
    c->Add<Sprite>();
    item->AddChild(std::move(c));
  }
  return item;
}

char Letter(const Object& item, const Sprite* s) {
  if (!s) return '-';
  if (&s->object() == &item) return 'M';
  if (&s->object() == item.child(0)) return '1';
  if (&s->object() == item.child(1)) return '2';
  return '?';
}

std::string Letters(const Object& item, const std::vector<Sprite*>& sprites) {
  std::string out;
  for (const Sprite* s : sprites) out += Letter(item, s);
  return out;
}

TEST_F(TagRuleTest, EachViewNamesTheSpritesOfItsRow) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("tag '") + c.tag + "', " + std::to_string(c.children) + " children");
    auto item = MakeItem(c.tag, c.children);
    SliderTargets slider = SliderLayers(*item);
    EXPECT_EQ(slider.texture, nullptr);
    EXPECT_EQ(Letters(*item, slider.sprites), c.slider);
    EXPECT_EQ(Letters(*item, LoadLayers(*item)), c.load);
    EXPECT_EQ(Letter(*item, SaveLayer(*item)), c.save);
  }
}

// A saved value is read from a sprite that the sliders wrote and restored onto the sprites
// they write, or colours change across a save and a load; "eyes" with two or more
// children are the one known exception (saved from the main sprite).
TEST(TagRule, SaveReadsWhatTheSlidersWriteAndTheLoadRestores) {
  for (const TagRule& r : TagRules()) {
    SCOPED_TRACE(std::string("tag '") + std::string(r.tag) + "' from " +
                 std::to_string(r.minChildren));
    EXPECT_TRUE(r.slider == r.load);
    bool eyesWithLayers = std::string_view(r.tag) == "eyes" && r.minChildren >= 2;
    EXPECT_EQ(r.load.has(r.save), !eyesWithLayers);
    EXPECT_LE(r.minChildren, r.maxChildren);
  }
  EXPECT_EQ(TagRules().back().tag, "");
  EXPECT_EQ(&FindTagRule("anything", 7), &TagRules().back());
}

TEST_F(TagRuleTest, BackgroundIsWrittenThroughItsTextureWidgetAndNeverSaved) {
  Object bg("Background");
  auto& tex = bg.Add<TextureWidget>();
  bg.AddChild(std::make_unique<Object>("Frame"));
  SliderTargets t = SliderLayers(bg);
  EXPECT_EQ(t.texture, &tex);
  EXPECT_TRUE(t.sprites.empty());
  EXPECT_TRUE(LoadLayers(bg).empty());
  EXPECT_EQ(SaveLayer(bg), nullptr);
}

TEST_F(TagRuleTest, ObjectsWithoutTheNamedSpritesGiveNothingToWrite) {
  Object text("Text");
  text.Add<Label>();
  EXPECT_TRUE(SliderLayers(text).empty());

  // A "hair" item whose child carries no sprite: only the main sprite is left.
  auto item = MakeItem("hair", 0);
  item->AddChild(std::make_unique<Object>("Bare"));
  EXPECT_EQ(Letters(*item, SliderLayers(*item).sprites), "M");
  EXPECT_EQ(Letters(*item, LoadLayers(*item)), "M");

  // An "eyes" item whose only child has no sprite: nothing to save from.
  auto eyes = MakeItem("eyes", 0);
  eyes->AddChild(std::make_unique<Object>("Bare"));
  EXPECT_EQ(SaveLayer(*eyes), nullptr);
  EXPECT_TRUE(SliderLayers(*eyes).empty());
}

TEST(NeutralCopy, IsANewMaterialWithTheFourNeutralValuesAndTheRestKept) {
  auto authored = std::make_shared<Material>("_Matcolor");
  authored->SetFloat("_Glow", 3);
  authored->SetFloat("_HueShift", 0.9f);
  authored->SetFloat("_Contrast", 0.1f);
  const uint64_t revision = authored->revision();

  MaterialRef copy = MakeNeutralCopy(authored);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, authored);
  EXPECT_EQ(copy->name(), "_Matcolor");
  EXPECT_EQ(copy->GetFloat("_HueShift", -1), 0.f);
  EXPECT_EQ(copy->GetFloat("_Saturation", -1), 0.5f);
  EXPECT_EQ(copy->GetFloat("_Brightness", -1), 0.5f);
  EXPECT_EQ(copy->GetFloat("_Contrast", -1), 0.5f);
  EXPECT_EQ(copy->GetFloat("_Glow", -1), 3.f);
  // The source is untouched.
  EXPECT_EQ(authored->revision(), revision);
  EXPECT_EQ(authored->GetFloat("_HueShift"), 0.9f);
  EXPECT_FALSE(authored->HasFloat("_Saturation"));
  EXPECT_NE(MakeNeutralCopy(authored), copy);
}

TEST(NeutralCopy, WithoutAMaterialStillGivesTheFourValues) {
  MaterialRef copy = MakeNeutralCopy(nullptr);
  ASSERT_NE(copy, nullptr);
  std::vector<std::pair<std::string, float>> expected{
      {"_HueShift", 0.f}, {"_Saturation", 0.5f}, {"_Brightness", 0.5f}, {"_Contrast", 0.5f}};
  EXPECT_EQ(copy->floats(), expected);
}

}  // namespace
}  // namespace pw
