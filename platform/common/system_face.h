// The face text falls back on when no registered family is asked for and
// the default face is not registered either. Each backend links one way of
// finding it: the native window asks the system's font configuration; the
// headless and browser backends, which must not depend on what a machine
// has installed, use one compiled-in file.
#pragma once

#include "platform/common/fonts.h"

namespace kitfonts {

// The file and face index for a weight (100 to 900); an empty path when
// there is none.
FaceFile SystemFace(int weight);
// Lets go of whatever the lookup keeps between calls.
void ForgetSystemFaces();

}  // namespace kitfonts
