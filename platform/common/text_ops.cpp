// The text operations both backends share: they rest on the backend's own
// KitDrawText and on the common font registry. Compiled into each backend.
#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "platform/common/fonts.h"
#include "platform/kit.h"

void KitDrawTextDefault(int x, int y, const char* utf8, int colour) {
  KitDrawText(x, y, utf8, colour, KIT_DEFAULT_FONT);
}

void KitDrawTextFormat(int x, int y, int colour, int font, const char* format, ...) {
  if (!format) return;
  char buffer[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  KitDrawText(x, y, buffer, colour, font);
}

int KitTextWidth(const char* utf8, int lengthBytes, int font) {
  if (!utf8 || lengthBytes <= 0) return 0;
  return kitfonts::TextWidth(std::string_view(utf8, lengthBytes), font);
}
