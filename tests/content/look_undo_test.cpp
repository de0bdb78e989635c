// Undo and redo in the shipped dress-up scene: every kind of change is undone exactly and
// redone, a drag is one step, the history keeps its bound, and a new change drops the
// steps there were to redo.

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/look_history.hpp"
#include "scene/game_core.hpp"
#include "scene/look_undo.hpp"
#include "tests/content/content_support.hpp"
#include "view/pinch_zoom.hpp"

namespace pw {
namespace {

using namespace test::shipped;

// Plays changes into the live scene, then steps back and forth through the history and compares
// the scene as text at each stop. Look() writes that text from the objects themselves, using
// PutBody(), Put() and Place(), so a fault in the history's own snapshots cannot hide itself. The
// fixture's helpers act through buttons, drags and queued keys, followed by frames in which the
// scene takes the input in. Step counts are compared with a count taken after the setting up,
// because dressing the doll leaves steps too.
const std::string kUndo = kLeft + "UndoBtn";
const std::string kRedo = kLeft + "RedoBtn";

// A missing material prints a dash and one without values prints empty braces, so the two stay
// distinct. Numbers go out with the stream's default six significant digits, which is how closely
// two looks are compared.
void Put(std::ostream& out, const Material* m) {
  if (!m) {
    out << " -";
    return;
  }
  out << " {";
  for (auto& [key, value] : m->floats()) out << key << '=' << value << ' ';
  out << '}';
}

void Put(std::ostream& out, const Object* o) {
  const Sprite* s = o ? o->Get<Sprite>() : nullptr;
  if (!s) return;
  Put(out, s->material.get());
  out << " rgba" << s->color.r << ',' << s->color.g << ',' << s->color.b << ',' << s->color.a;
}

/// Where an object stands, in words that survive its being made again.
std::string Place(const Object* o) {
  // An object about to be destroyed counts as gone, and so do such siblings in the index. With
  // children A (going), B and C, the place of C is parent[1]/C, the same as after A has left the
  // list. Pointers would differ once a copy is made again.
  if (!o || o->pendingDestroy()) return "nothing";
  std::string out = o->name();
  if (const Object* p = o->parent()) {
    int live = 0;
    for (size_t i = 0; i < p->childCount() && p->child(i) != o; ++i)
      live += p->child(i)->pendingDestroy() ? 0 : 1;
    out = p->name() + "[" + std::to_string(live) + "]/" + out;
  }
  return out;
}

/// Everything a player could see or reach of a body: its shown copies in order with each
/// sprite's material and colour, its slot records, and what counts as worn.
template <class Body>
void PutBody(std::ostream& out, const Body& body) {
  // Serves both dolls and the tree, so Body needs object(), equippedItems, displayedItems and
  // HasItemEquipped(). Sprites are read on each copy and its direct children, no deeper.
  const Object& o = body.object();
  out << o.name() << (o.activeSelf() ? " shown" : " hidden") << '\n';
  for (size_t i = 0; i < o.childCount(); ++i) {
    const Object* copy = o.child(i);
    if (copy->pendingDestroy()) continue;
    out << "  " << copy->name();
    Put(out, copy);
    for (size_t c = 0; c < copy->childCount(); ++c) Put(out, copy->child(c));
    out << '\n';
  }
  // Slot records and worn items are written apart, so an undo that restores one without the other
  // shows up as a difference.
  out << "  slots:";
  for (auto& e : body.equippedItems) out << ' ' << (e ? e->object().name() : "-");
  out << "\n  worn:";
  for (auto& e : body.equippedItems)
    if (e && body.HasItemEquipped(e.get())) out << ' ' << e->object().name();
  out << "\n  shown:";
  // Place() ties the record to a copy in the scene: an entry left pointing at a copy being
  // destroyed prints "nothing".
  for (auto& [tpl, widget] : body.displayedItems)
    out << ' ' << (tpl ? tpl->object().name() : "-") << '='
        << Place(widget ? &widget->object() : nullptr);
  out << '\n';
}

class LookUndoTest : public test::ContentTest {
 protected:
  GameCore& core() { return Comp<GameCore>("/Game"); }
  // Looked up on each call, because a test that makes a new engine gets a new history with it.
  LookHistory& history() { return *Comp<LookUndo>("/Game").history(); }

  /// The whole look, told independently of the history's own record of i
  std::string Look() {
    std::ostringstream out;
    PutBody(out, *core().doll);
    PutBody(out, *core().doll2);
    PutBody(out, *core().currentTree->Get<MyTree>());
    out << "pose " << PoseName(RunState::Get().currentPose) << '\n';
    const auto* bg = core().Background->Get<TextureWidget>();
    out << "background " << (bg->texture ? bg->texture->path() : "-");
    Put(out, bg->material.get());
    out << '\n';
    const Object* stickers = Find("/Stickers");
    for (size_t i = 0; i < stickers->childCount(); ++i) {
      const Object* s = stickers->child(i);
      const Label* l = s->Get<Label>();
      Vec3 p = s->localPosition();
      out << s->name() << (s->activeSelf() ? " shown " : " hidden ") << p.x << ',' << p.y << ' '
          << (l ? l->text : "") << " rgba" << (l ? l->GetColor().r : 0) << ','
          << (l ? l->GetColor().g : 0) << ',' << (l ? l->GetColor().b : 0) << ','
          << (l ? l->GetColor().a : 0) << '\n';
    }
    // What the sliders would colour next is part of the comparison: after an undo the target must
    // be the remade copy, not the one that went.
    out << "targets " << Place(ColourTarget::Of(ColourSide::Wardrobe).get()) << ' '
        << Place(ColourTarget::Of(ColourSide::Tree).get()) << '\n';
    return out.str();
  }

  /// A group lower in the column is opened as its button would be once scrolled to; the
  /// item is tapped.
  void PutOn(const std::string& group, int item) {
    Comp<Button>(kGroups + group).Click();
    engine->Frame();
    Press(kGrids + "ItemGrid/item" + std::to_string(item));
  }
  void DragKnob(const std::string& row, float by) {
    Slider& s = Comp<Slider>(kColour + "/" + row + "/Slider");
    Vec2 knob = s.object().position().xy();
    // The knob stands off the slider's centre by its value: at 0.8 on a slider 200 wide, 0.3 * 200
    // = 60 to the right. Reading the value each time lets a second drag start where the first
    // ended.
    knob.x += (s.value - 0.5f) * s.size.x;
    DragBy(knob, {by, 0}, 8);
  }
  // This method hides the enum of the same name, hence pw::Key in the parameter. Calls such as
  // Key(Key::Undo) still compile, since a name before :: is looked up among types and namespaces,
  // not functions.
  void Key(pw::Key k) {
    backend.QueueKey(k);
    engine->Frames(2);
  }
  void SaveInto(int slot) {
    Press(kTop + "SaveBtn");
    // Slots count from 1 and children from 0, so slot 1 is child 0. A slot of 0 would wrap to a
    // huge index.
    Press(*Find("/SaveLoadPage/Page")->child(static_cast<size_t>(slot - 1)));
    Press("/SaveLoadPage/BackBtn");
  }
};

// One row of the table below: setUp brings the scene to the starting look and may leave several
// steps, while change must leave exactly one.
struct Change {
  const char* what;
  std::function<void()> setUp;
  std::function<void()> change;
};

TEST_F(LookUndoTest, EachKindOfChangeIsUndoneExactlyAndRedone) {
  const Change changes[] = {
      {"an item on", [] {}, [this] { PutOn("Group_hair", 4); }},
      {"an item off", [this] { PutOn("Group_hairfront", 1); },
       [this] { Press(kGrids + "ItemGrid/item1"); }},
      {"an item replacing two", [this] { PutOn("Group_tops", 2); },
       [this] { PutOn("Group_dresses", 3); }},
      {"a skin", [] {},
       [this] {
         Press(kGroups + "skin");
         Press(kGrids + "SkinGrid/skin3");
       }},
      {"a colour drag", [this] { PutOn("Group_hair", 4); }, [this] { DragKnob("HueRow", 180); }},
      {"a colour on a recoloured piece",
       [this] {
         PutOn("Group_hair", 4);
         DragKnob("SatRow", -120);
       },
       [this] { DragKnob("BritRow", 150); }},
      {"a background", [] {},
       [this] {
         Press(kGroups + "scene");
         Press(kGrids + "SceneGrid/bg03");
       }},
      {"the background's colour",
       [this] {
         Press(kGroups + "scene");
         Press(kGrids + "SceneGrid/bg03");
       },
       [this] { DragKnob("HueRow", 200); }},
      {"a text sticker shown", [] {},
       [this] {
         Press(kGroups + "text");
         Press(kGrids + "TextGrid/sticker01");
       }},
      {"a sticker's tint",
       [this] {
         Press(kGroups + "text");
         Press(kGrids + "TextGrid/sticker01");
       },
       [this] { Press(kColour + "/TintRow/Picker"); }},
      {"a sticker's words",
       [this] {
         Press(kGroups + "text");
         Press(kGrids + "TextGrid/sticker01");
       },
       [this] {
         Press(kColour + "/TintRow/Words");
         // Three letters over six frames, together with the press that ends the typing, have to
         // come out as a single step.
         for (const char* c : {"H", "i", "!"}) {
           backend.QueueText(c);
           engine->Frames(2);
         }
         Press(kColour + "/TintRow/Picker");  // the field loses the focus
       }},
      {"a sticker moved",
       [this] {
         Press(kGroups + "text");
         Press(kGrids + "TextGrid/sticker01");
       },
       [this] {
         DragBy(Find("/Stickers/sticker01/Picture")->position().xy(), {60, -40});
       }},
      {"a decor on the tree", [this] { Press(kRight + "/TreeTab"); },
       [this] {
         Press(kTree + "/DecorGroupScroll/Groups/group1");
         Press(kTree + "/DecorScroll/DecorGrid/item1");
       }},
      {"a decor's colour",
       [this] {
         Press(kRight + "/TreeTab");
         Press(kTree + "/DecorGroupScroll/Groups/group1");
         Press(kTree + "/DecorScroll/DecorGrid/item1");
       },
       [this] { DragKnob("HueRow", 150); }},
      {"undressing", [this] { PutOn("Group_hairfront", 1); },
       [this] { Press(kTop + "UndressBtn"); }},
      {"a pose switch", [this] { PutOn("Group_hairfront", 1); },
       [this] {
         Press(kLeft + "Girl2");
         Press("/ChangePoseWarning/Yes");
       }},
      {"a load",
       [this] {
         // The slot holds a recoloured hair while the doll ends up in something else, so the load
         // has a visible effect.
         PutOn("Group_hair", 4);
         DragKnob("HueRow", 160);
         SaveInto(1);
         Press(kTop + "UndressBtn");
         PutOn("Group_hairfront", 1);
       },
       [this] {
         Press(kTop + "LoadBtn");
         Press(*Find("/SaveLoadPage/Page")->child(0));
       }},
      {"a load into the second doll",
       [this] {
         PutOn("Group_hair", 4);
         SaveInto(1);
         Press(kLeft + "Doll2Btn");
       },
       [this] { Press("/GUI/Doll2Panel/SlotScroll/Slots/Doll2Slot1"); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // A fresh start each time: no doll kept from the case before, no saved slots.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    MakeEngine(PW_SOURCE_CONTENT_DIR);
    Load("Game");
    c.setUp();
    engine->Frames(2);
    const std::string before = Look();
    const size_t steps = history().undoSteps();
    c.change();
    engine->Frames(2);
    const std::string after = Look();
    ASSERT_NE(after, before) << "the change changed nothing";
    EXPECT_EQ(history().undoSteps(), steps + 1) << "one change, one step";

    // The buttons may sit under a panel the change opened; the keys reach them anyway.
    Key(Key::Undo);
    EXPECT_EQ(Look(), before);
    Key(Key::Redo);
    EXPECT_EQ(Look(), after);
    // Undoing once more shows that the redo put back a step which can itself be undone.
    Key(Key::Undo);
    EXPECT_EQ(Look(), before);
    // The engine goes before the next round empties the data folder, so its closing write cannot
    // land in the fresh one.
    engine.reset();
  }
}

TEST_F(LookUndoTest, TheButtonsUndoAndRedoAndAreGreyedWithNothingToDo) {
  Load("Game");
  const std::string start = Look();
  EXPECT_FALSE(Comp<Button>(kUndo).enabled());
  EXPECT_FALSE(Comp<Button>(kRedo).enabled());
  PutOn("Group_hair", 4);
  const std::string dressed = Look();
  EXPECT_TRUE(Comp<Button>(kUndo).enabled());
  Press(kUndo);
  EXPECT_EQ(Look(), start);
  EXPECT_FALSE(Comp<Button>(kUndo).enabled());
  EXPECT_LT(Comp<Sprite>(kUndo).color.a, 1.0f) << "greyed";
  Press(kRedo);
  EXPECT_EQ(Look(), dressed);
  EXPECT_FALSE(Comp<Button>(kRedo).enabled());
  EXPECT_EQ(Comp<Sprite>(kRedo).color.a, 0.4f);

  // After an undo and a redo the item browser knows what she wears: one tap takes the hair
  // off again.
  Press(kUndo);
  Press(kRedo);
  Press(kGrids + "ItemGrid/item4");
  // Two spaces before the name and one after match only a line for a shown copy: slot and worn
  // lists put one space before a name. The check after it asks the doll's own record.
  EXPECT_EQ(Look().find("  hair05 "), std::string::npos);
  EXPECT_FALSE(core().doll->HasItemEquipped(
      Engine::Get().resources().FindTemplate("hair05")->Get<EquippableItem>()));
}

TEST_F(LookUndoTest, ADragIsOneStepAndANoChangeIsNone) {
  Load("Game");
  PutOn("Group_hair", 4);
  const size_t steps = history().undoSteps();
  const std::string before = Look();
  DragKnob("HueRow", 100);
  DragKnob("HueRow", 100);
  EXPECT_EQ(history().undoSteps(), steps + 2) << "two drags of eight moves each";
  Key(Key::Undo);
  Key(Key::Undo);
  EXPECT_EQ(Look(), before);

  // A second tap on a piece that can only be replaced (her skin) changes nothing: no step,
  // and the steps to redo stay.
  EquippableItem* fixed = nullptr;
  // Takes the first filled slot among those that may not be empty.
  for (DollSlot slot : core().slotNotEmpty)
    if (auto& held = core().doll->equippedItems[static_cast<size_t>(slot)]; held && !fixed)
      fixed = held.get();
  ASSERT_NE(fixed, nullptr);
  core().ToogleItem(fixed);
  engine->Frames(2);
  EXPECT_EQ(history().undoSteps(), steps);
  // Both colour drags were undone above; a tap that changes nothing must not drop them from the
  // redo side.
  EXPECT_EQ(history().redoSteps(), 2u);
}

TEST_F(LookUndoTest, UndoingTheSecondDollGivesTheFingersBackToTheFirst) {
  Load("Game");
  SaveInto(1);
  Press(kLeft + "Doll2Btn");
  Press("/GUI/Doll2Panel/SlotScroll/Slots/Doll2Slot1");
  Press("/GUI/Doll2Panel/MoveDoll2");
  ASSERT_FALSE(core().doll->object().Get<PinchZoom>()->enabled());
  // One undo is enough to remove the second doll, so handing it the fingers with MoveDoll2 must
  // not have made a step of its own.
  Key(Key::Undo);
  EXPECT_FALSE(core().doll2->object().activeSelf());
  EXPECT_TRUE(core().doll->object().Get<PinchZoom>()->enabled());
  EXPECT_FALSE(core().doll2->object().Get<PinchZoom>()->enabled());
}

TEST_F(LookUndoTest, WhileTypingTheKeysStayInTheFieldAndAnUndoShowsTheWordsBack) {
  Load("Game");
  Press(kGroups + "text");
  Press(kGrids + "TextGrid/sticker01");
  Label& words = Comp<Label>("/Stickers/sticker01");
  TextInput& field = Comp<TextInput>(kColour + "/TintRow/Words");
  const std::string before = words.text;
  Press(kColour + "/TintRow/Words");
  backend.QueueText("!");
  engine->Frames(2);
  const std::string typed = words.text;
  ASSERT_NE(typed, before);
  Key(Key::Undo);
  EXPECT_EQ(words.text, typed) << "the field has the focus";
  Press(kUndo);
  EXPECT_EQ(words.text, before);
  // The field must follow the label, or further typing would start from the undone words.
  EXPECT_EQ(field.value, before);
}

TEST_F(LookUndoTest, ANewChangeAfterUndoingDropsTheRedoSteps) {
  Load("Game");
  PutOn("Group_hair", 4);
  PutOn("Group_hairfront", 1);
  Press(kUndo);
  Press(kUndo);
  EXPECT_EQ(history().redoSteps(), 2u);
  PutOn("Group_bangs", 2);
  EXPECT_EQ(history().redoSteps(), 0u);
  EXPECT_FALSE(Comp<Button>(kRedo).enabled());
  const std::string now = Look();
  Key(Key::Redo);
  EXPECT_EQ(Look(), now);
}

TEST_F(LookUndoTest, AtLeastTwoHundredStepsAreKeptAndTheOldestGoFirst) {
  Load("Game");
  PutOn("Group_hair", 4);
  Slider& hue = Comp<Slider>(kColour + "/HueRow/Slider");
  const size_t first = history().undoSteps();
  std::vector<std::string> looks;
  const int changes = static_cast<int>(LookHistory::kMaxSteps) + 20;
  for (int i = 0; i < changes; ++i) {
    looks.push_back(Look());
    // Gives a different hue each time, strictly between 0 and 1, so no round is a change to the
    // same value. With a bound of 200 there are 220 changes, from 1/221 to 220/221.
    hue.SetValue(static_cast<float>(i + 1) / static_cast<float>(changes + 1));
    engine->Frame();
  }
  ASSERT_GE(LookHistory::kMaxSteps, 200u);
  EXPECT_EQ(history().undoSteps(), LookHistory::kMaxSteps);
  size_t undone = 0;
  while (history().Undo()) ++undone;
  EXPECT_EQ(undone, LookHistory::kMaxSteps);
  // The first steps (putting the hair on and the first colours) were let go.
  EXPECT_EQ(Look(), looks[looks.size() - LookHistory::kMaxSteps]);
  EXPECT_GT(first, 0u);
}

}  // namespace
}  // namespace pw
