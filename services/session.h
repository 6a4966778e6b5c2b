// The state of the running game that many parts read and a few write: whether
// play runs or the pause menu is open, the stage clock, the requests that the
// scene manager acts on at the end of a frame, and what shots and enemies read
// of the ship. It lives low in the house so that every layer may reach it;
// the scene manager, the ship and the buttons keep it up to date.
#pragma once

#include "services/geometry.h"
#include "services/world_parts.h"

namespace pravonel {

class Session {
 public:
  static Session& Instance();
  static Session*& InstanceSlot();
  static bool Exists() { return InstanceSlot() != nullptr; }

  // What a button or a page asks of the scene manager, which acts on it at
  // the end of the frame; a frame's one click asks one thing at most.
  enum class Request {
    kNone,
    // START GAME or RETRY GAME: the stage is built anew, even when it is
    // the current scene.
    kNewGame,
    kPractice,  // a form chosen to practise: its stage, with it alone
    kTitle,     // TITLE on the results: the title is built anew
    kQuit,      // EXIT GAME: the program ends before the next frame
  };

  bool isPlaying = true;      // false exactly while the pause menu is open
  int frameCount = 0;         // stage frames completed since start-up; never reset
  Request request = Request::kNone;
  int requestedForm = -1;     // the form kPractice asks for (0 to 8)
  // The last form fell: the stage shows the game-clear message in this
  // very update.
  bool clearDue = false;
  // The form practised in the stage on screen, -1 in the full game. RETRY
  // GAME practises it again.
  int practiceForm = -1;

  void Ask(Request asked, int form = -1) {
    request = asked;
    requestedForm = form;
  }
  bool QuitAsked() const { return request == Request::kQuit; }

  // What the enemies and their shots read of the ship. The ship hands its
  // speed factor down whenever the factor's inputs change, and its position
  // by address, so every reader sees the ship as it stands at that moment.
  struct ShipView {
    const Vec2* position = nullptr;  // none between two ships
    double factor = 1.0;             // a fresh ship's factor
  } ship;

  // In a copied world the ship is the copy's.
  void Relink(const Relocation& moved) { ship.position = moved.Of(ship.position); }

 private:
  template <class T>
  friend T& WorldPart(T*&);
  Session() = default;
};

// Where a new ship starts, and what the readers of the ship see while there
// is none.
inline constexpr Vec2 kShipStart{320.0, 430.0};

// The factor enemy shots, shot timers and the patrol multiply by.
inline double ShipFactor() { return Session::Instance().ship.factor; }
// Where the ship stands now (its starting place while there is none).
inline Vec2 ShipPosition() {
  const Vec2* position = Session::Instance().ship.position;
  return position ? *position : kShipStart;
}

}  // namespace pravonel
