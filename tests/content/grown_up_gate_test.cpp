// The grown-up question in the shipped dress-up scene: a product typed on a number pad,
// and a pause after a wrong answer.

#include <string>

#include "scene/game_core.hpp"
#include "scene/grown_up_gate.hpp"
#include "scene/links.hpp"
#include "tests/content/content_support.hpp"

namespace pw {
namespace {

class GrownUpGateTest : public test::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    Load("Game");
    Comp<GameCore>("/Game").GotoRate();
    engine->Frame();
  }
  GrownUpGate& gate() { return Comp<GrownUpGate>("/Game"); }
  void Type(const std::string& digits) {
    for (char d : digits) Press("/GrownUpGate/Digit" + std::string(1, d));
  }
  std::string Entry() { return Comp<Label>("/GrownUpGate/Entry").text; }
};

TEST_F(GrownUpGateTest, ItSaysWhereTheLinkGoesAndAsksForATwoDigitProduct) {
  ASSERT_TRUE(Shown("/GrownUpGate"));
  const std::string question = Comp<Label>("/GrownUpGate/Message").shown();
  EXPECT_NE(question.find("app store"), std::string::npos) << question;
  EXPECT_NE(question.find(" × "), std::string::npos) << question;
  EXPECT_GE(gate().rightAnswer(), 18);
  EXPECT_LE(gate().rightAnswer(), 81);

  // Two digits at most; the erase key takes the last one back.
  Type("123");
  EXPECT_EQ(Entry(), "12");
  Press("/GrownUpGate/Erase");
  EXPECT_EQ(Entry(), "1");
  Press("/GrownUpGate/Erase");
  EXPECT_EQ(Entry(), "?");
  Type(std::to_string(gate().rightAnswer()));
  Press("/GrownUpGate/GateOk");
  EXPECT_FALSE(Shown("/GrownUpGate"));
  ASSERT_EQ(backend.openedUrls().size(), 1u);
  EXPECT_EQ(backend.openedUrls()[0], Links::Android_Rate);
}

TEST_F(GrownUpGateTest, AWrongAnswerRestsThePadThenAsksAgain) {
  const int first = gate().rightAnswer();
  Type(std::to_string(first + 1));
  Press("/GrownUpGate/GateOk");
  EXPECT_TRUE(Shown("/GrownUpGate"));
  EXPECT_TRUE(gate().resting());
  // Guessing on at once does nothing: the pad rests.
  EXPECT_FALSE(Comp<Button>("/GrownUpGate/Digit5").enabled());
  gate().Digit(&Comp<Button>("/GrownUpGate/Digit5"));
  gate().Submit();
  EXPECT_TRUE(backend.openedUrls().empty());

  engine->Frames(200);  // well past the pause at any frame rate
  EXPECT_FALSE(gate().resting());
  EXPECT_EQ(Entry(), "?");
  EXPECT_TRUE(Comp<Button>("/GrownUpGate/Digit5").enabled());
  Type(std::to_string(gate().rightAnswer()));
  Press("/GrownUpGate/GateOk");
  EXPECT_EQ(backend.openedUrls().size(), 1u);
}

}  // namespace
}  // namespace pw
