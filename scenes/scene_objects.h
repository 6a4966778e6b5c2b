// Making the texts and buttons of a scene, in the one order that works:
// text and font first, then the width, then centring (which resets y), and
// the y last.
#pragma once

#include <memory>

#include "objects/object_manager.h"
#include "scenes/scene.h"

namespace pravonel {

// OPTIONS lies under the menus' other buttons, on the title and in the
// pause menu alike; on the title PRACTICE lies on its left and REPLAYS on
// its right. Its drawn text ends well clear of the picture's bottom edge.
inline constexpr double kOptionsButtonY = 440.0;
inline constexpr int kBottomMargin = 8;

template <class T>
T* AddSceneText(SceneClass& scene, const char* text, int font, int colour, double y,
                bool isButton) {
  T* object = ObjectManager::Instance().Add(std::make_unique<T>());
  scene.objects.push_back(object);
  object->text = text;
  object->textStyle = {font, colour};
  if (isButton) {
    object->FitWidthToText();
    object->size.SetY(24.0);  // every button's click rectangle is 24 pixels high
  }
  object->CentreHorizontally();
  object->textPosition.SetY(y);
  return object;
}

}  // namespace pravonel
