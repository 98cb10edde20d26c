// sixel_encode against direct calls of the two sixel libraries on the same
// pixels (the benchmark picture at 1024 and 4096 pixels a side), all encoding
// a picture 800 pixels wide with a 256-color palette, undithered (the
// default) and with Floyd-Steinberg diffusion, in one process:
//   libsixel: the picture scaled to 800 x 798 as sixel_encode scales it (its
//             low-level API does not scale), then encoded with libsixel's own
//             palette and default output;
//   libchafa: its sixel canvas, given the source pixels, scales them itself
//             (on all cores; shown for comparison, no goal).
// Goal: sixel_encode, which encodes with libsixel and refines its palette,
// costs at most 1.2x the direct call of libsixel.
#include <benchmark/benchmark.h>
#include <chafa.h>
#include <sixel.h>

#include <map>
#include <string>
#include <vector>

#include "bench/RatioReporter.hpp"
#include "examples/Mandelbrot.hpp"
#include "platform/colors/Colors.hpp"
#include "platform/imageterm/SixelEncode.hpp"

namespace {

constexpr int width = 800;

const colors::Array<colors::RGB8, 2>& picture(std::size_t side) {
  static std::map<std::size_t, colors::Array<colors::RGB8, 2>> cache;
  auto it = cache.find(side);
  if (it == cache.end()) it = cache.emplace(side, examples::mandelbrot(side, side)).first;
  return it->second;
}

std::string chafa_direct(const colors::Array<colors::RGB8, 2>& img, int w, int h, ChafaDitherMode dither) {
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SIXELS);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_dither_mode(config, dither);
  chafa_canvas_config_set_cell_geometry(config, 1, 1);
  chafa_canvas_config_set_geometry(config, w, h);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  const auto [rows, cols] = img.shape();
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, reinterpret_cast<const guint8*>(img.data()),
                               static_cast<gint>(cols), static_cast<gint>(rows), static_cast<gint>(cols * 3));
  ChafaTermInfo* info = chafa_term_info_new();
  chafa_term_info_set_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS, "\x1bP%1;%2;%3q", nullptr);
  chafa_term_info_set_seq(info, CHAFA_TERM_SEQ_END_SIXELS, "\x1b\\", nullptr);
  GString* text = chafa_canvas_print(canvas, info);
  std::string out(text->str, text->len);
  g_string_free(text, TRUE);
  chafa_term_info_unref(info);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  return out;
}

int append(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
  return 0;
}

std::string libsixel_direct(std::vector<unsigned char> pixels, int w, int h, int diffusion) {
  std::string out;
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  sixel_output_new(&output, append, &out, nullptr);
  sixel_dither_new(&dither, 256, nullptr);
  sixel_dither_initialize(dither, pixels.data(), w, h, SIXEL_PIXELFORMAT_RGB888, SIXEL_LARGE_AUTO, SIXEL_REP_AUTO,
                          SIXEL_QUALITY_AUTO);
  sixel_dither_set_diffusion_type(dither, diffusion);
  sixel_encode(pixels.data(), w, h, 3, dither, output);
  sixel_dither_unref(dither);
  sixel_output_unref(output);
  return out;
}

constexpr int height = width / 6 * 6;  // whole sixel bands

// range(0): the picture's side; range(1): 1 for diffusion, 0 for none.
void BM_SixelEncode(benchmark::State& state) {
  const auto& img = picture(static_cast<std::size_t>(state.range(0)));
  const quillgraph::KeywordSet options{{"width", width},
                                       {"dither", quillgraph::Symbol(state.range(1) ? "diffusion" : "none")}};
  for (auto _ : state) benchmark::DoNotOptimize(imageterm::sixel_encode(img, options));
}

void BM_LibchafaDirect(benchmark::State& state) {
  const auto& img = picture(static_cast<std::size_t>(state.range(0)));
  const ChafaDitherMode dither = state.range(1) ? CHAFA_DITHER_MODE_DIFFUSION : CHAFA_DITHER_MODE_NONE;
  for (auto _ : state) benchmark::DoNotOptimize(chafa_direct(img, width, height, dither));
}

// The picture scaled as sixel_encode scales it, then libsixel with its own
// palette and its default output.
void BM_LibsixelDirect(benchmark::State& state) {
  const auto& img = picture(static_cast<std::size_t>(state.range(0)));
  const int diffusion = state.range(1) ? SIXEL_DIFFUSE_FS : SIXEL_DIFFUSE_NONE;
  for (auto _ : state) {
    const auto scaled = colors::resample(colors::ImageView(img), 0, height, width);
    const auto* bytes = reinterpret_cast<const unsigned char*>(scaled.data());
    benchmark::DoNotOptimize(
        libsixel_direct(std::vector<unsigned char>(bytes, bytes + scaled.size() * 3), width, height, diffusion));
  }
}

void sizes_and_modes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"side", "diffusion"})->Unit(benchmark::kMillisecond);
  for (int side : {1024, 4096})
    for (int diffusion : {0, 1}) b->Args({side, diffusion});
}
BENCHMARK(BM_SixelEncode)->Apply(sizes_and_modes);
BENCHMARK(BM_LibchafaDirect)->Apply(sizes_and_modes);
BENCHMARK(BM_LibsixelDirect)->Apply(sizes_and_modes);

}  // namespace

int main(int argc, char** argv) {
  using quillgraph::bench::Ratio;
  return quillgraph::bench::run_with_ratios(
      argc, argv,
      {
          {"sixel_encode 1024", "BM_SixelEncode/side:1024/diffusion:0", "libsixel directly",
           "BM_LibsixelDirect/side:1024/diffusion:0", 1.2},
          {"sixel_encode 4096", "BM_SixelEncode/side:4096/diffusion:0", "libsixel directly",
           "BM_LibsixelDirect/side:4096/diffusion:0", 1.2},
          {"sixel_encode diffusion 1024", "BM_SixelEncode/side:1024/diffusion:1", "libsixel directly",
           "BM_LibsixelDirect/side:1024/diffusion:1", 1.2},
          {"sixel_encode diffusion 4096", "BM_SixelEncode/side:4096/diffusion:1", "libsixel directly",
           "BM_LibsixelDirect/side:4096/diffusion:1", 1.2},
          {"sixel_encode 1024", "BM_SixelEncode/side:1024/diffusion:0", "libchafa",
           "BM_LibchafaDirect/side:1024/diffusion:0", 0},
          {"sixel_encode 4096", "BM_SixelEncode/side:4096/diffusion:0", "libchafa",
           "BM_LibchafaDirect/side:4096/diffusion:0", 0},
          {"sixel_encode diffusion 1024", "BM_SixelEncode/side:1024/diffusion:1", "libchafa",
           "BM_LibchafaDirect/side:1024/diffusion:1", 0},
          {"sixel_encode diffusion 4096", "BM_SixelEncode/side:4096/diffusion:1", "libchafa",
           "BM_LibchafaDirect/side:4096/diffusion:1", 0},
      });
}
