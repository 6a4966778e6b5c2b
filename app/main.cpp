// `pravonel [options]`: see app/command_line.h and pravonel(6).
#include "app/command_line.h"

int main(int argc, char** argv) { return pravonel::RunCommandLine(argc, argv); }
