// The nine enemy forms in the order a game meets them: 1a, 1b, 1c (stage
// 1), 2a to 2c, 3a to 3c. Results, bests and tools name a form by its place.
#pragma once

#include <memory>
#include <string_view>

namespace pravonel {

class EnemyCharacter;

inline constexpr int kFormCount = 9;
inline constexpr int kFormsPerStage = 3;

// The form's place (0 to 8), or -1 for none of the nine.
int FormIndex(const EnemyCharacter& enemy);
// "Enemy1aCharacter" ... "Enemy3cCharacter".
const char* FormClassName(int index);
// "1a" ... "3c".
const char* FormShortName(int index);
// The place of the form so named, or -1.
int FormFromShortName(std::string_view name);

// Form `index` for practice, made from the stage's first form through each
// form's successor, as the stage's course makes it: so a later form enters
// from where the stage began. Its drawable waits to join the drawn list;
// the forms before it leave nothing behind. nullptr for an unknown index.
std::unique_ptr<EnemyCharacter> MakeForm(int index);

}  // namespace pravonel
