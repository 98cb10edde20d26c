/*
 * Turns RGB pixels into sixel text through libchafa. A configuration fixes the mode, dithering and
 * size, a canvas made from it takes the pixels, and printing that canvas with a minimal terminal
 * description gives the bytes. The library's objects are held in owning pointers, so a throw at a
 * later step still releases the earlier ones.
 */
#include <chafa.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "platform/imageterm/SixelBackends.hpp"

namespace imageterm::detail {

namespace {

// One deleter serves four kinds of object: the pointer's type selects the overload with the
// matching release call.
struct Unref {
  void operator()(ChafaCanvasConfig* c) const noexcept { chafa_canvas_config_unref(c); }
  void operator()(ChafaCanvas* c) const noexcept { chafa_canvas_unref(c); }
  void operator()(ChafaTermInfo* t) const noexcept { chafa_term_info_unref(t); }
  void operator()(GString* s) const noexcept { g_string_free(s, TRUE); }
};
template <class T>
using Owned = std::unique_ptr<T, Unref>;

// A terminal description that knows just how sixel data begins and ends.
Owned<ChafaTermInfo> sixel_terminal() {
  Owned<ChafaTermInfo> info(chafa_term_info_new());
  // %1 to %3 are libchafa's argument placeholders, filled in with the sixel parameters when the
  // canvas is printed.
  if (!chafa_term_info_set_seq(info.get(), CHAFA_TERM_SEQ_BEGIN_SIXELS, "\x1bP%1;%2;%3q", nullptr) ||
      !chafa_term_info_set_seq(info.get(), CHAFA_TERM_SEQ_END_SIXELS, "\x1b\\", nullptr))
    throw std::runtime_error("sixel_encode: libchafa refused the sixel sequences");
  return info;
}

ChafaDitherMode dither_mode(Dither d) noexcept {
  switch (d) {
    case Dither::diffusion:
      return CHAFA_DITHER_MODE_DIFFUSION;
    case Dither::ordered:
      return CHAFA_DITHER_MODE_ORDERED;
    case Dither::none:
      return CHAFA_DITHER_MODE_NONE;
  }
  return CHAFA_DITHER_MODE_NONE;
}

}  // namespace

std::string chafa_sixel(const RgbPixels& source, PixelSize size, Dither dither) {
  // libchafa takes these numbers as gint, so they are bounded before the casts below. The width is
  // held to a third of INT_MAX because a row takes three bytes a pixel.
  if (source.width == 0 || source.height == 0 || source.width > INT_MAX / 3 || source.height > INT_MAX ||
      source.stride > INT_MAX || size.width > INT_MAX || size.height > INT_MAX)
    throw std::invalid_argument("sixel_encode: the picture is too large for libchafa");
  Owned<ChafaCanvasConfig> config(chafa_canvas_config_new());
  chafa_canvas_config_set_pixel_mode(config.get(), CHAFA_PIXEL_MODE_SIXELS);
  chafa_canvas_config_set_canvas_mode(config.get(), CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_dither_mode(config.get(), dither_mode(dither));
  // One pixel to a cell, so the canvas geometry is the picture's size.
  chafa_canvas_config_set_cell_geometry(config.get(), 1, 1);
  chafa_canvas_config_set_geometry(config.get(), static_cast<gint>(size.width), static_cast<gint>(size.height));
  Owned<ChafaCanvas> canvas(chafa_canvas_new(config.get()));
  if (!canvas) throw std::runtime_error("sixel_encode: libchafa could not make a canvas");
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGB8, source.data, static_cast<gint>(source.width),
                               static_cast<gint>(source.height), static_cast<gint>(source.stride));
  const Owned<ChafaTermInfo> terminal = sixel_terminal();
  const Owned<GString> text(chafa_canvas_print(canvas.get(), terminal.get()));
  if (!text) throw std::runtime_error("sixel_encode: libchafa gave no output");
  // The copy goes by the stored length and is made before the GString is released on return.
  return std::string(text->str, text->len);
}

}  // namespace imageterm::detail
