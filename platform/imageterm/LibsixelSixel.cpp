/*
 * Encodes RGB pixels as sixel data through libsixel with a palette fitted to the picture. The
 * library chooses the palette, refine_palette sharpens it against the same pixels, and the encoder
 * then hands its output piece by piece to a callback that collects it in a string. The whole
 * exchange runs under one process-wide lock.
 */
#include <sixel.h>

#include <climits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/imageterm/PaletteRefine.hpp"
#include "platform/imageterm/SixelBackends.hpp"

namespace imageterm::detail {

namespace {

// libsixel keeps reference counts and an error buffer without locks.
std::mutex libsixel_mutex;

struct Sink {
  std::string bytes;
  bool failed = false;
};

// libsixel ignores what this returns; a failure is kept in the sink.
int append_to_sink(char* data, int size, void* priv) noexcept {
  // An exception must not leave this noexcept function or cross the C library, so a failed append
  // becomes a flag that is read after encoding.
  auto* sink = static_cast<Sink*>(priv);
  try {
    if (size > 0) sink->bytes.append(data, static_cast<std::size_t>(size));
  } catch (...) {
    sink->failed = true;
  }
  return 0;
}

// The pointer stays null until libsixel fills it in, so the destructor releases nothing when
// creation failed.
struct Output {
  sixel_output_t* p = nullptr;
  ~Output() {
    if (p) sixel_output_unref(p);
  }
};
struct DitherObject {
  sixel_dither_t* p = nullptr;
  ~DitherObject() {
    if (p) sixel_dither_unref(p);
  }
};

void check(SIXELSTATUS status, const char* what) {
  if (SIXEL_FAILED(status))
    throw std::runtime_error(std::string("sixel_encode: libsixel could not ") + what + " (" +
                             sixel_helper_format_error(status) + ")");
}

}  // namespace

std::string libsixel_sixel(colors::Array<colors::RGB8, 2>& pixels, int colors, Dither dither) {
  // The limit INT_MAX / 3 / rows keeps the byte count of the whole picture, three a pixel, within
  // an int. Zero rows are tested first because of that division.
  const auto [rows, cols] = pixels.shape();
  // libsixel computes sizes in int.
  if (rows == 0 || cols == 0 || cols > INT_MAX / 3 / rows)
    throw std::invalid_argument("sixel_encode: the picture is too large for libsixel");
  if (colors < 2 || colors > 256) throw std::invalid_argument("sixel_encode: a palette has 2 to 256 colors");
  if (dither == Dither::ordered)
    throw std::invalid_argument("sixel_encode: ordered dithering needs the full palette (colors = 256)");
  const int w = static_cast<int>(cols), h = static_cast<int>(rows);
  auto* data = reinterpret_cast<unsigned char*>(pixels.data());

  // Declaration order matters here: the palette and output are destroyed before the lock is
  // released, and the sink outlives the output that points to it.
  std::lock_guard lock(libsixel_mutex);
  Sink sink;
  Output output;
  check(sixel_output_new(&output.p, append_to_sink, &sink, nullptr), "start its output");
  sixel_output_set_encode_policy(output.p, SIXEL_ENCODEPOLICY_SIZE);
  DitherObject palette;
  check(sixel_dither_new(&palette.p, colors, nullptr), "make a palette");
  check(sixel_dither_initialize(palette.p, data, w, h, SIXEL_PIXELFORMAT_RGB888, SIXEL_LARGE_AUTO, SIXEL_REP_AUTO,
                                SIXEL_QUALITY_AUTO),
        "choose a palette");
  // libsixel's entries are cut to 5 bits a channel: brought back to the colors they stand for.
  const int chosen = sixel_dither_get_num_of_palette_colors(palette.p);
  // The library may choose fewer entries than `colors`, so sizes follow the count it reports.
  // Refinement works on a copy, which is then set as the new palette.
  if (const unsigned char* entries = sixel_dither_get_palette(palette.p); entries && chosen > 0) {
    std::vector<unsigned char> refined(entries, entries + 3 * chosen);
    refine_palette(data, rows * cols, refined.data(), chosen);
    sixel_dither_set_palette(palette.p, refined.data());
  }
  // Ordered dithering was refused above, so diffusion or nothing is left.
  sixel_dither_set_diffusion_type(palette.p, dither == Dither::diffusion ? SIXEL_DIFFUSE_FS : SIXEL_DIFFUSE_NONE);
  check(sixel_encode(data, w, h, 3, palette.p, output.p), "encode the picture");
  if (sink.failed) throw std::runtime_error("sixel_encode: out of memory while encoding");
  return std::move(sink.bytes);
}

}  // namespace imageterm::detail
