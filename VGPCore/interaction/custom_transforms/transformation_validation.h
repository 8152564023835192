#pragma once
// Whether two points define a custom transformation: the image must be built
// from the pre-image through a chain of constructions, and it should move
// when the pre-image moves. The chain, driver first, is what applying the
// transformation replays.

#include <cstdint>
#include <vector>

namespace vgp {

struct GObj;

enum TransformationCheck : int32_t {
  kCheckDefine = 0,  // questions 446 and 448
  kCheckApply = 1,   // messages 444, 445 and questions 447 and 449
  kCheckRead = 2,    // no message, no question, no sampling
};

// Codes of the messages and questions.
inline constexpr int32_t kTransformationExcludedOne = 442;
inline constexpr int32_t kTransformationExcludedSeveral = 443;
inline constexpr int32_t kTransformationUnrelated = 444;
inline constexpr int32_t kTransformationPointsGone = 445;
inline constexpr int32_t kTransformationNeverDefinedDefine = 446;
inline constexpr int32_t kTransformationNeverDefinedApply = 447;
inline constexpr int32_t kTransformationFixedDefine = 448;
inline constexpr int32_t kTransformationFixedApply = 449;
inline constexpr int32_t kTransformationNameTaken = 450;

// The grid the driver is moved over: at most this many positions a side.
inline constexpr int32_t kSamplingGridSide = 21;

// What sampling found of the image.
enum class ImageMotion { kMoves, kFixed, kNeverDefined };

// True when the pair defines a transformation of the current sketch. With
// `reversed` given, a pair whose pre-image is built from the image is
// accepted and reported reversed (the caller swaps them). The chain, driver
// first and image last, goes to `chain` when asked.
bool ValidateCustomTransformation(bool* reversed, GObj* preImage, GObj* image, int32_t mode, std::vector<GObj*>* chain);

// Moves the chain's driver over the sketch's window and watches the image;
// the driver and the chain are put back exactly as they were on every way
// out.
ImageMotion SampleImageMotion(const std::vector<GObj*>& chain);

// Paths, points and pictures can be carried through a replayed chain.
bool CustomTransformation_CanTransform(const GObj* object);

}  // namespace vgp
