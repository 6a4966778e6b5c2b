// What the assists draw over the stage, for the eye alone: the ship's hit
// circle, and a thin outline round each shot in a shape of its class, so
// that shots are told apart by shape and not by colour alone: a circle round
// an enemy shot, a diamond with a tick for each reflection round a
// reflected shot, a five-pointed star round a star (a shot reflected five
// times or more, the one that hurts the enemy). Drawing reads the game and
// never changes it.
#pragma once

#include "services/assist_settings.h"

namespace pravonel {

void DrawAssistMarks(const AssistSettings& assist);

}  // namespace pravonel
