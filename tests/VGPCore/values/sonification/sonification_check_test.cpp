// Whether a function will be heard: its loudness and turns over 20 seconds,
// the problems in their order, and the questions asked before a sound button.

#include "VGPCore/values/sonification/sonification_check.h"

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/values/objects/radians_question.h"
#include "VGPCore/values/sonification/sonification_fixture.h"

namespace vgp::testing {
namespace {

using SonificationCheckTest = SonificationTest;

TEST_F(SonificationCheckTest, TurnsAreCountedAcrossBlocks) {
  // 440 Hz: 88 turns in each 0.1 s block (two per cycle), 8,800 cycles in 20 s.
  SonificationSample s;
  ASSERT_TRUE(Sonify_Sample(Tone(440), s));
  EXPECT_NEAR(s.mostTurnsInBlock, 88, 1);
  EXPECT_NEAR(s.oscillations, 8800, 2);
  EXPECT_NEAR(s.largestMagnitude, 1.0, 1e-3);
  EXPECT_NEAR(s.smallestMagnitude, 0.0, 1e-9);
  // 3 Hz turns less than once in most blocks; the turns that fall on a block
  // boundary still count because the last direction carries over.
  ASSERT_TRUE(Sonify_Sample(Tone(3), s));
  EXPECT_EQ(s.mostTurnsInBlock, 1);
  EXPECT_EQ(s.oscillations, 60);
}

TEST_F(SonificationCheckTest, ProblemsComeInTheirOrder) {
  struct Case {
    const char* what;
    GObj* function;
    int32_t expected;
  };
  const Case cases[] = {
      {"440 Hz at full volume", Tone(440), 0},
      {"sin(t) is far below 25 Hz", Function({token::kSin, token::kVariable, token::kCloseBracket}), kSoundTooSlow},
      {"0.01 sin(2 pi 440 t) is too quiet", Tone(440, {0, token::kPoint, 0, 1}), kSoundTooQuiet},
      {"a constant 1 does not oscillate", Function({1}), kSoundNoOscillation},
      {"a constant 0 is too quiet", Function({0}), kSoundTooQuiet},
      {"3 + sin(2 pi 440 t) is always beyond 1", Tone(440, {}, {3}), kSoundClipped},
      {"1/0 has no defined sample", Function({1, token::kDivide, 0}), 0},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.function, nullptr) << c.what;
    EXPECT_EQ(CheckSonification(c.function), c.expected) << c.what;
  }
  EXPECT_EQ(CheckSonification(Point(1, 2)), 0) << "no program, nothing sampled";
}

TEST_F(SonificationCheckTest, QuestionsDecideAndTheClippingMessageOnlyTells) {
  GObj* slow = Function({token::kSin, token::kVariable, token::kCloseBracket});
  GObj* clipped = Tone(440, {}, {3});
  GObj* fine = Tone(440);

  host_.calls.clear();
  host_.messageAnswers = {false};
  EXPECT_FALSE(ConfirmSonification(std::vector<GObj*>{slow}));
  EXPECT_EQ(Questions(), 1);

  host_.calls.clear();
  host_.messageAnswers = {true};
  EXPECT_TRUE(ConfirmSonification(std::vector<GObj*>{slow}));
  EXPECT_EQ(Questions(), 1);

  host_.calls.clear();
  EXPECT_TRUE(ConfirmSonification(std::vector<GObj*>{clipped}));
  EXPECT_EQ(Questions(), 0);
  EXPECT_EQ(Messages(), 1);

  // The second function's problem is asked after the first passed.
  host_.calls.clear();
  host_.messageAnswers = {false};
  EXPECT_FALSE(ConfirmSonification(std::vector<GObj*>{fine, slow}));
  EXPECT_EQ(Questions(), 1);

  host_.calls.clear();
  EXPECT_TRUE(ConfirmSonification(std::vector<GObj*>{fine, fine}));
  EXPECT_EQ(Questions() + Messages(), 0);
}

TEST_F(SonificationCheckTest, DegreesAreQuestionedOnceARun) {
  const bool declined = RadiansQuestionDeclined();
  RadiansQuestionDeclined() = false;
  Units(kDistancePixels, kAngleDegrees);
  GObj* tone = Tone(440);
  GObj* plain = Function({token::kVariable});

  // No trigonometry, no question about degrees (x itself never turns: the
  // check asks about that).
  host_.messageAnswers = {true};
  host_.calls.clear();
  EXPECT_TRUE(ConfirmSonification(std::vector<GObj*>{plain}));
  EXPECT_EQ(Questions(), 1);
  EXPECT_FALSE(RadiansQuestionDeclined());
  EXPECT_EQ(GetCurrentPreferences()->angleUnit, kAngleDegrees);

  // Declined: the sketch stays in degrees (where 440 "Hz" is far too slow)
  // and the question is not asked again this run.
  host_.messageAnswers = {false, false};
  host_.calls.clear();
  EXPECT_FALSE(ConfirmSonification(std::vector<GObj*>{tone}));
  EXPECT_EQ(Questions(), 2);
  EXPECT_TRUE(RadiansQuestionDeclined());
  EXPECT_EQ(GetCurrentPreferences()->angleUnit, kAngleDegrees);
  host_.calls.clear();
  host_.messageAnswers = {true};
  EXPECT_TRUE(ConfirmSonification(std::vector<GObj*>{tone}));
  EXPECT_EQ(Questions(), 1) << "only the slow sound is asked about";

  // Accepted: radians, and 440 Hz is heard again.
  RadiansQuestionDeclined() = false;
  host_.messageAnswers = {true};
  host_.calls.clear();
  EXPECT_TRUE(ConfirmSonification(std::vector<GObj*>{tone}));
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(GetCurrentPreferences()->angleUnit, kAngleRadians);
  EXPECT_EQ(CheckSonification(tone), 0);
  RadiansQuestionDeclined() = declined;
}

}  // namespace
}  // namespace vgp::testing
