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
  EXPECT_EQ(texts(), (std::vector<std::string>{"3 left", "abcdefghi|"}));
  name->SetValue("abc");
  EXPECT_EQ(texts(), std::vector<std::string>{"abc|"});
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
