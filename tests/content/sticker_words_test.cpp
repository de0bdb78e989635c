// The player's own words on a text sticker: the field shows the chosen sticker's words,
// typing changes them within the field's limit, and another sticker brings its own.

#include <string>

#include "tests/content/content_support.hpp"

namespace pw {
namespace {

using namespace test::shipped;

const std::string kWords = "/GUI/SelectionScreen/RightPanel/ColourPanel/TintRow/Words";

class StickerWordsTest : public test::ContentTest {};

TEST_F(StickerWordsTest, TypedWordsGoOnTheChosenSticker) {
  Load("Game");
  Press(test::shipped::kGroups + "text");
  Press(kGrids + "TextGrid/sticker01");
  engine->Frame();
  TextInput& field = Comp<TextInput>(kWords);
  Label& first = Comp<Label>("/Stickers/sticker01");
  EXPECT_EQ(field.value, first.text);

  Press(kWords);
  for (size_t i = field.value.size(); i > 0; --i) {
    backend.QueueKey(Key::Backspace);
    engine->Frame();
  }
  backend.QueueText("Best friends forever and ever and always!");  // longer than the limit
  engine->Frames(3);
  EXPECT_EQ(first.text, std::string("Best friends forever and ever and always!").substr(0, 32));

  Press(kGrids + "TextGrid/sticker02");
  engine->Frame();
  EXPECT_EQ(field.value, Comp<Label>("/Stickers/sticker02").text);
  EXPECT_EQ(first.text.size(), 32u) << "the first sticker keeps her words";
}

}  // namespace
}  // namespace pw
