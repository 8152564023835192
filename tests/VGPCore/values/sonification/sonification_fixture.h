#pragma once
// Functions of time to sound: real function objects in a sketch that measures
// angles in radians, with a recording sound output installed.

#include <string>
#include <vector>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/values/expressions/expression_token.h"
#include "VGPCore/values/objects/value_sketch_fixture.h"
#include "support/recording_audio.h"

namespace vgp::testing {

// The digits of a whole number as number tokens.
inline std::vector<ExpressionToken> Digits(int n) {
  std::vector<ExpressionToken> out;
  for (char c : std::to_string(n)) out.push_back(static_cast<ExpressionToken>(c - '0'));
  return out;
}

class SonificationTest : public ValueSketchTest {
 protected:
  GObj* Function(std::vector<ExpressionToken> tokens, std::initializer_list<GObj*> parents = {}) {
    ValueObjectParams params;
    params.expressionClass = kFormFunctionOfX;
    params.tokens = std::move(tokens);
    return Make(kFunctionRow, parents, &params);
  }
  // amplitude x sin(2 pi hz x) + offset, the amplitude as "a.bc" digits when
  // below 1.
  GObj* Tone(int hz, std::vector<ExpressionToken> amplitude = {}, std::vector<ExpressionToken> offset = {}) {
    std::vector<ExpressionToken> t = amplitude;
    if (!t.empty()) t.push_back(token::kMultiply);
    t.insert(t.end(), {token::kSin, 2, token::kMultiply, token::kPi, token::kMultiply});
    for (ExpressionToken d : Digits(hz)) t.push_back(d);
    t.insert(t.end(), {token::kMultiply, token::kVariable, token::kCloseBracket});
    if (!offset.empty()) {
      t.push_back(token::kAdd);
      t.insert(t.end(), offset.begin(), offset.end());
    }
    return Function(t);
  }

  // The questions (message boxes) and messages shown since the calls were
  // last cleared.
  int Questions() const { return Count("ShowMessageBox"); }
  int Messages() const { return Count("ShowErrorMessage"); }
  int Count(const std::string& what) const {
    int n = 0;
    for (const std::string& c : host_.calls) n += c.rfind(what, 0) == 0 ? 1 : 0;
    return n;
  }

  ScopedRecordingAudio audio_;
};

}  // namespace vgp::testing
