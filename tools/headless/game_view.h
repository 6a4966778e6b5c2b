// Read-only looks at the running game, shared by the trace and the
// autoplayer. Nothing here creates a manager that does not exist yet or
// changes anything.
#pragma once

#include <string>

namespace pravonel {
class Bullet;
class EnemyCharacter;
class PlayerCharacter;
class Object;
}  // namespace pravonel

namespace pravonel::view {

// The ship and the current enemy form; none before the first game.
const PlayerCharacter* Ship();
const EnemyCharacter* Enemy();
// The form's class name ("Enemy1aCharacter" ... "Enemy3cCharacter"), and its
// place in the course of a game (0 to 8).
const char* FormName(const EnemyCharacter& enemy);
int FormIndex(const EnemyCharacter& enemy);

int SceneNumber();
bool Playing();     // false while the pause menu is open
int StageFrames();  // the scene manager's frame count
// True in the frame whose end built a new stage scene (START GAME or RETRY
// GAME): its fresh first form has not had a single late step yet.
bool StageBuiltThisFrame();
// The game-clear message is in the drawn list.
bool ClearShown();

// Bullets in the main list that are not flagged for removal.
int LiveBullets();
// The mirror that will reflect next frame, or none.
const Bullet* Mirror();
// The first clickable object showing `text` in the drawn list, or none.
const Object* Button(const std::string& text);

}  // namespace pravonel::view
