// Buttons pressed for the player, found by their words: a still click on
// each in turn, made with the kit's replayed input, so the game takes it
// as a click of the player's own (recorded as one, kept, replayed). The
// page's offer after a link's practice presses PRACTICE and the form.
#pragma once

#include <string>
#include <vector>

namespace pravonel {

class ButtonPresses {
 public:
  explicit ButtonPresses(std::vector<std::string> words) : words_(std::move(words)) {}
  ~ButtonPresses();
  ButtonPresses(const ButtonPresses&) = delete;
  ButtonPresses& operator=(const ButtonPresses&) = delete;

  // Before each frame: the input of this frame. False once every button
  // has been pressed, or one did not show within kWaitFrames: the player's
  // own input is back.
  bool BeforeFrame();

  static constexpr int kWaitFrames = 30;

 private:
  enum class Step { kFind, kPress, kRelease };
  void Finish();

  std::vector<std::string> words_;
  std::size_t next_ = 0;
  Step step_ = Step::kFind;
  int waited_ = 0;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace pravonel
