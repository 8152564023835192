#pragma once
// The program's messages taken instead of shown while the object lives: each
// message's text goes to a list (with the order in which they came), and the
// message dialog that was registered before comes back afterwards.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bridge/dialog_runners.h"

namespace vgp::testing {

class ShownMessages {
 public:
  // onShown, when given, runs as each message comes up, after its text is kept.
  explicit ShownMessages(std::function<void()> onShown = {}) : onShown_(std::move(onShown)) {
    const ErrorMessageRunner* installed = FindErrorMessageDialog();
    previous_ = installed ? *installed : ErrorMessageRunner{};
    RegisterErrorMessageDialog([this](std::u16string_view, std::u16string_view text, int, int) {
      texts.emplace_back(text);
      if (onShown_) onShown_();
      return 1;
    });
  }
  ~ShownMessages() { RegisterErrorMessageDialog(previous_); }
  ShownMessages(const ShownMessages&) = delete;
  ShownMessages& operator=(const ShownMessages&) = delete;

  std::vector<std::u16string> texts;

 private:
  std::function<void()> onShown_;
  ErrorMessageRunner previous_;
};

}  // namespace vgp::testing
