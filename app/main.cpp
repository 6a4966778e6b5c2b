// The game takes no command line: everything it needs lies below the
// directory it was started in.
#include "app/game.h"

int main() { return pravonel::GameMain(); }
