// Draws the program's icon: a delivery truck carrying a stack of banknotes on
// a rounded sky-blue tile, written as a PNG. Shapes are tested per pixel at
// 4x4 sub-samples, so edges come out smooth at any size.
//   make_icon OUT.png [SIZE]      SIZE in pixels, default 256
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

struct Rgba {
  float r, g, b, a;
};

// One layer: a shape in unit coordinates (0..1, y down) and its colour there.
struct Layer {
  std::function<bool(float, float)> inside;
  std::function<Rgba(float, float)> colour;
};

bool RoundedBox(float x, float y, float x0, float y0, float x1, float y1, float radius) {
  const float cx = std::clamp(x, x0 + radius, x1 - radius);
  const float cy = std::clamp(y, y0 + radius, y1 - radius);
  return x >= x0 && x <= x1 && y >= y0 && y <= y1 && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

bool Disc(float x, float y, float cx, float cy, float radius) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

Rgba Flat(float r, float g, float b) { return {r, g, b, 1}; }

std::vector<Layer> Icon() {
  std::vector<Layer> layers;
  auto flat = [](Rgba c) { return [c](float, float) { return c; }; };
  // Tile: sky at the top fading to a paler horizon.
  layers.push_back({[](float x, float y) { return RoundedBox(x, y, 0.02f, 0.02f, 0.98f, 0.98f, 0.18f); },
                    [](float, float y) { return Rgba{0.30f + 0.35f * y, 0.62f + 0.25f * y, 0.95f, 1}; }});
  // Road with its centre line.
  layers.push_back({[](float x, float y) { return RoundedBox(x, y, 0.02f, 0.74f, 0.98f, 0.98f, 0.0f) &&
                                                  RoundedBox(x, y, 0.02f, 0.02f, 0.98f, 0.98f, 0.18f); },
                    flat(Flat(0.27f, 0.29f, 0.33f))});
  layers.push_back({[](float x, float y) { return y > 0.85f && y < 0.87f && std::fmod(x, 0.16f) < 0.09f && x > 0.06f && x < 0.94f; },
                    flat(Flat(0.98f, 0.85f, 0.25f))});
  // Truck: cab and bed.
  layers.push_back({[](float x, float y) { return RoundedBox(x, y, 0.62f, 0.48f, 0.86f, 0.76f, 0.05f); },
                    flat(Flat(0.93f, 0.33f, 0.24f))});
  layers.push_back({[](float x, float y) { return RoundedBox(x, y, 0.67f, 0.52f, 0.82f, 0.62f, 0.03f); },
                    flat(Flat(0.75f, 0.9f, 1.0f))});
  layers.push_back({[](float x, float y) { return RoundedBox(x, y, 0.12f, 0.64f, 0.64f, 0.76f, 0.03f); },
                    flat(Flat(0.80f, 0.25f, 0.19f))});
  // The money stack on the bed: banknotes with a darker band.
  for (int i = 0; i < 5; ++i) {
    const float top = 0.56f - 0.085f * static_cast<float>(i);
    const float shift = (i % 2 ? 0.015f : -0.01f);
    layers.push_back({[=](float x, float y) { return RoundedBox(x, y, 0.16f + shift, top, 0.58f + shift, top + 0.075f, 0.015f); },
                      [=](float x, float) {
                        const bool band = std::fabs(x - (0.37f + shift)) < 0.035f;
                        return band ? Flat(0.78f, 0.90f, 0.79f) : Flat(0.30f, 0.69f, 0.31f);
                      }});
  }
  // Wheels with hubs.
  for (float cx : {0.24f, 0.52f, 0.76f}) {
    layers.push_back({[=](float x, float y) { return Disc(x, y, cx, 0.78f, 0.065f); }, flat(Flat(0.12f, 0.12f, 0.14f))});
    layers.push_back({[=](float x, float y) { return Disc(x, y, cx, 0.78f, 0.025f); }, flat(Flat(0.80f, 0.80f, 0.82f))});
  }
  return layers;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.png [SIZE]\n", argv[0]);
    return 2;
  }
  const int size = argc > 2 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "error: SIZE must be 16 to 4096 pixels\n");
    return 2;
  }
  const std::vector<Layer> layers = Icon();
  constexpr int kSub = 4;
  std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      Rgba sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSub) / static_cast<float>(size);
          const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSub) / static_cast<float>(size);
          Rgba c{0, 0, 0, 0};
          for (const Layer& layer : layers)
            if (layer.inside(x, y)) c = layer.colour(x, y);
          // Premultiplied, so transparent sub-samples do not darken the edges.
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      unsigned char* out = &pixels[(static_cast<size_t>(py) * size + px) * 4];
      const float a = sum.a / (kSub * kSub);
      auto channel = [&](float v) { return static_cast<unsigned char>(std::lround(std::clamp(a > 0 ? v / sum.a : 0.0f, 0.0f, 1.0f) * 255)); };
      out[0] = channel(sum.r);
      out[1] = channel(sum.g);
      out[2] = channel(sum.b);
      out[3] = static_cast<unsigned char>(std::lround(a * 255));
    }
  if (!stbi_write_png(argv[1], size, size, 4, pixels.data(), size * 4)) {
    std::fprintf(stderr, "error: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
