#include <string>
#include <vector>

#include "tests/ui/ui_support.hpp"

namespace pw {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

class TextInputTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Load(R"([{"name": "Name", "position": [0, 100], "components": [
               {"kind": "TextInput", "size": [500, 64], "maxLength": 12}]},
             {"name": "Bio", "position": [0, -100], "components": [
               {"kind": "TextInput", "size": [500, 200], "multiline": true}]}])");
    name = Widget<TextInput>("/Name");
    bio = Widget<TextInput>("/Bio");
    name->onEndEdit.Set([this] { ++endEdits; });
  }
  void Type(const std::string& text) {
    backend.QueueText(text);
    engine->Frame();
  }
  void Key(Key k) {
    backend.QueueKey(k);
    engine->Frame();
  }
  TextInput* name = nullptr;
  TextInput* bio = nullptr;
  int endEdits = 0;
};

TEST_F(TextInputTest, FocusByTapAndTheKeyboardFollowsFocus) {
  EXPECT_FALSE(name->focused());
  EXPECT_FALSE(backend.textInputActive());
  Type("ignored");  // nothing has focus
  EXPECT_EQ(name->value, "");

  Tap({0, 100});
  EXPECT_TRUE(name->focused());
  EXPECT_TRUE(backend.textInputActive());
  Type("Mia");
  EXPECT_EQ(name->value, "Mia");
  EXPECT_EQ(bio->value, "");

  Tap({0, -100});  // focus moves to the other field
  EXPECT_FALSE(name->focused());
  EXPECT_TRUE(bio->focused());
  EXPECT_EQ(endEdits, 1);
  EXPECT_TRUE(backend.textInputActive());

  Tap({800, 400});  // a tap on nothing ends the editing
  EXPECT_EQ(TextInput::Focused(), nullptr);
  EXPECT_FALSE(backend.textInputActive());

  Tap({0, 100});
  Key(Key::Enter);  // a one-line field ends editing on Enter
  EXPECT_FALSE(name->focused());
  EXPECT_EQ(endEdits, 2);
  EXPECT_FALSE(backend.textInputActive());

  Tap({0, 100});
  Find("/Name")->SetActive(false);  // hiding the focused field ends editing too
  engine->Frame();
  EXPECT_EQ(TextInput::Focused(), nullptr);
  EXPECT_EQ(endEdits, 3);
  EXPECT_FALSE(backend.textInputActive());
}

TEST_F(TextInputTest, TypedTextIsKeptIntact) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    std::string expected;
  } cases[] = {
      {"accents", {"Élodie ", "Ñandú"}, "Élodie Ñandú"},
      {"emoji", {"🌸", "👩‍🎤"}, "🌸👩‍🎤"},  // a ZWJ sequence stays whole
      {"right to left", {"مريم ", "שלום"}, "مريم שלום"},
      {"mixed in one frame", {"a😀é"}, "a😀é"},
      {"stray byte",
       {"a\xff"
        "b"},
       "a" + kReplacement + "b"},
      {"overlong slash", {"\xC0\xAF"}, kReplacement + kReplacement},
      {"surrogate half", {"\xED\xA0\x80"}, kReplacement + kReplacement + kReplacement},
      {"cut sequence", {"x\xF0\x9F\x98"}, "x" + kReplacement + kReplacement + kReplacement},
      {"no line breaks in one line", {"a\nb"}, "ab"},
      {"no NUL", {std::string("a\0b", 3)}, "a" + kReplacement + "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    name->SetValue("");
    Tap({0, 100});
    for (const std::string& t : c.typed) Type(t);
    EXPECT_EQ(name->value, c.expected);
  }
}

TEST_F(TextInputTest, BackspaceRemovesOneCodePoint) {
  struct Case {
    std::string before, after;
  } cases[] = {
      {"abc", "ab"}, {"aé", "a"}, {"a🌸", "a"}, {"שלום", "שלו"}, {"", ""}, {"€", ""},
  };
  Tap({0, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    name->SetValue(c.before);
    Key(Key::Backspace);
    EXPECT_EQ(name->value, c.after);
  }
}

TEST_F(TextInputTest, OverlongInputIsCappedAtMaxLengthCodePoints) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    std::string expected;
  } cases[] = {
      {"plain", {"abcdefghijklmnop"}, "abcdefghijkl"},
      {"over several frames", {"abcdefgh", "ijklmnop"}, "abcdefghijkl"},
      {"emoji count as one each", {"🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸"}, "🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸"},
      {"never cut inside a character", {"abcdefghijk", "éé"}, "abcdefghijké"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    name->SetValue("");
    Tap({0, 100});
    for (const std::string& t : c.typed) Type(t);
    EXPECT_EQ(name->value, c.expected);
  }
}

// A value set by the game (a loaded profile) is the player's: kept whole, line breaks and
// all, however long; typing then adds nothing past the limit, and deleting works as ever.
TEST_F(TextInputTest, ASetValueIsKeptWholeAndTypingStaysWithinTheLimit) {
  const std::string loaded = "A name far longer\nthan twelve";
  name->SetValue(loaded);
  EXPECT_EQ(name->value, loaded);
  EXPECT_LT(name->RoomLeft(), 0);
  Tap({0, 100});
  Type("more");
  EXPECT_EQ(name->value, loaded);
  Key(Key::End);
  Key(Key::Backspace);
  EXPECT_EQ(name->value, loaded.substr(0, loaded.size() - 1));

  name->SetValue("abcdefghij");
  EXPECT_EQ(name->RoomLeft(), 2);
  Type("klmn");
  EXPECT_EQ(name->value, "abcdefghijkl");
  EXPECT_EQ(name->RoomLeft(), 0);
}

// Near its limit, a field being typed into says how much room is left.
TEST_F(TextInputTest, RoomLeftShowsNearTheLimitWhileTyping) {
  struct Texts : DrawSink {
    std::vector<std::string> out;
    void Add(DrawCmd c) override {
      if (c.kind == DrawCmd::Kind::Text) out.push_back(c.text);
    }
  };
  auto texts = [&] {
    Texts sink;
    name->EmitDraw(sink);
    return sink.out;
  };
  name->SetValue("abcdefghi");
  EXPECT_EQ(texts(), std::vector<std::string>{"abcdefghi"});  // not being typed into
  Tap({0, 100});
  EXPECT_EQ(texts(), (std::vector<std::string>{"3 left", "abcdefghi"}));
  name->SetValue("abc");
  EXPECT_EQ(texts(), std::vector<std::string>{"abc"});
}

// Editing keys at the caret, from a field holding "Mia Rose" with the caret at its end.
TEST_F(TextInputTest, KeysEditAtTheCaretAndReplaceTheSelection) {
  using K = KeyPress;
  struct Case {
    const char* name;
    std::vector<KeyPress> keys;
    std::string value;
    std::string selected;
  } cases[] = {
      {"typing at the end", {K::Typed("!")}, "Mia Rose!", ""},
      {"left, then typing", {Key::Left, Key::Left, K::Typed("u")}, "Mia Rouse", ""},
      {"home", {Key::Home, K::Typed("*")}, "*Mia Rose", ""},
      {"end after home", {Key::Home, Key::End, K::Typed(".")}, "Mia Rose.", ""},
      {"delete at the caret", {Key::Home, Key::Delete}, "ia Rose", ""},
      {"backspace in the middle", {Key::Left, Key::Left, Key::Left, Key::Backspace}, "Mia ose", ""},
      {"shift+left selects", {K(Key::Left, true), K(Key::Left, true)}, "Mia Rose", "se"},
      {"shift+home selects to the start", {Key::Left, K(Key::Home, true)}, "Mia Rose", "Mia Ros"},
      {"typing replaces the selection", {K(Key::Home, true), K::Typed("Ann")}, "Ann", ""},
      {"backspace takes the selection",
       {K(Key::Left, true), K(Key::Left, true), Key::Backspace},
       "Mia Ro",
       ""},
      {"delete takes the selection", {Key::Home, K(Key::Right, true), Key::Delete}, "ia Rose", ""},
      {"left ends a selection at its start",
       {K(Key::Left, true), K(Key::Left, true), Key::Left, K::Typed("_")},
       "Mia Ro_se",
       ""},
      {"right ends a selection at its end",
       {Key::Home, K(Key::Right, true), Key::Right, K::Typed("_")},
       "M_ia Rose",
       ""},
      {"select all", {Key::SelectAll}, "Mia Rose", "Mia Rose"},
      {"select all, then typing", {Key::SelectAll, K::Typed("Zoé")}, "Zoé", ""},
      {"cut",
       {K(Key::Home, true), Key::Left, K(Key::Right, true), K(Key::Right, true), Key::Cut},
       "a Rose",
       ""},
      {"a replacement keeps to the limit",
       {K(Key::Left, true), K::Typed("abcdefghij")},
       "Mia Rosabcde",
       ""},
  };
  Tap({0, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    name->SetValue("");
    name->SetValue("Mia Rose");
    for (const KeyPress& k : c.keys) {
      if (k.key == Key::Text) {
        backend.QueueText(k.text);
      } else {
        backend.QueueKey(k.key, k.shift);
      }
    }
    engine->Frame();  // every key in one frame, in order
    EXPECT_EQ(name->value, c.value);
    EXPECT_EQ(name->SelectedText(), c.selected);
  }
}

TEST_F(TextInputTest, CopyAndCutPutTheSelectionOnTheClipboard) {
  Tap({0, 100});
  Type("Lily Mae");
  backend.QueueKey(Key::Copy);  // nothing selected: nothing copied
  engine->Frame();
  EXPECT_EQ(backend.clipboard(), "");
  for (int i = 0; i < 3; ++i) backend.QueueKey(Key::Left, true);
  backend.QueueKey(Key::Copy);
  engine->Frame();
  EXPECT_EQ(backend.clipboard(), "Mae");
  EXPECT_EQ(name->value, "Lily Mae");
  backend.QueueKey(Key::SelectAll);
  backend.QueueKey(Key::Cut);
  engine->Frame();
  EXPECT_EQ(backend.clipboard(), "Lily Mae");
  EXPECT_EQ(name->value, "");
}

// Presses that land in one frame each count: a quick run of Backspaces, typing between
// keys, and Escape leaving the field without reaching the game behind it.
TEST_F(TextInputTest, EveryPressOfAFrameCounts) {
  Tap({0, 100});
  name->SetValue("abcdefghijkl");
  for (int i = 0; i < 10; ++i) backend.QueueKey(Key::Backspace);
  engine->Frame();
  EXPECT_EQ(name->value, "ab");

  backend.QueueText("cd");
  backend.QueueKey(Key::Backspace);
  backend.QueueText("e");
  backend.QueueKey(Key::Left);
  backend.QueueText("x");
  engine->Frame();
  EXPECT_EQ(name->value, "abcxe");

  backend.QueueKey(Key::Back);  // leaves the field, and is the field's
  backend.QueueKey(Key::Back);  // the next one is the game's
  engine->Frame();
  EXPECT_FALSE(name->focused());
  EXPECT_EQ(engine->input().Presses(Key::Back), 1);
  EXPECT_EQ(endEdits, 1);
  EXPECT_EQ(name->value, "abcxe");
}

TEST_F(TextInputTest, TabMovesToTheNextFieldATapCouldReach) {
  Load(R"([{"name": "Name", "position": [0, 300], "components": [{"kind": "TextInput"}]},
           {"name": "Hidden", "active": false, "position": [0, 200],
            "components": [{"kind": "TextInput"}]},
           {"name": "Job", "position": [0, 100], "components": [{"kind": "TextInput"}]},
           {"name": "Covered", "position": [0, -100], "components": [{"kind": "TextInput"}]},
           {"name": "Veil", "position": [0, -100], "components": [
             {"kind": "Sprite", "size": [600, 100], "depth": 50}]},
           {"name": "Story", "position": [0, -300], "components": [
             {"kind": "TextInput", "multiline": true}]}])");
  auto* first = Widget<TextInput>("/Name");
  auto* job = Widget<TextInput>("/Job");
  auto* story = Widget<TextInput>("/Story");
  job->SetValue("Pilot");
  Tap({0, 300});
  Key(Key::Tab);
  EXPECT_TRUE(job->focused());
  EXPECT_EQ(job->SelectedText(), "Pilot");  // reached by Tab, its text is selected
  Key(Key::Tab);
  EXPECT_TRUE(story->focused());  // past the hidden and the covered field
  Key(Key::Tab);
  EXPECT_TRUE(first->focused());  // round to the first
  backend.QueueKey(Key::Tab, true);
  engine->Frame();
  EXPECT_TRUE(story->focused());
  Type("x");
  EXPECT_EQ(story->value, "x");  // Tab typed nothing
}

// Fields measure text with the backend: headless, every character is half the font size
// (18 here), and the name field's text starts 12 inside its left edge, at x = -238.
TEST_F(TextInputTest, ATapPlacesTheCaretAndADragOrADoubleTapSelects) {
  name->SetValue("Mia Rose");
  Tap({-238 + 18 * 3 + 4, 100});  // just after "Mia"
  EXPECT_TRUE(name->focused());
  EXPECT_EQ(name->caret(), 3u);
  Type(",");
  EXPECT_EQ(name->value, "Mia, Rose");

  Tap({-238 + 18 * 1 - 4, 100});
  EXPECT_EQ(name->caret(), 1u);
  DragBy({-238 + 18 * 1, 100}, {18 * 3, 0});
  EXPECT_EQ(name->SelectedText(), "ia,");
  Tap({200, 100});  // past the end of the text
  EXPECT_EQ(name->caret(), name->value.size());

  Tap({-238 + 18 * 6, 100}, 2);
  EXPECT_EQ(name->SelectedText(), "Rose");
}

// Being edited, the field draws its text at its own size with a caret, and scrolls so
// that the caret stays inside it.
TEST_F(TextInputTest, TheCaretShowsAndStaysInView) {
  struct Sink : DrawSink {
    std::vector<DrawCmd> cmds;
    void Add(DrawCmd c) override { cmds.push_back(std::move(c)); }
  };
  auto draw = [&] {
    Sink s;
    name->EmitDraw(s);
    return s.cmds;
  };
  auto caretX = [&] {
    auto cmds = draw();
    const DrawCmd& caret = cmds.back();
    EXPECT_EQ(caret.kind, DrawCmd::Kind::Fill);
    return caret.rect.x + caret.rect.w / 2;
  };
  name->maxLength = 100;
  Tap({0, 100});
  Type("abcd");
  EXPECT_NEAR(caretX(), -238 + 18 * 4, 1);
  Type(std::string(40, 'x'));  // far wider than the field
  EXPECT_NEAR(caretX(), 238, 1);
  for (const DrawCmd& c : draw())
    if (c.kind == DrawCmd::Kind::Text) {
      EXPECT_GE(c.rect.x, -238.5f);
      EXPECT_LE(c.rect.x + 18 * float(c.text.size()), 238.5f) << "text past the field";
      EXPECT_NE(c.text.find("xxx"), std::string::npos);
    }
  Key(Key::Home);
  EXPECT_NEAR(caretX(), -238, 1);
  auto cmds = draw();
  EXPECT_EQ(cmds[cmds.size() - 2].text.substr(0, 4), "abcd");

  // A selection is a fill behind the text.
  Key(Key::SelectAll);
  cmds = draw();
  ASSERT_GE(cmds.size(), 3u);
  EXPECT_EQ(cmds[cmds.size() - 3].kind, DrawCmd::Kind::Fill);
  EXPECT_EQ(cmds[cmds.size() - 3].color, name->selectionColor);
}

TEST_F(TextInputTest, UpAndDownMoveBetweenTheLinesOfAStory) {
  // 26 characters of 18 fit on a line of the story.
  Tap({0, -100});
  Type("aaaa bbbb cccc dddd eeee ffff gggg\nhh");
  // "aaaa bbbb cccc dddd eeee " / "ffff gggg" / "hh"
  Key(Key::Up);
  EXPECT_EQ(bio->caret(), 27u);  // "ffff gggg" below the caret's x, at its second letter
  Key(Key::Up);
  EXPECT_EQ(bio->caret(), 2u);
  Key(Key::Up);
  EXPECT_EQ(bio->caret(), 0u);
  Key(Key::End);
  EXPECT_EQ(bio->caret(), 24u);  // the end of the words on a wrapped line
  Key(Key::Down);
  Key(Key::Down);
  Key(Key::Down);
  EXPECT_EQ(bio->caret(), bio->value.size());
  backend.QueueKey(Key::Home, true);
  engine->Frame();
  EXPECT_EQ(bio->SelectedText(), "hh");
}

TEST_F(TextInputTest, KeyboardHintsShowOnlyWithAKeyboard) {
  const std::string hint = R"json([{"name": "Hint", "components": [
      {"kind": "Label", "text": "A friend's code (Ctrl+V pastes it)"},
      {"kind": "KeyboardHint", "withoutKeyboard": "A friend's code"}]}])json";
  Load(hint);
  EXPECT_EQ(Widget<Label>("/Hint")->text, "A friend's code (Ctrl+V pastes it)");
  backend.keyboard = false;
  Find("/Hint")->SetActive(false);
  Find("/Hint")->SetActive(true);
  EXPECT_EQ(Widget<Label>("/Hint")->text, "A friend's code");
  Load(hint);
  EXPECT_EQ(Widget<Label>("/Hint")->text, "A friend's code");
}

TEST_F(TextInputTest, MultilineKeepsLineBreaks) {
  Tap({0, -100});
  Type("one");
  Key(Key::Enter);
  Type("two\nthree");
  EXPECT_EQ(bio->value, "one\ntwo\nthree");
  EXPECT_TRUE(bio->focused());
}

}  // namespace
}  // namespace pw
