#include "platform/common/turn.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kitturn {
namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// A side from its exact extent: whole pixels, the margin, and the parity of
// the picture side `along`.
int Side(double extent, int along) {
  int side = static_cast<int>(std::ceil(extent - 1e-9)) + 2;
  if ((side - along) % 2 != 0) ++side;
  return side;
}

// The picture's pixel, or transparent outside it.
std::uint32_t PixelAt(const std::uint32_t* picture, int w, int h, int x, int y) {
  return x < 0 || y < 0 || x >= w || y >= h ? 0u : picture[y * w + x];
}

struct Mix {
  double a = 0, r = 0, g = 0, b = 0;  // alpha, and colours weighted by alpha
  void Add(std::uint32_t argb, double weight) {
    const double alpha = weight * static_cast<double>(argb >> 24);
    a += alpha;
    r += alpha * static_cast<double>((argb >> 16) & 0xFF);
    g += alpha * static_cast<double>((argb >> 8) & 0xFF);
    b += alpha * static_cast<double>(argb & 0xFF);
  }
  std::uint32_t Argb() const {
    if (a <= 0.0) return 0u;
    // Every value is 0 or more: adding a half and truncating rounds it.
    auto byte = [](double v) { return static_cast<std::uint32_t>(std::min(v + 0.5, 255.0)); };
    const double perAlpha = 1.0 / a;
    return byte(a) << 24 | byte(r * perAlpha) << 16 | byte(g * perAlpha) << 8 |
           byte(b * perAlpha);
  }
};

// Bilinear sample at (fx, fy) in pixel-centre coordinates.
std::uint32_t Sample(const std::uint32_t* picture, int w, int h, double fx, double fy) {
  // A whole pixel or more outside: nothing to mix (most of a turn's corners).
  if (!(fx > -1.0 && fy > -1.0 && fx < w && fy < h)) return 0u;
  const double x0 = std::floor(fx), y0 = std::floor(fy);
  const double tx = fx - x0, ty = fy - y0;
  const int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
  Mix mix;
  mix.Add(PixelAt(picture, w, h, ix, iy), (1 - tx) * (1 - ty));
  mix.Add(PixelAt(picture, w, h, ix + 1, iy), tx * (1 - ty));
  mix.Add(PixelAt(picture, w, h, ix, iy + 1), (1 - tx) * ty);
  mix.Add(PixelAt(picture, w, h, ix + 1, iy + 1), tx * ty);
  return mix.Argb();
}

}  // namespace

int WholeDegree(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  const long whole = std::lround(std::fmod(degrees, 360.0));
  return static_cast<int>((whole % 360 + 360) % 360);
}

void SinCos(int degree, double* sine, double* cosine) {
  // Every draw of a turned picture needs them: worked out once.
  static const std::array<std::array<double, 2>, 360> table = [] {
    std::array<std::array<double, 2>, 360> values{};
    for (int d = 0; d < 360; ++d)
      values[d] = {std::sin(d * kRadiansPerDegree), std::cos(d * kRadiansPerDegree)};
    values[0] = {0, 1};
    values[90] = {1, 0};
    values[180] = {0, -1};
    values[270] = {-1, 0};
    return values;
  }();
  const int d = (degree % 360 + 360) % 360;
  *sine = table[d][0];
  *cosine = table[d][1];
}

Size TurnedSize(int w, int h, int degree) {
  double s = 0, c = 0;
  SinCos(degree, &s, &c);
  s = std::fabs(s);
  c = std::fabs(c);
  const bool upright = c >= s;
  return {Side(w * c + h * s, upright ? w : h), Side(w * s + h * c, upright ? h : w)};
}

void TurnedOrigin(int w, int h, int degree, Size size, int x, int y, int cx, int cy, int* left,
                  int* top) {
  double s = 0, c = 0;
  SinCos(degree, &s, &c);
  // The picture turns about the middle of its pixel (cx, cy), which lies on
  // the middle of screen pixel (x, y); its own middle turns with it.
  const double vx = w / 2.0 - (cx + 0.5), vy = h / 2.0 - (cy + 0.5);
  const double middleX = x + 0.5 + vx * c - vy * s, middleY = y + 0.5 + vx * s + vy * c;
  *left = static_cast<int>(std::floor(middleX - size.w / 2.0 + 0.5));
  *top = static_cast<int>(std::floor(middleY - size.h / 2.0 + 0.5));
}

void Turn(const std::uint32_t* picture, int w, int h, int degree, Size size, std::uint32_t* out) {
  double s = 0, c = 0;
  SinCos(degree, &s, &c);
  for (int row = 0; row < size.h; ++row) {
    const double dy = row + 0.5 - size.h / 2.0;
    for (int column = 0; column < size.w; ++column) {
      const double dx = column + 0.5 - size.w / 2.0;
      // Back from the turned picture to the upright one.
      const double ux = w / 2.0 + dx * c + dy * s, uy = h / 2.0 - dx * s + dy * c;
      out[row * size.w + column] = Sample(picture, w, h, ux - 0.5, uy - 0.5);
    }
  }
}

Box InkBox(const std::uint32_t* pixels, Size size) {
  int left = size.w, top = size.h, right = -1, bottom = -1;
  for (int row = 0; row < size.h; ++row)
    for (int column = 0; column < size.w; ++column) {
      if ((pixels[row * size.w + column] >> 24) == 0) continue;
      left = std::min(left, column);
      right = std::max(right, column);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace kitturn
